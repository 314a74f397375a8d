#pragma once

#include <optional>
#include <string>

#include <runtime/QOTVariables.h>

namespace host {

/// Sets a technical variable (1 on, 0 off) or a version switch for as long as it lives. Unset, a variable is off and
/// a switch has its caller's default.
class ScopedVariable {
 public:
  enum Kind { kTechnical, kVersionSwitch };

  explicit ScopedVariable(std::string name, int value = 1, Kind kind = kTechnical);
  ~ScopedVariable();
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  std::optional<int>& slot_;
  std::optional<int> previous_;
};

}  // namespace host
