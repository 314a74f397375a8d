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

/// The objects of a table's lookups, in a model of their own.
struct Plant {
  Plant() { TheModule(); }

  OccurrenceHandle Route(const char* discipline) const { return KeyedRoute(model.Root(), discipline); }
  OccurrenceHandle Part(const char* discipline, const char* type = "") const {
    const OccurrenceHandle part = KeyedPart(model.Root(), discipline, type);
    SetAttributes(part, TextAttributes({{"V_Fluid", "Steam"}, {"V_SubPartType", "Valve"}}));
    return part;
  }

  const Model model;
};

QOTIOrzWYDTable_var Rules() {
  return MakeTable({.columns = {"PartSubType", "EndStyle", "ObjectBehavior"},
                    .rows = {{"Valve", "Flanged", "Border of spool"},
                             {"Valve", "*", "Inside spool with different specification"},
                             {"Rigid Pipe", "Welded", "Forbidden in spool"},
                             {"Simple Bead Fastener", "*", "Inside the spool"}}});
}

/// What an operation that touches no geometry does with a raised error: it lets it through.
bool RaisedThrough(const Outcome& faulted) { return faulted.result == kRaisedThrough; }

/// Sweeps the faults of one kind over an operation whose steps each answer a failure in their own way. The faults come
/// in the order of the steps, so the outcomes that differ from the one without a fault follow the list: each is the
/// one at hand or the next, and every one of them shows. So no step's failure passes for another's. A raised error
/// comes through.
void SweepStepByStep(const char* name, const std::function<Outcome(const Attempt&)>& play, FaultKind kind,
                     const Outcome& withoutFault, const std::vector<Outcome>& steps) {
  EXPECT_EQ(play(Unarmed), withoutFault) << name;
  std::size_t shown = 0;
  SweepEach({{name,
              play,
              [&](const Outcome& faulted, const Outcome&) {
                if (RaisedThrough(faulted) || (shown > 0 && faulted == steps[shown - 1])) return true;
                if (shown == steps.size() || faulted != steps[shown]) return false;
                ++shown;
                return true;
              },
              {.kinds = {kind}, .letsRaisedErrorsThrough = true}}});
  // A sweep that has met a failure has stopped.
  if (testing::Test::HasFailure()) return;
  EXPECT_EQ(shown, steps.size()) << name << ": no fault gives " << (shown < steps.size() ? steps[shown] : Outcome{});
}

