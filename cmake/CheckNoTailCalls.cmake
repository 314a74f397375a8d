# Fails when the module's code leaves a function by a jump to another one: to an imported function, or through a table
# of virtual functions. A read that is reached so returns past the module, and never counts as the module's call.
# A jump through a register is left alone: that is how a switch reaches its cases.
cmake_minimum_required(VERSION 3.25)

if(NOT LIBRARY MATCHES "\\.so$")
  message(STATUS "Only a shared object is disassembled; ${LIBRARY} is built with the same flags")
  return()
endif()

set(listing ${CMAKE_CURRENT_BINARY_DIR}/tail_calls.txt)
execute_process(COMMAND ${OBJDUMP} -d -j .text --no-show-raw-insn ${LIBRARY} OUTPUT_FILE ${listing}
                COMMAND_ERROR_IS_FATAL ANY)
file(STRINGS ${listing} lines REGEX "^[0-9a-f]+ <.*>:$|\tjmp +([0-9a-f]+ <[^>]*@plt>|\\*[-0-9a-fx]*\\(%)")

set(function "")
set(jumps "")
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9a-f]+ <(.*)>:$")
    set(function ${CMAKE_MATCH_1})
  else()
    string(REGEX REPLACE ".*\tjmp +" "" target "${line}")
    list(APPEND jumps "${function}: ${target}")
  endif()
endforeach()
file(REMOVE ${listing})

list(LENGTH jumps count)
if(count)
  list(JOIN jumps "\n" jumps)
  message(SEND_ERROR "The module makes ${count} calls in tail position:\n${jumps}")
endif()
