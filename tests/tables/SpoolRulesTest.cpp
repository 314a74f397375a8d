#include <tables/QOTIOrzRuleTables.h>

#include "host/authoring/Tables.h"
#include "host/runtime/Errors.h"
#include "tests/support/FallibleFactory.h"
#include "tests/support/Fixture.h"

namespace test {
namespace {

using Rows = std::vector<std::vector<std::string>>;

constexpr char kInside[] = "Inside the spool";
constexpr char kBorder[] = "Border of spool";
constexpr char kForbidden[] = "Forbidden in spool";

QOTIOrzSpoolRuleTable_var Rules(const Rows& rows) {
  return MakeTable({.columns = {"PartSubType", "EndStyle", "ObjectBehavior"}, .rows = rows});
}

class SpoolRulesTest : public ModelTest {
 protected:
  OccurrenceHandle Part(const char* subType, const char* endStyle, const char* type = "") {
    return PlacePart(Root(), {.type = type,
                              .ports = {{.attributes = {{"V_EndStyle", Value::Text(endStyle)}}}},
                              .attributes = {{"V_SubPartType", Value::Text(subType)}}});
  }

  int BehaviorAtPortOf(const OccurrenceHandle& part) const {
    int behavior = -1;
    EXPECT_EQ(rules_->GetPortSpoolBehavior(PortOf(part, 1), &behavior), S_OK);
    return behavior;
  }

