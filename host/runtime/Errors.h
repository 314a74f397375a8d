#pragma once

#include <source_location>
#include <string>
#include <vector>

#include <runtime/QOTError.h>

namespace host {

/// Raises the platform error for a key of the host's own catalog.
[[noreturn]] void Raise(const char* key, QOTListValQOTUnicodeString parameters = {},
                        std::source_location where = std::source_location::current());

struct Trace {
  std::string condition;
  int line = 0;
  std::string operation;
  std::string file;
};

/// The most recent traces of this thread, oldest first. Taking them forgets them.
std::vector<Trace> TakeTraces();

}  // namespace host
