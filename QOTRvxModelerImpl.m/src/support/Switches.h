#pragma once

#include <runtime/QOTVariables.h>

// The two ways in which a technical variable is read.
namespace rvx {

inline bool IsActive(const char* variable) { return QOTQuvVariablesManager::IsActive("Hydrova", variable); }

inline bool HasStatusOn(const char* variable) {
  QOTBoolean status = 0;
  QOTOrzTechVariable::GetVariableStatus(variable, status);
  return status == 1;
}

}  // namespace rvx