  const QOTIOrzSpoolRuleTable_var rules_ = Rules({{"Valve", "Flanged", "Outside"},
                                                  {"Valve", "Flanged", "BORDER OF SPOOL"},
                                                  {"Valve", "Flanged", kInside},
                                                  {"Valve", "*", "Inside spool with different specification"},
                                                  {"*", "Welded", kForbidden},
                                                  {"*", "*", kForbidden},
                                                  {"Rigid Pipe", "Flanged", kBorder},
                                                  {"Rigid Pipe", "Glued", kForbidden},
                                                  {"Flexible Pipe", "Flanged", kForbidden},
                                                  {"Simple Bead Fastener", "*", kBorder}});
};

TEST_F(SpoolRulesTest, TheLowestKnownRuleDecidesAndWildcardsComeSecond) {
  EXPECT_EQ(BehaviorAtPortOf(Part("Valve", "Flanged")), 2);
  EXPECT_EQ(BehaviorAtPortOf(Part("Valve", "Welded")), 4);
  EXPECT_EQ(BehaviorAtPortOf(Part("Gasket", "Welded")), 3);
  EXPECT_EQ(BehaviorAtPortOf(Part("Gasket", "Threaded")), 1);

  int behavior = -1;
  EXPECT_EQ(rules_->GetFastenerSpoolBehavior("Welded", &behavior), S_OK);
  EXPECT_EQ(behavior, 2);
  EXPECT_EQ(rules_->GetFastenerSpoolBehavior("", &behavior), E_INVALIDARG);
  EXPECT_EQ(rules_->GetFastenerSpoolBehavior("Welded", nullptr), E_INVALIDARG);
  // Without either of its two keys there is no lookup.
  for (const int failing : {1, 2}) {
    const FailingParameters unmade(failing);
    behavior = -1;
    EXPECT_EQ(rules_->GetFastenerSpoolBehavior("Welded", &behavior), E_FAIL);
    EXPECT_EQ(behavior, -1);
  }
}

struct OwnerlessPort final : StandIn<QOTIPLMPort> {
  OwnerlessPort() : StandIn("Port") {}
  HRESULT GetOwner(QOTBaseUnknown**) override { return S_OK; }
};

TEST_F(SpoolRulesTest, MissingDataBehindAPortIsForbidden) {
  EXPECT_EQ(BehaviorAtPortOf(Part("Valve", "Flanged", "SharedSupportPart")), 3);
  EXPECT_EQ(BehaviorAtPortOf(Part("Valve", "Flanged", "SharedEquipmentPart")), 3);
  EXPECT_EQ(BehaviorAtPortOf(PlacePart(Root(), {.ports = {{}}})), 3);

  int behavior = -1;
  EXPECT_EQ(rules_->GetPortSpoolBehavior(Root(), &behavior), E_INVALIDARG);
  EXPECT_EQ(TakeTraces().back().condition, "NULL_var != spPort");
  EXPECT_EQ(behavior, -1);
  EXPECT_EQ(rules_->GetPortSpoolBehavior(QOTMake<OwnerlessPort>(), &behavior), S_OK);
  EXPECT_EQ(behavior, 3);
}

TEST_F(SpoolRulesTest, ARouteIsLookedUpByItsTypeAtTheStyleOfTheEnd) {
  const OccurrenceHandle pipe = AddRoute(Root(), {.points = {{0, 0, 0}, {500, 0, 0}, {900, 0, 0}}});
  const auto behaviorAt = [&](int index) {
    int behavior = -1;
    EXPECT_EQ(rules_->GetRouteEndSpoolBehavior(pipe, RoutePoint(pipe, index), &behavior), S_OK);
    return behavior;
  };
  SetAttributes(pipe, {{"V_EndStyle", Value::Text("Flanged")}});
  EXPECT_EQ(behaviorAt(2), 2);

  SetAttributes(PortOf(pipe, 2), {{"V_EndStyle", Value::Text("Threaded")}});
  EXPECT_EQ(behaviorAt(1), 2);
  EXPECT_EQ(behaviorAt(2), 3);
  EXPECT_EQ(behaviorAt(3), 1);

  // Styles that differ only in case are two styles, so a point between the ends has neither.
  SetAttributes(PortOf(pipe, 2), {{"V_EndStyle", Value::Text("FLANGED")}});
  EXPECT_EQ(behaviorAt(2), 3);

  // A port is not the point that the lookup expects: it is reported, and the lookup goes on.
  int behavior = -1;
  TakeTraces();
  EXPECT_EQ(rules_->GetRouteEndSpoolBehavior(pipe, PortOf(pipe, 1), &behavior), S_OK);
  EXPECT_EQ(behavior, 3);
  const std::vector<Trace> traces = TakeTraces();
  ASSERT_EQ(traces.size(), 1U);
  EXPECT_EQ(traces[0].condition, "NULL_var == spPort");

  const OccurrenceHandle hose = AddRoute(Root(), {.points = {{0, 0, 0}, {500, 0, 0}}, .flexible = true});
  SetAttributes(hose, {{"V_EndStyle", Value::Text("Flanged")}});
  EXPECT_EQ(rules_->GetRouteEndSpoolBehavior(hose, RoutePoint(hose, 1), &behavior), S_OK);
  EXPECT_EQ(behavior, 3);
}

TEST_F(SpoolRulesTest, OneForbiddingRuleKeepsASubTypeOutOfSpools) {
  struct Case {
    OccurrenceHandle object;
    HRESULT result;
    QOTBoolean allowed;
  };
  for (const Case& c :
       {Case{Part("Valve", ""), S_OK, 1}, Case{AddRoute(Root(), {}), S_OK, 0}, Case{Part("Gasket", ""), S_FALSE, 0},
        Case{Root(), E_FAIL, 0}, Case{nullptr, E_INVALIDARG, 0}}) {
    QOTBoolean allowed = 7;
    EXPECT_EQ(rules_->IsAllowedInSpool(c.object, allowed), c.result);
    EXPECT_EQ(allowed, c.allowed);
  }

  // A rule without a behaviour says nothing either way.
  QOTBoolean allowed = 7;
  EXPECT_EQ(Rules({{"Pump", "*", ""}})->IsAllowedInSpool(Part("Pump", ""), allowed), S_OK);
  EXPECT_EQ(allowed, 0);
  EXPECT_EQ(Rules({{"Pump", "*", ""}, {"Pump", "Welded", kBorder}})->IsAllowedInSpool(Part("Pump", ""), allowed), S_OK);
  EXPECT_EQ(allowed, 1);
  EXPECT_EQ(Rules({{"Pump", "Glued", kForbidden}, {"Pump", "*", kBorder}})->IsAllowedInSpool(Part("Pump", ""), allowed),
            S_OK);
  EXPECT_EQ(allowed, 0);
}

TEST_F(SpoolRulesTest, TellsWhetherTheDifferentSpecificationRuleIsUsed) {
  QOTBoolean hasRule = 0;
  EXPECT_EQ(rules_->HasDifferentSpecificationRule(hasRule), S_OK);
  EXPECT_EQ(hasRule, 1);
  EXPECT_EQ(Rules({{"Valve", "*", kInside}, {"Tee", "*", ""}})->HasDifferentSpecificationRule(hasRule), S_OK);
  EXPECT_EQ(hasRule, 0);
  // A behaviour matches whatever its case.
  EXPECT_EQ(
      Rules({{"Valve", "*", "inside spool with different SPECIFICATION"}})->HasDifferentSpecificationRule(hasRule),
      S_OK);
  EXPECT_EQ(hasRule, 1);
}

TEST_F(SpoolRulesTest, WhatIsMissingIsRefusedAndNothingIsWritten) {
  const OccurrenceHandle pipe = AddRoute(Root(), {.points = {{0, 0, 0}, {500, 0, 0}}});
  const OccurrenceHandle other = AddRoute(Root(), {.points = {{0, 0, 0}, {500, 0, 0}}});
  SetAttributes(PortOf(pipe, 2), {{"V_EndStyle", Value::Text("Welded")}});
  int behavior = -1;
  EXPECT_EQ(rules_->GetPortSpoolBehavior(PortOf(Part("Valve", "Flanged"), 1), nullptr), E_INVALIDARG);
  EXPECT_EQ(rules_->GetRouteEndSpoolBehavior(nullptr, RoutePoint(pipe, 1), &behavior), E_INVALIDARG);
  EXPECT_EQ(rules_->GetRouteEndSpoolBehavior(pipe, nullptr, &behavior), E_INVALIDARG);
  EXPECT_EQ(rules_->GetRouteEndSpoolBehavior(pipe, RoutePoint(pipe, 1), nullptr), E_INVALIDARG);
  EXPECT_EQ(behavior, -1);
  // The ends of another route are no ends of this one.
  EXPECT_EQ(rules_->GetRouteEndSpoolBehavior(pipe, RoutePoint(other, 2), &behavior), S_OK);
  EXPECT_EQ(behavior, 3);

  // Without the column of behaviours the table has no such rule, and the search for one fails.
  const QOTIOrzSpoolRuleTable_var withoutBehaviours =
      MakeTable({.columns = {"PartSubType", "EndStyle"}, .rows = {{"Valve", "*"}}});
  QOTBoolean hasRule = 7;
  EXPECT_EQ(withoutBehaviours->HasDifferentSpecificationRule(hasRule), E_INVALIDARG);
  EXPECT_EQ(hasRule, 0);
}

TEST_F(SpoolRulesTest, TheCheckNamesInexactRowsAndDuplicatesInOneError) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(Rules({{"Valve", "*", kInside}, {"Valve", "Welded", kBorder}, {"Tee", "*", kForbidden}})->CheckTable(),
            S_OK);
  EXPECT_FALSE(QOTError::QOTGetLastError());