TEST(TableFaultsTest, EachLookupFailsWithItsCodeOrPassesTheFaultOver) {
  // They touch no geometry, so nothing catches a raised error; and they change nothing.
  SweepEach({
      {"GetOffsetSearchKeys",
       [](const Attempt& attempt) {
         const Plant plant;
         const QOTIOrzAutomatedOffsetTable_var table =
             MakeTable({.columns = {"NominalSize", "Material", "Fluid", "Discipline"},
                        .rows = {{"DN50", "Steel", "Steam", "ALL"}, {"DN50", "Steel", "Steam", "HVAC"}}});
         const OccurrenceHandle pipe = plant.Route(kPipingDiscipline);
         const OccurrenceHandle duct = plant.Route(kHvacDiscipline);
         const OccurrenceHandle valve = plant.Part(kPipingDiscipline);
         QOTListValQOTILmvParm_var keys;
         const HRESULT result = attempt([&] { return table->GetOffsetSearchKeys(pipe, duct, valve, keys); });
         return Outcome{result, Describe(keys)};
       },
       [](const Outcome& faulted, const Outcome& clean) {
         // A fluid without its attribute gives no key, and a search that finds nothing makes the last key "ALL".
         return FailsPartWay(faulted, clean, {E_FAIL}) ||
                IsOneOf(faulted, {{S_OK, "NominalSize=DN50 Material=Steel Discipline=HVAC "},
                                  {S_OK, "NominalSize=DN50 Material=Steel Fluid=Steam Discipline=ALL "}});
       },
       kReadsAndLookups},
      {"ConnectionTechnoTable::GetKeyParametersAtPort of a part",
       [](const Attempt& attempt) {
         const Plant plant;
         const QOTIOrzConnectionTechnoTable_var table = MakeTable({.columns = {"Material"}});
         const OccurrenceHandle valve = plant.Part(kPipingDiscipline);
         Texts attributes;
         Texts columns;
         QOTListValQOTILmvParm_var keys;
         const HRESULT result =
             attempt([&] { return table->GetKeyParametersAtPort(valve, PortOf(valve, 1), attributes, columns, keys); });
         return Outcome{result, Describe(attributes) + "| " + Describe(columns) + "| " + Describe(keys)};
       },
       [](const Outcome& faulted, const Outcome& clean) {
         return FailsPartWay(faulted, clean, {E_FAIL, E_INVALIDARG});
       },
       kReadsAndLookups},
      {"ConnectionTechnoTable::GetKeyValuesAtPort of a route",
       [](const Attempt& attempt) {
         const Plant plant;
         const QOTIOrzConnectionTechnoTable_var table = MakeTable({});
         const OccurrenceHandle pipe = plant.Route(kPipingDiscipline);
         SetAttributes(PortOf(pipe, 2), TextAttributes({{"V_EndStyle", "Welded"}}));
         Texts attributes;
         Texts columns;
         Texts values;
         const HRESULT result =
             attempt([&] { return table->GetKeyValuesAtPort(pipe, PortOf(pipe, 2), attributes, columns, values); });
         return Outcome{result, Describe(attributes) + "| " + Describe(columns) + "| " + Describe(values)};
       },
       [](const Outcome& faulted, const Outcome& clean) {
         // Where the end of the port cannot be told, the route's own end style stands in.
         const std::string names = "V_Standard V_NominalSize V_EndStyle V_Rating V_WallThickness V_OutsideDiameter ";
         const std::string columns = "Standard NominalSize EndStyle Rating WallThickness OutsideDiameter ";
         return FailsPartWay(faulted, clean, {E_FAIL, E_INVALIDARG}) ||
                faulted == Outcome{S_OK, names + "| " + columns + "| EN DN50 Plain PN16 3 60 "};
       },
       kReadsAndLookups},
      {"DirectionalLengthTable::GetKeyParametersAtPort",
       [](const Attempt& attempt) {
         const Plant plant;
         const QOTIOrzDirectionalLengthTable_var table = MakeTable({});
         const OccurrenceHandle pipe = plant.Route(kPipingDiscipline);
         const OccurrenceHandle valve = plant.Part(kPipingDiscipline);
         Texts attributes;
         QOTListValQOTILmvParm_var keys;
         const HRESULT result =
             attempt([&] { return table->GetKeyParametersAtPort(pipe, PortOf(valve, 1), attributes, keys); });
         return Outcome{result, Describe(attributes) + "| " + Describe(keys)};
       },
       [](const Outcome& faulted, const Outcome& clean) {
         return FailsPartWay(faulted, clean, {E_FAIL, E_INVALIDARG});
       },
       kReadsAndLookups},
      {"DirectionalLengthTable::GetKeyValuesAtPort",
       [](const Attempt& attempt) {
         const Plant plant;
         const QOTIOrzDirectionalLengthTable_var table = MakeTable({});
         const OccurrenceHandle tray = plant.Route(kRacewayDiscipline);
         const OccurrenceHandle hanger = plant.Part(kPipingDiscipline, kSupportDefinitionType);
         Texts attributes;
         Texts values;
         const HRESULT result =
             attempt([&] { return table->GetKeyValuesAtPort(tray, PortOf(hanger, 1), attributes, values); });
         return Outcome{result, Describe(attributes) + "| " + Describe(values)};
       },
       [](const Outcome& faulted, const Outcome& clean) {
         // An owner that is not known for a support leaves the end style to the port.
         return FailsPartWay(faulted, clean, {E_FAIL, E_INVALIDARG}) ||
                faulted == Outcome{S_OK,
                                   "V_EndStyle V_NominalSize V_Shape V_WallThickness V_MaterialName | "
                                   "Flanged DN50 Round 3 Steel "};
       },
       kReadsAndLookups},
      {"GetTableForFlexibility",
       [](const Attempt& attempt) {
         const QOTIOrzDirectionalLengthTable_var table =
             MakeTable({.columns = {"EndStyle", "IsFlexible"}, .rows = {{"Welded", "true"}, {"Flanged", "false"}}});
         QOTIOrzWYDTable_var narrowed;
         const HRESULT result = attempt([&] { return table->GetTableForFlexibility(narrowed, true); });
         QOTListValQOTILmvParm_var cells;
         if (narrowed) narrowed->GetColumnValues("EndStyle", cells);
         return Outcome{result, narrowed ? Describe(cells) : "none"};
       },
       [](const Outcome& faulted, const Outcome&) {
         // A column that cannot be read tells no rows apart.
         return IsOneOf(faulted,
                        {{E_FAIL, "none"}, {kRaisedThrough, "none"}, {S_OK, "EndStyle=Welded EndStyle=Flanged "}});
       },
       kReadsAndLookups},
      {"GetFastenerSpoolBehavior",
       [](const Attempt& attempt) {
         const QOTIOrzSpoolRuleTable_var table = Rules();
         int behavior = -1;
         const HRESULT result = attempt([&] { return table->GetFastenerSpoolBehavior("Welded", &behavior); });
         return Outcome{result, std::to_string(behavior)};
       },
       [](const Outcome& faulted, const Outcome&) {
         return RaisedThrough(faulted) || IsOneOf(faulted, {{E_FAIL, "0"}, {E_FAIL, "1"}});
       },
       kReadsAndLookups},
      {"IsAllowedInSpool",
       [](const Attempt& attempt) {
         const Plant plant;
         const QOTIOrzSpoolRuleTable_var table = Rules();
         const OccurrenceHandle valve = plant.Part(kPipingDiscipline);
         QOTBoolean allowed = 7;
         const HRESULT result = attempt([&] { return table->IsAllowedInSpool(valve, allowed); });
         return Outcome{result, std::to_string(allowed)};
       },
       [](const Outcome& faulted, const Outcome&) {
         // A search that fails finds no row.
         return RaisedThrough(faulted) || IsOneOf(faulted, {{E_FAIL, "0"}, {E_UNEXPECTED, "0"}, {S_FALSE, "0"}});
       },
       kReadsAndLookups},
      {"HasDifferentSpecificationRule",
       [](const Attempt& attempt) {
         const QOTIOrzSpoolRuleTable_var table = Rules();
         QOTBoolean hasRule = 7;
         const HRESULT result = attempt([&] { return table->HasDifferentSpecificationRule(hasRule); });
         return Outcome{result, std::to_string(hasRule)};
       },
       [](const Outcome& faulted, const Outcome&) {
         return RaisedThrough(faulted) || faulted == Outcome{E_FAIL, "0"};
       },
       kReadsAndLookups},
      {"CheckTable",
       [](const Attempt& attempt) {
         const QOTIOrzSpoolRuleTable_var table = Rules();
         QOTError::QOTCleanLastError();
         const HRESULT result = attempt([&] { return table->CheckTable(); });
         const QOTHandle<QOTError> error = QOTError::QOTGetLastError();
         return Outcome{result, error ? error->GetMsgId().Utf8() : ""};
       },
       // A table that cannot be read is not reported on.
       [](const Outcome& faulted, const Outcome&) {
         return RaisedThrough(faulted) || faulted == Outcome{E_FAIL, ""};
       },
       kReadsAndLookups},
  });
}

