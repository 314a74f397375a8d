/*
 * Plays operations of the rule tables under faults in their reads and lookups, and states for each
 * which results and outputs may follow. A row's build makes the table and the objects, has the
 * case hold the variables to be written, and sets two functions: operation makes the call, and
 * outputs turns what it wrote into text. PlayFaultRow takes each row of kTableRows as a test of
 * its own. The texts that a row expects are tied to the objects of its build, so a changed cell,
 * attribute or column may change them too.
 */
#include <routing/QOTIOrzKinds.h>
#include <tables/QOTIOrzRuleTables.h>

#include "host/authoring/Tables.h"
#include "host/routing/Disciplines.h"
#include "tests/support/FaultTable.h"
#include "tests/support/Fixture.h"
#include "tests/tables/Tables.h"

namespace test {
namespace {

using Texts = QOTListValQOTUnicodeString;

// The two spool rows below number reads and lookups apart. In GetPortSpoolBehavior the first read
// is for the owner and fails with E_FAIL, while the first lookup is for the port and fails with
// E_INVALIDARG.
constexpr FaultKind kRead = host::ArmedFault::kRead;
constexpr FaultKind kLookup = host::ArmedFault::kLookup;

/// A route of a discipline, keyed for a table's lookups.
OccurrenceHandle Route(const FaultCase& c, const char* discipline) { return KeyedRoute(c.Root(), discipline); }

/// A part of a discipline, keyed for a table's lookups: a valve for steam.
OccurrenceHandle Part(const FaultCase& c, const char* discipline, const char* type = "") {
  const OccurrenceHandle part = KeyedPart(c.Root(), discipline, type);
  // V_Fluid gives the Fluid key of an offset search, and V_SubPartType is the sub-type that the
  // "Valve" rows of Rules() match.
  SetAttributes(part, TextAttributes({{"V_Fluid", "Steam"}, {"V_SubPartType", "Valve"}}));
  return part;
}

// The valve has a rule of its own for one end style and a "*" rule for any. Flanged, it is "Border
// of spool", which reads back as 2; by the "*" row it reads back as 4. The two must stay
// different, so that an outcome shows which row was found.
QOTIOrzWYDTable_var Rules() {
  return MakeTable({.columns = {"PartSubType", "EndStyle", "ObjectBehavior"},
                    .rows = {{"Valve", "Flanged", "Border of spool"},
                             {"Valve", "*", "Inside spool with different specification"},
                             {"Rigid Pipe", "Welded", "Forbidden in spool"},
                             {"Simple Bead Fastener", "*", "Inside the spool"}}});
}

/// A spool behaviour that the case asks for, as its output.
int& Behavior(FaultCase& c) {
  // -1 is none of the behaviours, so an output of "-1" tells that the operation failed before it
  // wrote one.
  int& behavior = c.Hold(-1);
  // The captured reference stays good after this function returns, because the case holds the int.
  c.outputs = [&behavior] { return std::to_string(behavior); };
  return behavior;
}

/// A validator of the table's columns, by the name that the module exports it under, and what it answers.
FaultRow Validator(const char* name, const char* discipline, const Texts& columns) {
  // The export answers with an int and not an HRESULT, so the operation is S_OK whatever the
  // verdict, and the verdict goes to the outputs. With each column there it is 1; a column that
  // cannot be read may turn it to 0.
  return {.name = name,
          .build =
              [=](FaultCase& c) {
                // This runs after Validator has returned: columns was copied into the lambda, but
                // name and discipline are held as pointers and so must be literals or constants.
                const QOTIOrzWYDTable_var table = MakeTable({.discipline = discipline, .columns = columns});
                int& valid = c.Hold(-1);
                c.operation = [name, table, &valid] {
                  valid = TheModule().Export<int(QOTBaseUnknown*)>(name)(table);
                  return S_OK;
                };
                c.outputs = [&valid] { return std::to_string(valid); };
              },
          .passesOver = "a column that cannot be read",
          .gives = {"0", "1"},
          .sweep = kReadsAndLookups,
          .withoutFault = "1"};
}

// They touch no geometry, so nothing catches a raised error; and they change nothing.
const FaultRow kTableRows[] = {
    {.name = "GetOffsetSearchKeys",
     .build =
         [](FaultCase& c) {
           // Two rows that differ in the discipline alone. The neighbour is a duct, so the search
           // with Discipline=HVAC finds the second row and that key stays. A search that fails
           // under a fault finds nothing, and the last key becomes ALL. A fluid that cannot be
           // read drops the Fluid key and no other.
           const QOTIOrzAutomatedOffsetTable_var table =
               MakeTable({.columns = {"NominalSize", "Material", "Fluid", "Discipline"},
                          .rows = {{"DN50", "Steel", "Steam", "ALL"}, {"DN50", "Steel", "Steam", "HVAC"}}});
           const OccurrenceHandle pipe = Route(c, kPipingDiscipline);
           const OccurrenceHandle duct = Route(c, kHvacDiscipline);
           const OccurrenceHandle valve = Part(c, kPipingDiscipline);
           auto& keys = c.Hold(QOTListValQOTILmvParm_var());
           // The handles are copied into the operation, as it runs after build has returned, while
           // keys refers to the list that the case holds.
           c.operation = [=, &keys] { return table->GetOffsetSearchKeys(pipe, duct, valve, keys); };
           c.outputs = [&keys] { return Describe(keys); };
         },
     .passesOver = "a fluid without its attribute, which gives no key, or a search that finds nothing, which makes "
                   "the last key \"ALL\"",
     .gives = {"NominalSize=DN50 Material=Steel Fluid=Steam Discipline=HVAC ",
               "NominalSize=DN50 Material=Steel Discipline=HVAC ",
               "NominalSize=DN50 Material=Steel Fluid=Steam Discipline=ALL "},
     .sweep = kReadsAndLookups,
     .failsPartWay = true},
    {.name = "ConnectionTechnoTable::GetKeyParametersAtPort of a part",
     .build =
         [](FaultCase& c) {
           // The material key takes its name from a column of the table, so the table is given one
           // for it.
           const QOTIOrzConnectionTechnoTable_var table = MakeTable({.columns = {"Material"}});
           const OccurrenceHandle valve = Part(c, kPipingDiscipline);
           auto& attributes = c.Hold(Texts());
           auto& columns = c.Hold(Texts());
           auto& keys = c.Hold(QOTListValQOTILmvParm_var());
           c.operation = [=, &attributes, &columns, &keys] {
             return table->GetKeyParametersAtPort(valve, PortOf(valve, 1), attributes, columns, keys);
           };
           // The "|" keeps the three lists apart, and is the mark at which BeginsOutputsOf divides
           // outputs. A failure part way can thus cut each list short by itself.
           c.outputs = [&] { return Describe(attributes) + "| " + Describe(columns) + "| " + Describe(keys); };
         },
     .codes = {E_FAIL, E_INVALIDARG},
     .sweep = kReadsAndLookups,
     .failsPartWay = true},
    {.name = "ConnectionTechnoTable::GetKeyValuesAtPort of a route",
     .build =
         [](FaultCase& c) {
           const QOTIOrzConnectionTechnoTable_var table = MakeTable({});
           const OccurrenceHandle pipe = Route(c, kPipingDiscipline);
           // The route's own end style is Plain. Welded at this port makes the two accepted texts
           // differ, so the fallback shows: Welded is what the port gives, Plain what the route
           // gives once the end cannot be told.
           SetAttributes(PortOf(pipe, 2), TextAttributes({{"V_EndStyle", "Welded"}}));
           auto& attributes = c.Hold(Texts());
           auto& columns = c.Hold(Texts());
           auto& values = c.Hold(Texts());
           c.operation = [=, &attributes, &columns, &values] {
             return table->GetKeyValuesAtPort(pipe, PortOf(pipe, 2), attributes, columns, values);
           };
           c.outputs = [&] { return Describe(attributes) + "| " + Describe(columns) + "| " + Describe(values); };
         },
     .codes = {E_FAIL, E_INVALIDARG},
     .passesOver = "an end of the port that cannot be told, where the route's own end style stands in",
     .gives = {"V_Standard V_NominalSize V_EndStyle V_Rating V_WallThickness V_OutsideDiameter | "
               "Standard NominalSize EndStyle Rating WallThickness OutsideDiameter | EN DN50 Welded PN16 3 60 ",
               "V_Standard V_NominalSize V_EndStyle V_Rating V_WallThickness V_OutsideDiameter | "
               "Standard NominalSize EndStyle Rating WallThickness OutsideDiameter | EN DN50 Plain PN16 3 60 "},
     .sweep = kReadsAndLookups,
     .failsPartWay = true},
    {.name = "DirectionalLengthTable::GetKeyParametersAtPort",
     .build =
         [](FaultCase& c) {
           // The end style comes from the valve's port and the other keys from the pipe. Unlike
           // the row after it, this one lists nothing that is passed over.
           const QOTIOrzDirectionalLengthTable_var table = MakeTable({});
           const OccurrenceHandle pipe = Route(c, kPipingDiscipline);
           const OccurrenceHandle valve = Part(c, kPipingDiscipline);
           auto& attributes = c.Hold(Texts());
           auto& keys = c.Hold(QOTListValQOTILmvParm_var());
           c.operation = [=, &attributes, &keys] {
             return table->GetKeyParametersAtPort(pipe, PortOf(valve, 1), attributes, keys);
           };
           c.outputs = [&] { return Describe(attributes) + "| " + Describe(keys); };
         },
     .codes = {E_FAIL, E_INVALIDARG},
     .sweep = kReadsAndLookups,
     .failsPartWay = true},
    {.name = "DirectionalLengthTable::GetKeyValuesAtPort",
     .build =
         [](FaultCase& c) {
           const QOTIOrzDirectionalLengthTable_var table = MakeTable({});
           const OccurrenceHandle tray = Route(c, kRacewayDiscipline);
           // The support is what this row turns on: it makes the end style ORZ_SUPPORT, whatever
           // its port says. When the owner of the port is not known, the port's own Flanged comes
           // through instead, and the call still succeeds.
           const OccurrenceHandle hanger = Part(c, kPipingDiscipline, kSupportDefinitionType);
           auto& attributes = c.Hold(Texts());
           auto& values = c.Hold(Texts());
           c.operation = [=, &attributes, &values] {
             return table->GetKeyValuesAtPort(tray, PortOf(hanger, 1), attributes, values);
           };
           c.outputs = [&] { return Describe(attributes) + "| " + Describe(values); };
         },
     .codes = {E_FAIL, E_INVALIDARG},
     .passesOver = "an owner that is not known for a support, which leaves the end style to the port",
     .gives = {"V_EndStyle V_NominalSize V_Shape V_WallThickness V_MaterialName | ORZ_SUPPORT DN50 Round 3 Steel ",
               "V_EndStyle V_NominalSize V_Shape V_WallThickness V_MaterialName | Flanged DN50 Round 3 Steel "},
     .sweep = kReadsAndLookups,
     .failsPartWay = true},
    {.name = "GetTableForFlexibility",
     .build =
         [](FaultCase& c) {
           // Asked for the flexible rows, the table keeps the Welded one alone. When IsFlexible
           // cannot be read, nothing tells the rows apart and both end styles are listed.
           const QOTIOrzDirectionalLengthTable_var table =
               MakeTable({.columns = {"EndStyle", "IsFlexible"}, .rows = {{"Welded", "true"}, {"Flanged", "false"}}});
           auto& narrowed = c.Hold(QOTIOrzWYDTable_var());
           c.operation = [table, &narrowed] { return table->GetTableForFlexibility(narrowed, true); };
           c.outputs = [&narrowed] {
             QOTListValQOTILmvParm_var cells;
             // A null table has no cells to ask for, and "none" keeps it apart from a table whose
             // column gave nothing, which is an empty text.
             if (narrowed) narrowed->GetColumnValues("EndStyle", cells);
             return narrowed ? Describe(cells) : "none";
           };
         },
     .failureOutputs = {"none"},
     .passesOver = "a column that cannot be read, which tells no rows apart",
     .gives = {"EndStyle=Welded ", "EndStyle=Welded EndStyle=Flanged "},
     .sweep = kReadsAndLookups,
     .raisedErrorsLeaveFailureOutputs = true},
    {.name = "GetFastenerSpoolBehavior",
     .build =
         [](FaultCase& c) {
           const QOTIOrzSpoolRuleTable_var table = Rules();
           int& behavior = Behavior(c);
           c.operation = [table, &behavior] { return table->GetFastenerSpoolBehavior("Welded", &behavior); };
         },
     .failureOutputs = {"0", "1"},
     .sweep = kReadsAndLookups},
    {.name = "IsAllowedInSpool",
     .build =
         [](FaultCase& c) {
           const QOTIOrzSpoolRuleTable_var table = Rules();
           const OccurrenceHandle valve = Part(c, kPipingDiscipline);
           // 7 is neither verdict, so an output that the operation leaves unwritten cannot pass
           // for 0 or 1.
           auto& allowed = c.Hold(QOTBoolean(7));
           HRESULT& result = c.Hold(S_OK);
           // S_OK and S_FALSE both count as success, so the result is kept here for the outputs to
           // tell them apart: "1" for the valve that a rule lets in, "0 S_FALSE" when the search
           // finds no row.
           c.operation = [=, &allowed, &result] { return result = table->IsAllowedInSpool(valve, allowed); };
           c.outputs = [&] { return std::to_string(allowed) + (result == S_FALSE ? " S_FALSE" : ""); };
         },
     .failureOutputs = {"0"},
     .codes = {E_FAIL, E_UNEXPECTED},
     .passesOver = "a search that fails, which finds no row",
     .gives = {"1", "0 S_FALSE"},
     .sweep = kReadsAndLookups},
    {.name = "HasDifferentSpecificationRule",
     .build =
         [](FaultCase& c) {
           // Rules() has a row "Inside spool with different specification", so there is such a
           // rule to find, and "0" is left for a failure.
           const QOTIOrzSpoolRuleTable_var table = Rules();
           auto& hasRule = c.Hold(QOTBoolean(7));
           c.operation = [table, &hasRule] { return table->HasDifferentSpecificationRule(hasRule); };
           c.outputs = [&hasRule] { return std::to_string(hasRule); };
         },
     .failureOutputs = {"0"},
     .sweep = kReadsAndLookups},
    // A table that cannot be read is not reported on.
    {.name = "CheckTable",
     .build =
         [](FaultCase& c) {
           const QOTIOrzSpoolRuleTable_var table = Rules();
           // Cleared once the table is made and before the operation runs, so that an error from
           // the making of the table is not read as one of CheckTable's.
           QOTError::QOTCleanLastError();
           c.operation = [table] { return table->CheckTable(); };
           c.outputs = [] {
             const QOTHandle<QOTError> error = QOTError::QOTGetLastError();
             return error ? error->GetMsgId().Utf8() : "";
           };
         },
     .sweep = kReadsAndLookups},
    // A valve whose port is flanged: its own rule says "Border of spool", the rule for any end style something else.
    // The owner that cannot be had is the failure; the port's end style and the owner's sub-type that cannot be had
    // forbid; a failed search falls back to the rule for any end style; the failure of the last cell read is the
    // result, with the default. A port that is none is refused, and a missing table finds nothing.
    {.name = "GetPortSpoolBehavior",
     .build =
         [](FaultCase& c) {
           // Without a fault, Valve and Flanged find the first row, so the behaviour is 2. When
           // read 7 fails that search is lost, and the valve's "*" row gives 4; an end style that
           // cannot be had gives 3, which forbids. The numbers follow the order in which the
           // operation reads and looks up, so a call added or moved there shifts them.
           const QOTIOrzSpoolRuleTable_var table = Rules();
           const OccurrenceHandle valve = Part(c, kPipingDiscipline);
           int& behavior = Behavior(c);
           c.operation = [=, &behavior] { return table->GetPortSpoolBehavior(PortOf(valve, 1), &behavior); };
         },
     .failingCalls = 2,
     .sweep = kReadsAndLookups,
     .steps = {{"the port's end style or the owner's sub-type that cannot be had", kRead, {3, 5, 6}, {"3"}},
               {"a failed search, which falls back to the rule for any end style", kRead, {7}, {"4"}},
               {"an owner or a sub-type that is not found", kLookup, {2, 5}, {"3"}}},
     .failingSteps = {{"the owner", kRead, {1}, {E_FAIL}, {"-1"}},
                      {"the last cell read", kRead, {8}, {E_FAIL}, {"1"}},
                      {"the port", kLookup, {1}, {E_INVALIDARG}, {"-1"}},
                      {"the table", kLookup, {6}, {E_FAIL}, {"0"}}},
     .withoutFault = "2"},
    // The last point of a rigid pipe whose end there is welded, with a rule of its own and one for any end style. End
    // styles that cannot be read forbid with the failure, and an end that cannot be told forbids; a sub-type that
    // cannot be had is the failure; then as at a port.
    {.name = "GetRouteEndSpoolBehavior",
     .build =
         [](FaultCase& c) {
           // Rules() would not do here: it forbids a welded rigid pipe, and that 3 would look like
           // the 3 of an end that cannot be told. This table gives 2 by the pipe's own row and 4
           // by the "*" row, so each way through has its own number.
           const QOTIOrzSpoolRuleTable_var table =
               MakeTable({.columns = {"PartSubType", "EndStyle", "ObjectBehavior"},
                          .rows = {{"Rigid Pipe", "Welded", "Border of spool"},
                                   {"Rigid Pipe", "*", "Inside spool with different specification"}}});
           const OccurrenceHandle pipe = Route(c, kPipingDiscipline);
           // Port 2 is the pipe's end at its point 2, the one that the operation asks about.
           SetAttributes(PortOf(pipe, 2), TextAttributes({{"V_EndStyle", "Welded"}}));
           int& behavior = Behavior(c);
           c.operation = [=, &behavior] {
             return table->GetRouteEndSpoolBehavior(pipe, RoutePoint(pipe, 2), &behavior);
           };
         },
     .failingCalls = 4,
     .sweep = kReadsAndLookups,
     .steps = {{"an end that cannot be told, which forbids", kRead, {5, 6}, {"3"}},
               {"a failed search, which falls back to the rule for any end style", kRead, {9}, {"4"}},
               {"an end that cannot be told, which forbids", kLookup, {2, 7}, {"3"}}},
     .failingSteps = {{"the end styles, which forbid", kRead, {1}, {E_FAIL}, {"3"}},
                      {"the sub-type", kRead, {7, 8}, {E_FAIL}, {"-1"}},
                      {"the last cell read", kRead, {10}, {E_FAIL}, {"1"}},
                      {"the sub-type", kLookup, {8, 10, 11}, {E_FAIL}, {"-1"}},
                      {"the table", kLookup, {12}, {E_FAIL}, {"0"}}},
     .withoutFault = "2"},
    Validator("QOTOrzIsAValidAutoOffsetTable", kRacewayDiscipline,
              {"NominalSize", "Shape", "Material", "Discipline", "Offset", "Angle"}),
    Validator("QOTOrzIsAValidConnectionTechnoTable", kPipingDiscipline,
              {"NominalSize", "Standard", "EndStyle", "Rating", "WallThickness", "OutsideDiameter", "Material", "Type",
               "Robustness", "ProcessType", "Regulation", "Thickness", "Title"}),
    Validator("QOTOrzIsAValidDirectionLengthTable", kHvacDiscipline,
              {"EquivalentDiameter", "EndStyle", "Shape", "WallThickness", "Material", "DirectionalLength"}),
    Validator("QOTOrzIsAValidSpoolRuleTable", kHvacDiscipline, {"PartSubType", "EndStyle", "ObjectBehavior"}),
};

// The suite holds no model of its own, as a build reaches one through c.Root().
class TableFaultsTest : public testing::TestWithParam<FaultRow> {};

TEST_P(TableFaultsTest, FailsWithItsCodeOrGivesWhatItGivesWithoutTheFault) { PlayFaultRow(GetParam()); }

// gtest takes letters, digits and underscores in the name of a parameter, and wants each name
// once, while a row may be called "ConnectionTechnoTable::GetKeyParametersAtPort of a part".
// RowName makes a test name of it, so two rows must not come out alike.
INSTANTIATE_TEST_SUITE_P(Tables, TableFaultsTest, testing::ValuesIn(kTableRows),
                         [](const testing::TestParamInfo<FaultRow>& param) { return RowName(param.param.name); });

}  // namespace
}  // namespace test
