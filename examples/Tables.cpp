#include "host/authoring/Tables.h"

#include <cstdio>

#include <runtime/QOTError.h>
#include <tables/QOTIOrzRuleTables.h>

#include "examples/Scene.h"

namespace plant {

void CheckSpoolRules() {
  std::puts("A spool rule table with a misspelt behaviour and a repeated rule");
  const QOTIOrzSpoolRuleTable_var rules = host::MakeTable({.columns = {"PartSubType", "EndStyle", "ObjectBehavior"},
                                                           .rows = {{"Valve", "Flanged", "Border of spool"},
                                                                    {"Valve", "*", "Inside spool"},
                                                                    {"Valve", "Flanged", "Inside the spool"}}});
  Check(FAILED(rules->CheckTable()) ? S_OK : E_FAIL, "find the faults of the table");
  const QOTHandle<QOTError> error = QOTError::QOTGetLastError();
  std::printf("  %s\n  %s\n", error->GetNLSRequest().ConvertToChar(), error->GetNLSDiagnostic().ConvertToChar());
  QOTError::QOTCleanLastError();
}

}  // namespace plant
