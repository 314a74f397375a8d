/*
 * Checks a faulty and a correct rule table, then asks the correct one whether a spool ends at the
 * valve. It needs the valve that CutInAValve places, because the rule is found from that part's
 * port.
 */
#include "host/authoring/Tables.h"

#include <cstdio>

#include <runtime/QOTError.h>
#include <tables/QOTIOrzRuleTables.h>

#include "examples/Plant.h"

namespace plant {

void CheckSpoolRules(Plant& plant) {
  std::puts("\nThe workshop's rules say where the main is divided into spools.");
  const QOTListValQOTUnicodeString columns{"PartSubType", "EndStyle", "ObjectBehavior"};

  // The first draft misspells a behaviour, and the check names its row.
  const QOTIOrzSpoolRuleTable_var draft = host::MakeTable(
      {.columns = columns, .rows = {{"Valve", "Flanged", "Border of spool"}, {"Valve", "Welded", "Inside spool"}}});
  // The test is turned round: the draft must fail, and a draft that passes would end the program.
  Check(FAILED(draft->CheckTable()) ? S_OK : E_FAIL, "find the fault of the draft");
  std::printf("  The draft is refused. %s\n", QOTError::QOTGetLastError()->GetNLSDiagnostic().ConvertToChar());
  // Check takes its reason from the last error, so the expected one is cleared lest a later
  // failure report it.
  QOTError::QOTCleanLastError();

  const QOTIOrzSpoolRuleTable_var rules = host::MakeTable(
      {.columns = columns, .rows = {{"Valve", "Flanged", "Border of spool"}, {"Valve", "Welded", "Inside the spool"}}});
  Check(rules->CheckTable(), "rely on the spool rules");

  int behavior = 0;
  // The valve has the subtype "Valve" and flanged ports, so the first row applies and the spool
  // ends there.
  Check(rules->GetPortSpoolBehavior(host::PortOf(plant.valve, 1), &behavior), "find the rule for the valve");
  std::printf("  A spool %s at the valve's flange.\n", behavior == QOTIOrzSpoolRuleTable::kBorder ? "ends" : "goes on");
}

}  // namespace plant