  const auto diagnosisOf = [](const QOTIOrzSpoolRuleTable_var& rules) {
    EXPECT_EQ(rules->CheckTable(), E_FAIL);
    EXPECT_EQ(QOTError::QOTGetLastError()->GetMsgId(), "SpoolRuleCheckError");
    return QOTError::QOTGetLastError()->GetNLSDiagnostic().Utf8();
  };
  const std::string allowed =
      "The allowed behaviours are \"Inside the spool\", \"Forbidden in spool\", \"Border of spool\" and "
      "\"Inside spool with different specification\". Rows with another value: ";
  const std::string duplicates = "Some rows have the same part sub-type and end style.";
  EXPECT_EQ(diagnosisOf(rules_), allowed + "[1, 2]. " + duplicates);
  EXPECT_EQ(diagnosisOf(Rules({{"Valve", "*", kInside}, {"Tee", "*", ""}})), allowed + "[2]. ");
  EXPECT_EQ(diagnosisOf(Rules({{"Valve", "*", kInside}, {"Valve", "*", kBorder}})), allowed + "[]. " + duplicates);
  EXPECT_EQ(diagnosisOf(MakeTable({.columns = {"PartSubType", "EndStyle"}, .rows = {{"Valve", "*"}, {"Valve", "*"}}})),
            allowed + "[]. " + duplicates);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

using SpoolRulesInOwnProcess = SpoolRulesTest;

TEST_F(SpoolRulesInOwnProcess, TheCheckReportsOnTheConsole) {
  testing::internal::CaptureStdout();
  rules_->CheckTable();
  std::string report = testing::internal::GetCapturedStdout();
  std::erase(report, '\r');
  // Where the error was raised is the module's own affair; the report must name the same place.
  const QOTHandle<QOTError> error = QOTError::QOTGetLastError();
  ASSERT_TRUE(error);
  EXPECT_EQ(report,
            "===================ORZ ERROR (see QOTOrzServErrorMacro)===================\n SpoolRuleCheckError error in "
            "function QOTEOrzSpoolRuleTable::CheckTable at line " +
                std::to_string(error->GetSourceLine()) + " of file : \n " + error->GetSourceFile().ConvertToChar() +
                "\nError request : The spool rule table is not consistent.\n Error Diagnostic : The allowed "
                "behaviours are \"Inside the spool\", \"Forbidden in spool\", \"Border of spool\" and \"Inside spool "
                "with different specification\". Rows with another value: [1, 2]. Some rows have the same part "
                "sub-type and end style.\n Error Advice : Correct the table and check it again.\n");
}

}  // namespace
}  // namespace test
