#pragma once

#include <string>

#include "host/knowledge/Value.h"

// The user's stored preferences, by name.
namespace host {

/// Unset, which reads as 0 or as the empty text, for one that was never stored.
Value Preference(const std::string& name);
void StorePreference(const std::string& name, Value value);

/// Stores a preference for as long as it lives.
class ScopedPreference {
 public:
  ScopedPreference(std::string name, Value value) : name_(std::move(name)), previous_(Preference(name_)) {
    StorePreference(name_, std::move(value));
  }
  ~ScopedPreference() { StorePreference(name_, previous_); }
  ScopedPreference(const ScopedPreference&) = delete;
  ScopedPreference& operator=(const ScopedPreference&) = delete;

 private:
  std::string name_;
  Value previous_;
};

}  // namespace host
