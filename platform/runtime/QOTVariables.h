#pragma once

#include <runtime/QOTResult.h>
#include <runtime/QOTUnicodeString.h>

/// The value of an environment variable; null when it is not defined.
const char* QOTGetEnv(const char* name);
/// 0 when the variable is defined. `value` may be null.
int QOTGetEnvValue(const char* name, QOTUnicodeString* value);

/// Technical variables and record-and-replay version switches.
class QOTQuvVariablesManager {
 public:
  static bool IsActive(const QOTString& domain, const QOTString& name);
  static int GetRecordXQTVersion(const QOTString& name, int defaultVersion);
};

/// The same technical variables, as the routing domain reads them: 1 is on, 0 is off.
class QOTOrzTechVariable {
 public:
  static HRESULT GetVariableStatus(const QOTString& name, QOTBoolean& status);
};