TEST(TableFaultsTest, EachStepOfABehaviourLookupAnswersItsOwnFailure) {
  using host::ArmedFault;
  // A valve whose port is flanged: its own rule says "Border of spool", the rule for any end style something else.
  const auto port = [](const Attempt& attempt) {
    const Plant plant;
    const QOTIOrzSpoolRuleTable_var table = Rules();
    const OccurrenceHandle valve = plant.Part(kPipingDiscipline);
    int behavior = -1;
    const HRESULT result = attempt([&] { return table->GetPortSpoolBehavior(PortOf(valve, 1), &behavior); });
    return Outcome{result, std::to_string(behavior)};
  };
  // The owner that cannot be had is the failure; the port's end style and the owner's sub-type that cannot be had
  // forbid; a failed search falls back to the rule for any end style; the failure of the last cell read is the
  // result, with the default. A port that is none is refused, and a missing table finds nothing.
  SweepStepByStep("GetPortSpoolBehavior, reads", port, ArmedFault::kRead, {S_OK, "2"},
                  {{E_FAIL, "-1"}, {S_OK, "3"}, {S_OK, "4"}, {E_FAIL, "1"}});
  SweepStepByStep("GetPortSpoolBehavior, lookups", port, ArmedFault::kLookup, {S_OK, "2"},
                  {{E_INVALIDARG, "-1"}, {S_OK, "3"}, {E_FAIL, "0"}});

  // The last point of a rigid pipe whose end there is welded, with a rule of its own and one for any end style.
  const auto routeEnd = [](const Attempt& attempt) {
    const Plant plant;
    const QOTIOrzSpoolRuleTable_var table =
        MakeTable({.columns = {"PartSubType", "EndStyle", "ObjectBehavior"},
                   .rows = {{"Rigid Pipe", "Welded", "Border of spool"},
                            {"Rigid Pipe", "*", "Inside spool with different specification"}}});
    const OccurrenceHandle pipe = plant.Route(kPipingDiscipline);
    SetAttributes(PortOf(pipe, 2), TextAttributes({{"V_EndStyle", "Welded"}}));
    int behavior = -1;
    const HRESULT result =
        attempt([&] { return table->GetRouteEndSpoolBehavior(pipe, RoutePoint(pipe, 2), &behavior); });
    return Outcome{result, std::to_string(behavior)};
  };
  // End styles that cannot be read forbid with the failure, and an end that cannot be told forbids; a sub-type that
  // cannot be had is the failure; then as at a port.
  SweepStepByStep("GetRouteEndSpoolBehavior, reads", routeEnd, ArmedFault::kRead, {S_OK, "2"},
                  {{E_FAIL, "3"}, {S_OK, "3"}, {E_FAIL, "-1"}, {S_OK, "4"}, {E_FAIL, "1"}});
  SweepStepByStep("GetRouteEndSpoolBehavior, lookups", routeEnd, ArmedFault::kLookup, {S_OK, "2"},
                  {{S_OK, "3"}, {E_FAIL, "-1"}, {E_FAIL, "0"}});
}

