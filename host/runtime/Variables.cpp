#include "host/runtime/Variables.h"

#include <cstdlib>
#include <map>

#include "host/runtime/FaultPoint.h"

namespace host {
namespace {

constexpr char kDomain[] = "Hydrova";

using Values = std::map<std::string, std::optional<int>>;

Values& ValuesOf(ScopedVariable::Kind kind) {
  static Values technical;
  static Values versionSwitches;
  return kind == ScopedVariable::kTechnical ? technical : versionSwitches;
}

int Read(ScopedVariable::Kind kind, const QOTString& name, int unset) {
  const Values& values = ValuesOf(kind);
  const auto found = values.find(name.Utf8());
  return found == values.end() ? unset : found->second.value_or(unset);
}

}  // namespace

ScopedVariable::ScopedVariable(std::string name, int value, Kind kind)
    : slot_(ValuesOf(kind)[std::move(name)]), previous_(std::exchange(slot_, value)) {}

ScopedVariable::~ScopedVariable() { slot_ = previous_; }

}  // namespace host

const char* QOTGetEnv(const char* name) { return name ? std::getenv(name) : nullptr; }

int QOTGetEnvValue(const char* name, QOTUnicodeString* value) {
  const char* found = QOTGetEnv(name);
  if (value) *value = found;
  return found ? 0 : 1;
}

bool QOTQuvVariablesManager::IsActive(const QOTString& domain, const QOTString& name) {
  return domain == host::kDomain && host::Read(host::ScopedVariable::kTechnical, name, 0) != 0;
}

int QOTQuvVariablesManager::GetRecordXQTVersion(const QOTString& name, int defaultVersion) {
  return host::Read(host::ScopedVariable::kVersionSwitch, name, defaultVersion);
}

HRESULT QOTOrzTechVariable::GetVariableStatus(const QOTString& name, QOTBoolean& status) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  status = static_cast<QOTBoolean>(host::Read(host::ScopedVariable::kTechnical, name, 0));
  return S_OK;
}
