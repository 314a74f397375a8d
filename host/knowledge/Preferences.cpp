/*
 * Keeps the preferences in a single map that lasts for the whole process.
 */
#include "host/knowledge/Preferences.h"

#include <map>

namespace host {
namespace {

// Built on first use, so it is ready even for callers that run during static initialization.
std::map<std::string, Value>& Stored() {
  static std::map<std::string, Value> stored;
  return stored;
}

}  // namespace

Value Preference(const std::string& name) {
  const auto found = Stored().find(name);
  return found == Stored().end() ? Value::Unset(Value::kText) : found->second;
}

void StorePreference(const std::string& name, Value value) { Stored().insert_or_assign(name, std::move(value)); }

}  // namespace host
