/*
 * Builds the flexible curve of a hose and checks its shape, output attributes, warnings and
 * traces, from the standard curve over slack and span rules to failed builds, bend radii and
 * custom curves. Build adds a hose and updates it at once; Add leaves the update to UpdateCurve,
 * so that rules or a custom curve can be set in between. Warnings read as group, verdict and
 * severity, and tests that look at the verdicts of the ordinary checks set kReveal first.
 */
#include <algorithm>

#include <features/QOTIPVQFactory.h>
#include <knowledge/QOTILmvParmFactory.h>

#include "host/cable/Warnings.h"
#include "host/runtime/Errors.h"
#include "tests/flexible/Hoses.h"
#include "tests/support/FallibleFactory.h"

namespace test {
namespace {

class BuildTest : public HoseTest {
 protected:
  void FollowLine(const QOTMathPoint& from, const QOTMathPoint& to) {
    // The line is made in the container of hose_, so a hose has to be there before this is called.
    const QOTIPVQFactory_var shapes(ContainerOf(hose_));
    SetCustomCurve(hose_, shapes->CreateLinePointPoint(AddPoint(hose_, from), AddPoint(hose_, to)));
  }
};

TEST_F(BuildTest, TheStandardCurveMeetsItsPointsTangentsAndLength) {
  const ScopedVariable reveal(kReveal);
  // The plain curve is about 1480 long, so the first has to be drawn tighter.
  for (const double length : {1430.0, 1700.0, 5000.0}) {
    ASSERT_EQ(
        Build({.points = {{{0, 0, 0}, QOTMathK}, {{600, 300, 100}}, {{1200, 0, 0}, -QOTMathK}}, .length = length}),
        S_OK);
    EXPECT_NEAR(CentreLineOf(hose_)->Length(), length, 1e-5);
    // Locate gives the length along the curve at which the point lies; going back through PointAt
    // shows that the curve really passes there.
    EXPECT_TRUE(IsAt(Shape()->PointAt(Shape()->Locate({600, 300, 100})), {600, 300, 100}));
    EXPECT_TRUE(IsAt(Shape()->PointAt(length), {1200, 0, 0}, 1e-5));
    EXPECT_TRUE(PointsAlong(Shape()->TangentAt(0), QOTMathK));
    EXPECT_TRUE(PointsAlong(Shape()->TangentAt(length), -QOTMathK, 1e-4));
    // The order matters to other tests, which read the input points from the front, the bend
    // radius at [2] and the solver at the back.
    EXPECT_EQ(Warnings(), (TextList{"InputPoints/InputPointsOK/OK", "Length/LengthOK/OK", "BendRadius/BendRadiusOK/OK",
                                    "Material/MaterialNotTaken/OK", "SolverWarnings/Std_Succeeded/OK"}));
  }
  EXPECT_EQ(QOTIQuvBuildWarningsAccess_var(curve_)->ClearWarnings(), S_OK);
  EXPECT_TRUE(Warnings().empty());
}

TEST_F(BuildTest, SlackHangsDownAndFollowsThePoints) {
  ASSERT_EQ(Build({.slack = 10}), S_OK);
  EXPECT_LT(Middle().z, -100);
  MovePoint(PassingPoint(hose_, 2), {2000, 0, 0});
  Update(hose_);
  // Slack is a percentage on top of the distance: 2000 and 10 % give 2200, which the output
  // attribute below holds in metres as 2.2.
  EXPECT_NEAR(SweepOf(hose_)->Path().Length(), 2200, 1e-5);
  EXPECT_NEAR(Attribute(QOTKib::kOutputLength).Number(), 2.2, 1e-8);
  EXPECT_NEAR(Attribute(QOTKib::kOutputSlack).Number(), 10, 1e-6);
  EXPECT_TRUE(Warnings().empty());

  QOTSoftwareConfiguration_var configuration;
  // Starts as true so that the false checked below can only come from the call.
  bool toBeStored = true;
  QOTMfAlgoConfigServices::GetConfiguration(curve_, configuration, toBeStored);
  EXPECT_EQ(configuration->GetModifications(), QOTListValQOTUnicodeString{"QOTKibFlexCurveModif"});
  EXPECT_FALSE(toBeStored) << "the build stores the configuration it was made with";
}

TEST_F(BuildTest, ASpanMayHaveALengthOfItsOwn) {
  const ScopedVariable edition(kEdition);
  Add({.points = {{{0, 0, 0}}, {{100, 0, 0}}, {{600, 0, 0}}, {{1100, 0, 0}}, {{1600, 0, 0}}}, .length = 2000});
  // The spans are 100, 500, 500 and 500 long. The first stays straight and ends at 100; the second
  // gets 0.7 m and ends at 800; the third gets 20 % slack, 600, and ends at 1400. The last has no
  // rule and takes what is left of 2000, again 600.
  SetSpanRule(hose_, 1, "IgnoreSlack", 0);
  SetSpanRule(hose_, 2, "LocalLength", 0.7);
  SetSpanRule(hose_, 3, "LocalSlack", 20);
  ASSERT_EQ(UpdateCurve(), S_OK);
  for (const auto& [x, along] : {std::pair(100.0, 100.0), {600.0, 800.0}, {1100.0, 1400.0}, {1600.0, 2000.0}}) {
    EXPECT_NEAR(Shape()->Locate({x, 0, 0}), along, 1e-4);
  }
}

TEST_F(BuildTest, AFailedBuildStaysAFailureAndKeepsTheLastResult) {
  const ScopedVariable reveal(kReveal);
  const ScopedVariable edition(kEdition);
  const std::pair<FlexSettings, const char*> cases[] = {
      {{}, "SolverWarnings/Std_Failed/P1"},
      {{.algorithm = kSolver, .version = 2149}, "SolverWarnings/KRD_Std_Failed/P1"},
      {{.algorithm = kSolver}, "SolverWarnings/TurboKRD_Std_Failed/P1"},
  };
  for (const auto& [settings, verdict] : cases) {
    TheFlexReport() = {};
    ASSERT_EQ(Build({.length = 1200, .settings = settings}), S_OK);
    EXPECT_EQ(TheFlexReport().applicationTellsOfFailures, settings.algorithm == kSolver);
    // In metres: 900 cannot span the 1000 between the end points. The update fails, yet the shape
    // from the build with 1200 stays in place.
    Attribute(QOTKib::kLength).SetRealValue(0.9);
    EXPECT_EQ(UpdateCurve(), E_FAIL);
    EXPECT_NEAR(Shape()->Length(), 1200, 1);
    EXPECT_EQ(Warnings().back(), verdict);
    EXPECT_EQ(std::ranges::count(Warnings(), "Length/ComputedLengthNotEqual/P1"), 1);
    EXPECT_EQ(Attribute(QOTKib::kBendRadiusCheck).Number(), 101);
    // A second build fails again; the result kept from before does not make it pass.
    EXPECT_EQ(QOTIBuild_var(curve_)->Build(), E_FAIL);
  }
}

TEST_F(BuildTest, BadPointsEndInAFailureOrAWarning) {
  const ScopedVariable reveal(kReveal);
  const FlexSettings solver{.algorithm = kSolver};
  EXPECT_EQ(Build({.points = {{{5, 0, 0}}, {{5, 0, 0}}}, .length = 100, .settings = solver}), E_FAIL);
  EXPECT_EQ(Warnings().front(), "InputPoints/EqualPoints/P1");
  EXPECT_EQ(Build({.points = {{{5, 0, 0}}, {{5, 0, 1e-6}}}, .length = 100, .settings = solver}), E_FAIL);
  EXPECT_EQ(Warnings().front(), "InputPoints/InputPointsOK/OK");
  // Two neighbours coincide here and the input still counts as OK, while the closed loop below is
  // reported as EqualPoints: the verdict goes by the first and the last point.
  EXPECT_EQ(Build({.points = {{{0, 0, 0}}, {{5, 0, 0}}, {{5, 0, 0}}}, .settings = solver}), E_FAIL);
  EXPECT_EQ(Warnings().front(), "InputPoints/InputPointsOK/OK");
  EXPECT_EQ(Build({.points = {{{0, 0, 0}}, {{NAN, 0, 0}}}, .settings = solver}), E_FAIL);
  EXPECT_EQ(Build({.points = {{{0, 0, 0}}, {{1e300, 0, 0}}}, .settings = solver}), E_FAIL);

  // A closed loop is warned of, and solved all the same.
  ASSERT_EQ(Build({.points = {{{0, 0, 0}, QOTMathJ}, {{600, 0, 0}}, {{0, 0, 0}, QOTMathJ}},
                   .length = 2000,
                   .settings = solver}),
            S_OK);
  EXPECT_EQ(Warnings().front(), "InputPoints/EqualPoints/P1");
  EXPECT_EQ(Warnings().back(), "SolverWarnings/TurboKRD_Succeeded/OK");
  EXPECT_NEAR(Shape()->Length(), 2000, 1);

  // One that crosses itself at a passing point cannot be measured for the solver, and keeps its length.
  ASSERT_EQ(
      Build({.points = {{{0, 0, 0}}, {{500, 0, 0}}, {{900, 300, 0}}, {{500, 500, 0}}, {{500, 0, 0}}, {{500, -500, 0}}},
             .length = 2800,
             .settings = solver}),
      S_OK);
  // Points 2 and 5 are both at (500, 0, 0). The solver's verdict is a failure, but unlike in the
  // cases above the build itself returns S_OK.
  EXPECT_EQ(Warnings().back(), "SolverWarnings/TurboKRD_Failed/P1");
  EXPECT_NEAR(Shape()->Length(), 2800, 1e-4);
}

TEST_F(BuildTest, OnePointRaisesTheUpdateError) {
  Add({.name = "Feed", .points = {{{0, 0, 0}}}});
  // Called directly, the build throws; through UpdateCurve the same error becomes E_FAIL. Either
  // way it stays on the curve as its update error until an update succeeds.
  EXPECT_THROW(QOTIBuild_var(curve_)->Build(), QOTRaisedError);
  const QOTIUpdateError_var updateError(curve_);
  EXPECT_EQ(updateError->GetUpdateError()->GetNLSDiagnostic(), "Feed needs at least two passing points.");
  EXPECT_EQ(UpdateCurve(), E_FAIL);

  As<FlexCurve>(curve_)->Append(*As<Feature>(AddPoint(hose_, {100, 0, 0})));
  EXPECT_EQ(UpdateCurve(), S_OK);
  EXPECT_FALSE(updateError->GetUpdateError());
}

TEST_F(BuildTest, BothBendRadiusChecksAgree) {
  const ScopedVariable reveal(kReveal);
  const ScopedVariable edition(kEdition);
  // The parabola that sags 250 over 1000 has this length, and a radius of 500 at its vertex.
  const double length = 500 * (std::sqrt(2.0) + std::asinh(1.0));
  const auto message = [&](const HoseSpec& spec) {
    TheFlexReport() = {};
    EXPECT_EQ(Build(spec), S_OK);
    return TheFlexReport().messages[{"Hose", 0}];
  };
  EXPECT_EQ(message({.length = length, .minBendRadius = 490}), "");
  EXPECT_EQ(Warnings()[2], "BendRadius/BendRadiusOK/OK");
  EXPECT_TRUE(message({.length = length, .minBendRadius = 510}).ends_with("change the length."));
  EXPECT_EQ(Warnings()[2], "BendRadius/ComputedBRSmaller/P1");
  EXPECT_TRUE(message({.slack = 15, .minBendRadius = 750}).ends_with("is below 0.75: change the slack."));
  EXPECT_EQ(message({.minBendRadius = 750}), "");

  // Without the lengths that it shows, there is no message, and the build has failed.
  for (const auto& [failing, condition] : {std::pair(1, "!hLmvComputedBendRadius"), {2, "!hLmvStoredBendRadius"}}) {
    Add({.length = length, .minBendRadius = 510});
    TheFlexReport() = {};
    TakeTraces();
    // Made after Add, so that the hose itself is complete and only the update meets the failure.
    // The first parameter to fail is the computed radius, the second the stored one.
    const FailingParameters unmade(failing);
    EXPECT_EQ(UpdateCurve(), E_FAIL);
    EXPECT_TRUE(TheFlexReport().messages.empty());
    EXPECT_EQ(TakeTraces().back().condition, condition);
  }

  const ScopedVariable replay("MinBendRadiusWarning", 0, ScopedVariable::kVersionSwitch);
  EXPECT_EQ(message({.length = length, .minBendRadius = 510}), "");
}

TEST_F(BuildTest, ACustomCurveIsCopiedAndMeasured) {
  Add({.settings = {.algorithm = kSolver}});
  FollowLine({0, 0, 0}, {300, 400, 0});
  ASSERT_EQ(UpdateCurve(), S_OK);
  EXPECT_TRUE(IsAt(Middle(), {150, 200, 0}));
  EXPECT_NEAR(Attribute(QOTKib::kOutputLength).Number(), 0.5, 1e-12);
  EXPECT_EQ(Warnings(), TextList{"SolverWarnings/ExternalCurve_Succeeded/OK"});

  const ScopedVariable reveal(kReveal);
  // The hose runs from 0 to 1000. Being 0.009 off passes and 0.02 does not, and the line may run
  // backwards. The verdict names the line's own extremity: in {5, 0} the 0 meets an end of the
  // hose and the line's start at 5 meets none. A misplaced end is only a warning, so the update
  // still succeeds.
  const std::tuple<double, double, const char*> cases[] = {
      {0.009, 1000, "InputPointsOK/OK"},
      {1000, 0, "InputPointsOK/OK"},
      {0, 1000.02, "IncorrectPositionOfEndExtremity/P1"},
      {5, 1000, "IncorrectPositionOfStartExtremity/P1"},
      {5, 0, "IncorrectPositionOfStartExtremity/P1"},
      {5, 995, "IncorrectPositionOfBothExtremity/P1"},
  };
  for (const auto& [from, to, expected] : cases) {
    FollowLine({from, 0, 0}, {to, 0, 0});
    ASSERT_EQ(UpdateCurve(), S_OK);
    EXPECT_EQ(Warnings(), (TextList{"SolverWarnings/ExternalCurve_Succeeded/OK", std::string("InputPoints/") + expected,
                                    "BendRadius/BendRadiusOK/OK", "Material/MaterialNotTaken/OK",
                                    "SolverWarnings/Std_Succeeded/OK"}));
  }
}

TEST_F(BuildTest, ACustomCurveThatBendsAsTightlyAsAllowedIsInOrder) {
  const ScopedVariable reveal(kReveal);
  // hose_ is set inside the call because the factory needs its container; curve_ then has to be
  // set by hand, as Add is not used.
  const QOTIPVQFactory_var shapes(ContainerOf(hose_ = AddHose(Root(), {.points = {{{0, 0, 0}}, {{1000, 0, 0}}}})));
  curve_ = FlexCurveOf(hose_);
  const QOTILmvParm_var radius = QOTLmvGlobalFunctions::GetVolatileFactory()->CreateReal("Radius", 250);
  SetCustomCurve(hose_, shapes->CreatePolyline(
                            {AddPoint(hose_, {0, 0, 0}), AddPoint(hose_, {500, 500, 0}), AddPoint(hose_, {1000, 0, 0})},
                            {nullptr, radius, nullptr}));
  // The corner is rounded with 250, which is 0.25 m: a limit equal to the radius passes, and 0.1
  // mm more does not.
  for (const auto& [allowed, verdict] :
       {std::pair(0.25, "BendRadius/BendRadiusOK/OK"), std::pair(0.2501, "BendRadius/ComputedBRSmaller/P1")}) {
    Attribute(QOTKib::kMinBendRadius).SetRealValue(allowed);
    ASSERT_EQ(UpdateCurve(), S_OK);
    EXPECT_EQ(Warnings()[2], verdict) << allowed;
  }
}

TEST_F(BuildTest, ACustomCurveWithoutABodyIsTraced) {
  Add({});
  FollowLine({5, 0, 0}, {5, 0, 0});
  TakeTraces();
  // A line between two equal points has no body. The curve is taken over before its length is
  // measured, so the solver's verdict is still a success and the failure shows only in the result
  // and the trace.
  EXPECT_EQ(QOTIBuild_var(curve_)->Build(), E_FAIL);
  const std::vector<Trace> traces = TakeTraces();
  ASSERT_EQ(traces.size(), 1U);
  EXPECT_EQ(traces[0].condition, "!qiCustoBody");
  EXPECT_EQ(traces[0].operation, "QOTERvxFlexCurveBuild::m_SetOutputLengthFromCustoCurve");
  EXPECT_EQ(Warnings(), TextList{"SolverWarnings/ExternalCurve_Succeeded/OK"});
}

}  // namespace
}  // namespace test