TEST(TableFaultsTest, AValidatorThatCannotReadTheColumnsAnswersNo) {
  const auto validator = [](const char* name, const char* discipline, const Texts& columns) {
    return SweptOperation{name,
                          [=](const Attempt& attempt) {
                            const QOTIOrzWYDTable_var table = MakeTable({.discipline = discipline, .columns = columns});
                            int valid = -1;
                            const HRESULT result = attempt([&] {
                              valid = TheModule().Export<int(QOTBaseUnknown*)>(name)(table);
                              return S_OK;
                            });
                            return Outcome{result, std::to_string(valid)};
                          },
                          [](const Outcome& faulted, const Outcome& clean) {
                            return clean.outputs == "1" && (RaisedThrough(faulted) || faulted == Outcome{S_OK, "0"});
                          },
                          kReadsAndLookups};
  };
  SweepEach({
      validator("QOTOrzIsAValidAutoOffsetTable", kRacewayDiscipline,
                {"NominalSize", "Shape", "Material", "Discipline", "Offset", "Angle"}),
      validator("QOTOrzIsAValidConnectionTechnoTable", kPipingDiscipline,
                {"NominalSize", "Standard", "EndStyle", "Rating", "WallThickness", "OutsideDiameter", "Material",
                 "Type", "Robustness", "ProcessType", "Regulation", "Thickness", "Title"}),
      validator("QOTOrzIsAValidDirectionLengthTable", kHvacDiscipline,
                {"EquivalentDiameter", "EndStyle", "Shape", "WallThickness", "Material", "DirectionalLength"}),
      validator("QOTOrzIsAValidSpoolRuleTable", kHvacDiscipline, {"PartSubType", "EndStyle", "ObjectBehavior"}),
  });
}

}  // namespace
}  // namespace test
