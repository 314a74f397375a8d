#include <algorithm>
#include <sstream>

#include <features/QOTIPVQFactory.h>
#include <runtime/QOTError.h>
#include <runtime/QOTObject.h>

#include "flexible/CableSolve.h"
#include "host/authoring/Parts.h"
#include "host/cable/Detour.h"
#include "host/cable/SimulationDomain.h"
#include "host/features/Container.h"
#include "host/features/FeatureAttributes.h"
#include "host/features/Lines.h"
#include "tests/flexible/Hoses.h"
#include "tests/support/FaultSweep.h"

namespace test {
namespace {

using SolveTest = HoseTest;

TEST_F(SolveTest, AnUpdateHangsAThreadAsACatenaryInEveryVersion) {
  const ScopedVariable reveal(kReveal);
  for (const short version : {2089, 2090, 2140, 2150}) {
    ASSERT_EQ(Build({.slack = 20,
                     .diameter = 0.05,
                     .wallThickness = 0.025,
                     .settings = {.algorithm = kSolver, .version = version, .refinement = 5}}),
              S_OK);
    EXPECT_TRUE(IsAt(Middle(), {500, 0, -292.34}, 0.1)) << version;
    EXPECT_NEAR(Attribute(QOTKib::kOutputLength).Millimetres(), Shape()->Length(), 1e-6);
    EXPECT_NEAR(Shape()->Length(), 1200, 0.05);
    EXPECT_EQ(Warnings()[1], version < 2150 ? "Material/MaterialNotTaken/OK" : "Material/No_Material/P2");
    EXPECT_EQ(Warnings().back(),
              version < 2150 ? "SolverWarnings/KRD_Succeeded/OK" : "SolverWarnings/TurboKRD_Succeeded/OK");
    // Only the older rules print the boundary data of each point.
    EXPECT_EQ(console_.find("ipInitialCoordinatesList") != std::string::npos, version < 2090) << version;
  }
  EXPECT_EQ(console_, "\nFinal RelaxedDOFList: 000111 000111 ");
}

TEST_F(SolveTest, TheAppliedMaterialAndTheTemperatureShapeTheCable) {
  MaterialLibrary library;
  Material& weightless = library.Add("Weightless");
  AddSimulationDomain(weightless, {2e9, 0.3, 0.0, 1e-3});
  // 100 degrees take it to 1000.
  Add({.points = {{{0, 0, 0}}, {{800, 0, 0}}},
       .length = 1000 / 1.1,
       .diameter = 2,
       .wallThickness = 1,
       .settings = {.algorithm = kSolver, .temperature = 373}});
  ApplyMaterial(hose_, weightless);
  ASSERT_EQ(UpdateCurve(), S_OK);
  EXPECT_NEAR(std::hypot(Middle().y, Middle().z), 266.32, 0.1);
  EXPECT_EQ(Warnings(), TextList{"Material/MaterialOK/OK"});
  // The cable is as long as it was asked to be; the heat, not the build, lengthened it.
  EXPECT_NEAR(Attribute(QOTKib::kOutputLength).Millimetres(), 1000 / 1.1, 1e-5);
  EXPECT_NEAR(Shape()->Length(), 1000, 0.05);
}

TEST_F(SolveTest, AHeavyHoseThatIsStiffEnoughToMatterHangsAsAHeavyElastica) {
  MaterialLibrary library;
  Material& rubber = library.Add("Rubber");
  AddSimulationDomain(rubber, {5e7, 0.48, 1150, 0});
  Add({.length = 1100, .settings = {.algorithm = kSolver}});
  ApplyMaterial(hose_, rubber);
  ASSERT_EQ(UpdateCurve(), S_OK);
  // The tube of 20 by 14 mm weighs w = 1150 x 9.81 x 51 pi mm² = 1.8075 N/m and has EI = 50 MPa x 7599 pi / 4 mm⁴ =
  // 0.29841 N m², so w L³ / EI = 8.06. Pinned ends take no moment; by symmetry the middle is level and carries no
  // shear. Shooting from an end on the two unknowns, the slope there and the horizontal force, until the middle is
  // level and 500 mm along gives a slope of -0.6122, a push of 1.362 N and a sag of 204.76. The catenary sags 200.30.
  EXPECT_NEAR(Middle().z, -204.76, 0.005 * 204.76);
  EXPECT_NEAR(Middle().x, 500, 0.5);
  EXPECT_NEAR(Shape()->Length(), 1100, 0.5);
}

TEST_F(SolveTest, AnArchTooHeavyToStandSnapsThroughInTheIncrementsOfTheLoad) {
  // Clamped rising 0.3 at both ends, the standard curve arches up. With E = 10 MPa and 2000 kg/m³, w L³ / EI = 61:
  // too heavy to stand, it hangs, less deep than a chain would (139.3 mm). One increment of load with its fifteen
  // Newton steps cannot take it there (RodTest), the plan of the solve can. The hang is its only rest, so the case
  // depends on the increments only through the iteration limit that the module sends: a solver that took unlimited
  // Newton steps in one increment would reach the same hang. Three times as stiff, it stands.
  const ScopedVariable reveal(kReveal);
  const std::vector<HosePoint> points{{{0, 0, 0}, Normalized({1, 0, 0.3})}, {{1000, 0, 0}, Normalized({1, 0, -0.3})}};
  ASSERT_EQ(Build({.points = points, .length = 1050}), S_OK);
  EXPECT_GT(Middle().z, 140);
  MaterialLibrary library;
  for (const auto& [modulus, hangs] : {std::pair(1e7, true), {3e7, false}}) {
    Material& rubber = library.Add("Rubber");
    AddSimulationDomain(rubber, {modulus, 0.45, 2000, 0});
    Add({.points = points, .length = 1050, .settings = {.algorithm = kSolver}});
    ApplyMaterial(hose_, rubber);
    ASSERT_EQ(UpdateCurve(), S_OK);
    EXPECT_EQ(Warnings().back(), "SolverWarnings/TurboKRD_Succeeded/OK");
    EXPECT_EQ(std::ranges::count(Warnings(), "Material/MaterialOK/OK"), 1) << "A retry would have asked again.";
    if (hangs) {
      EXPECT_TRUE(Middle().z < 0 && Middle().z > -139.3) << Middle();
    } else {
      EXPECT_GT(Middle().z, 140) << modulus;
    }
  }
}

TEST_F(SolveTest, DirectionsAndSupportsClampTheCable) {
  for (const short version : {2150, 2089}) {
    Add({.points = {{{0, 0, 0}, QOTMathJ}, {{700, 0, -100}}, {{1400, 0, 0}}},
         .slack = 15,
         .settings = {.algorithm = kSolver, .version = version}});
    const QOTISpecObject_var pipe = QOTIPVQFactory_var(ContainerOf(hose_))
                                        ->CreateLinePointPoint(AddPoint(hose_, {1400, 0, 500}), PassingPoint(hose_, 3));
    As<FlexCurve>(curve_)->SetTangent(3, As<Feature>(pipe), kInvertedOrientation);
    ASSERT_EQ(UpdateCurve(), S_OK);
    EXPECT_TRUE(PointsAlong(Shape()->TangentAt(0), QOTMathJ));
    EXPECT_TRUE(PointsAlong(Shape()->TangentAt(Shape()->Length()), QOTMathK));
    EXPECT_TRUE(IsAt(Shape()->PointAt(Shape()->Locate({700, 0, -100})), {700, 0, -100}));
    EXPECT_NE(console_.find("\nFinal RelaxedDOFList: 000000 000111 000100 "), std::string::npos);
    EXPECT_EQ(Warnings().size(), 1U) << "A retry would have asked for the material again.";
  }
  // Each of the three points prints its six lines. At the first, the outward direction is reversed into the cable.
  for (const char* label : {"Coordinates", "TangentVectors", "AuxiliaryVectors"}) {
    for (const char* stage : {"\nipInitial", "\nipFinal"}) {
      const std::string line = stage + std::string(label) + "List: ";
      int count = 0;
      for (std::size_t at = console_.find(line); at != std::string::npos; at = console_.find(line, at + 1)) ++count;
      EXPECT_EQ(count, 3) << line;
    }
  }
  EXPECT_NE(console_.find("\nipInitialTangentVectorsList: 0.00000E+00 \"  \" 1.00000E+00 \"  \" 0.00000E+00\n"
                          "\nipFinalTangentVectorsList: 0.00000E+00 \"  \" 1.00000E+00 \"  \" 0.00000E+00\n"),
            std::string::npos);
  EXPECT_NE(console_.find("\nipInitialCoordinatesList: 7.00000E-01 \"  \" 0.00000E+00 \"  \" -1.00000E-01\n"
                          "\nipFinalCoordinatesList: 7.00000E-01 \"  \" 0.00000E+00 \"  \" -1.00000E-01\n"),
            std::string::npos);
  EXPECT_NE(console_.find("\nInit RelaxedDOFList: 000000 000111 000100 "), std::string::npos);
}

TEST_F(SolveTest, AClampedPointWithoutATangentOfItsOwnTakesThatOfAHangingCable) {
  const ScopedVariable reveal(kReveal);
  // With four points of which only the second has a direction, the last is the one that is held whole.
  Add({.points = {{{0, 0, 0}}, {{300, 0, 0}, QOTMathI}, {{600, 0, 0}}, {{1000, 0, 0}}},
       .slack = 10,
       .settings = {.algorithm = kSolver}});
  ASSERT_EQ(UpdateCurve(), S_OK);
  EXPECT_TRUE(console_.ends_with("\nFinal RelaxedDOFList: 000111 000100 000111 000000 ")) << console_;
  EXPECT_TRUE(PointsAlong(Shape()->TangentAt(Shape()->Length()), -QOTMathK)) << Shape()->TangentAt(Shape()->Length());

  // A point that lies too close after a span without slack is held as if it hung, whatever its direction. The span
  // between the two has no slack, and so is one element that runs straight down between two downward clamps: the
  // direction of the point, 22 degrees off, counts only through the length of the span along the standard curve,
  // which the straight element must take up between points 10 mm apart. Level, it makes the span about 11 mm long, a
  // squeeze of 9 %: past the 2 % that a rest may need, so no solve is found and the standard curve stays.
  for (const auto& [direction, solved] : {std::pair(Normalized({0.4, 0, -1}), true), {QOTMathI, false}}) {
    Add({.points = {{{0, 0, 0}}, {{500, 0, 0}}, {{500, 0, -10}, direction}, {{1000, 0, 0}}},
         .slack = 10,
         .diameter = 0.05,
         .wallThickness = 0.025,
         .settings = {.algorithm = kSolver}});
    SetSpanRule(hose_, 2, "LocalSlack", -1);
    ASSERT_EQ(UpdateCurve(), S_OK);
    EXPECT_NE(console_.find("\nFinal RelaxedDOFList: 000111 000100 000000 000111 "), std::string::npos) << console_;
    EXPECT_EQ(Warnings().back(), solved ? "SolverWarnings/TurboKRD_Succeeded/OK" : "SolverWarnings/TurboKRD_Failed/P1");
    const QOTMathVector there = Shape()->TangentAt(Shape()->Locate({500, 0, -10}));
    EXPECT_GT(Dot(there, solved ? -QOTMathK : QOTMathI), 0.95) << there;
  }
}

TEST_F(SolveTest, EachSpanIsSolvedInTheElementsThatItWasGiven) {
  // A taut cable of 1000 mm with spans of 500, 300 and 200: at level 3 the newer rule asks for 40 elements in all,
  // 20, 12 and 8; the older for 3 x (l + 0.1) / 20 each, 75, 45 and 30. The passing points are nodes.
  const std::vector<HosePoint> points{{{0, 0, 0}}, {{500, 0, 0}}, {{800, 0, 0}}, {{1000, 0, 0}}};
  for (const auto& [version, second, third, last] :
       {std::tuple<short, int, int, int>(2150, 20, 32, 40), {2089, 75, 120, 150}}) {
    ASSERT_EQ(Build({.points = points, .length = 1000, .settings = {.algorithm = kSolver, .version = version}}), S_OK);
    const Points nodes = SolvedNodes();
    ASSERT_EQ(std::ssize(nodes), last + 1) << version;
    EXPECT_TRUE(IsAt(nodes[second], {500, 0, 0}, 1e-3));
    EXPECT_TRUE(IsAt(nodes[third], {800, 0, 0}, 1e-3));
  }

  // A span without slack that ends less than 20 mm on is one element.
  Add({.points = {{{0, 0, 0}}, {{500, 0, 0}}, {{500, 0, -10}}, {{1000, 0, 0}}},
       .slack = 10,
       .settings = {.algorithm = kSolver}});
  SetSpanRule(hose_, 2, "LocalSlack", -1);
  ASSERT_EQ(UpdateCurve(), S_OK);
  const Points nodes = SolvedNodes();
  const auto rigid = std::ranges::find_if(nodes, [](const QOTMathPoint& node) { return IsAt(node, {500, 0, 0}); });
  ASSERT_NE(rigid, nodes.end());
  EXPECT_TRUE(IsAt(*std::next(rigid), {500, 0, -10}));
}

TEST_F(SolveTest, ASolveClearsTheCheckOfTheStandardCurveWhereWarningsAreRevealed) {
  ASSERT_EQ(Build({.length = 1200, .settings = {.algorithm = kSolver}}), S_OK);
  // Shorter than the way between its ends, the standard curve fails, notes why, and leaves the last one in place.
  Attribute(QOTKib::kLength).SetRealValue(0.9);
  EXPECT_EQ(UpdateCurve(), E_FAIL);
  ASSERT_EQ(Attribute(QOTKib::kBendRadiusCheck).Number(), kLengthNotMet);

  const QOTIRvxKORDABuild_var solve(curve_);
  testing::internal::CaptureStdout();
  EXPECT_EQ(solve->BuildFlexCurve(), S_OK);
  EXPECT_EQ(Attribute(QOTKib::kBendRadiusCheck).Number(), kLengthNotMet);
  const ScopedVariable reveal(kReveal);
  EXPECT_EQ(solve->BuildFlexCurve(), S_OK);
  EXPECT_EQ(Attribute(QOTKib::kBendRadiusCheck).Number(), kNoAlgoError);
  testing::internal::GetCapturedStdout();
}

TEST_F(SolveTest, InAnOldCurveTheTorsionFlagHoldsTheTwist) {
  Add({.points = {{{0, 0, 0}, QOTMathI}, {{500, 0, 0}, QOTMathI}, {{1000, 0, 0}, QOTMathI}},
       .slack = 5,
       .settings = {.algorithm = kSolver, .version = 2089}});
  AttributesOf(*As<Feature>(PassingPoint(hose_, 3))).Define("KibTorsionFlag", Value::Integer(1));
  ASSERT_EQ(UpdateCurve(), S_OK);
  EXPECT_TRUE(
      console_.ends_with("\nInit RelaxedDOFList: 000000 000000 000000 \nFinal RelaxedDOFList: 000000 000100 000000 "));

  // A flag without a value raises the error of a null handle, which the solve and the build let through.
  AttributesOf(*As<Feature>(PassingPoint(hose_, 2))).Define("KibTorsionFlag", Value::Unset(Value::kInteger));
  testing::internal::CaptureStdout();
  EXPECT_THROW(QOTIBuild_var(curve_)->Build(), QOTRaisedError);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(QOTError::QOTGetLastError()->GetMsgId(), "NullHandle");
}

TEST_F(SolveTest, InAnOldCurveAPlaneThatHoldsTheTwistTurnsTheSection) {
  Add({.slack = 5, .settings = {.algorithm = kSolver, .version = 2089}});
  const QOTIPVQFactory_var shapes(ContainerOf(hose_));
  Feature& plane = *As<Feature>(shapes->CreatePlaneFromPointAndVectors({}, {0, 0.6, 0.8}, {0, -0.8, 0.6}));
  As<FlexCurve>(curve_)->SetTangent(2, &plane.GetContainer()->Create<Direction>(&plane), kSameOrientation);
  const auto isTurned = [&] {
    EXPECT_EQ(UpdateCurve(), S_OK);
    return console_.find("ipFinalAuxiliaryVectorsList: 0.00000E+00 \"  \" 6.00000E-01 \"  \" 8.00000E-01") !=
           std::string::npos;
  };
  EXPECT_FALSE(isTurned());
  AttributesOf(*As<Feature>(PassingPoint(hose_, 2))).Define("KibTorsionFlag", Value::Integer(1));
  As<Node>(curve_)->MarkDirty();
  EXPECT_TRUE(isTurned());
}

TEST_F(SolveTest, AFailedSolveLeavesTheStandardCurve) {
  ASSERT_EQ(Build({.length = 1200}), S_OK);
  const QOTMathPoint standard = Middle();
  ASSERT_EQ(Build({.length = 1200, .wallThickness = 0, .settings = {.algorithm = kSolver}}), S_OK);
  EXPECT_TRUE(IsAt(Middle(), standard));
  EXPECT_EQ(console_.find("NO solution"), std::string::npos);
  EXPECT_EQ(QOTIRvxKORDABuild_var(curve_)->BuildFlexCurve(), S_OK);

  const ScopedVariable reveal(kReveal);
  const ScopedEnvironment display("DisplayKORDASolverData");
  // Where there is no cable to solve, no solve has failed.
  Add({.points = {{{0, 0, 0}}}, .settings = {.algorithm = kSolver}});
  testing::internal::CaptureStdout();
  EXPECT_EQ(QOTIRvxKORDABuild_var(curve_)->BuildFlexCurve(), S_OK);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

  for (const short version : {2149, 2150}) {
    ASSERT_EQ(Build({.length = 1200,
                     .diameter = 0,
                     .wallThickness = 0,
                     .settings = {.algorithm = kSolver, .version = version}}),
              S_OK);
    EXPECT_TRUE(console_.ends_with("KORDA Solver found NO solution! \n"));
    EXPECT_EQ(Warnings().back(), version < 2150 ? "SolverWarnings/KRD_Failed/P1" : "SolverWarnings/TurboKRD_Failed/P1");
  }
}

TEST_F(SolveTest, TheCableKeepsClearOfObstacles) {
  // All out of the line between the ends, and one below it, in the way of the hanging cable.
  const Box beam{{500, -2000, -800}, {700, 2000, 100}};
  const Box post{{3000, -10, -10}, {3100, 10, 10}};
  const Box pillar{{-3100, -10, -10}, {-3000, 10, 10}};
  const std::vector<HosePoint> points{{{100, 0, 0}}, {{1100, 0, 0}}};
  const HoseSpec spec{.points = points,
                      .length = 1300,
                      .settings = {.algorithm = kSolver, .obstacles = {post, beam, pillar}, .clearance = 5}};
  const auto gap = [&] {
    const Ref<Curve> shape = Shape();
    double least = Box::kFar;
    for (int along = 0; along < shape->Length(); ++along)
      least = std::min(least, OffsetFrom(beam, shape->PointAt(along)).Norm());
    return least;
  };
  const auto pointData = [&] { return QOTIFluKRDObstacles_var(curve_)->GetPointTypes(); };
  ASSERT_EQ(Build(spec), S_OK);
  EXPECT_EQ(gap(), 0);

  const ScopedVariable obstacles("LA_HDV_FlexRouteObstacle");
  ASSERT_EQ(Build({.points = points, .length = 1300, .settings = {.algorithm = kSolver}}), S_OK);
  EXPECT_TRUE(console_.starts_with("Testing if obstacles\nNo obstacles defined\n"));
  ASSERT_EQ(Build(spec), S_OK);
  EXPECT_TRUE(console_.starts_with("Testing if obstacles\nObstacles defined\n"));
  EXPECT_GE(gap(), 15);
  EXPECT_NEAR(Shape()->Length(), 1300, 1);
  EXPECT_TRUE(IsAt(Shape()->PointAt(0), {100, 0, 0}, 1e-3));
  EXPECT_TRUE(pointData());

  // A straight way between the ends needs no path, and the provider is not given the points.
  ASSERT_EQ(Build({.points = points, .length = 1300, .settings = {.algorithm = kSolver, .obstacles = {post}}}), S_OK);
  EXPECT_TRUE(console_.starts_with("Testing if obstacles\nObstacles defined\n"));
  EXPECT_FALSE(pointData());
  EXPECT_LT(Middle().z, -300);

  // What the provider kept of the last build does not hold the end back.
  ASSERT_EQ(Build(spec), S_OK);
  MovePoint(PassingPoint(hose_, 2), {1200, 0, 50});
  ASSERT_EQ(UpdateCurve(), S_OK);
  EXPECT_TRUE(IsAt(Shape()->PointAt(2000), {1200, 0, 50}));
  EXPECT_GE(gap(), 15);
}

TEST_F(SolveTest, ARetryLetsOutATenthMoreSoThatTheCableGoesAroundAWall) {
  const ScopedVariable reveal(kReveal);
  const ScopedVariable obstacles("LA_HDV_FlexRouteObstacle");
  const auto build = [&](double height) {
    const Box wall{{400, -2000, -height}, {600, 2000, height}};
    return Build({.length = 1010,
                  .diameter = 0.05,
                  .wallThickness = 0.025,
                  .settings = {.algorithm = kSolver, .obstacles = {wall}, .clearance = 5}});
  };
  const auto gapTo = [&](double height) {
    double least = Box::kFar;
    for (int along = 0; along < Shape()->Length(); ++along)
      least = std::min(least, OffsetFrom({{400, -2000, -height}, {600, 2000, height}}, Shape()->PointAt(along)).Norm());
    return least;
  };

  // A wall high above the cable is no reason to let out more: the cable keeps the length asked for, and the few
  // hundredths of a millimetre by which the curve through its nodes falls short of it are no other length.
  ASSERT_EQ(Build({.length = 1010,
                   .diameter = 0.05,
                   .wallThickness = 0.025,
                   .settings = {.algorithm = kSolver, .obstacles = {{{400, -2000, 500}, {600, 2000, 600}}}}}),
            S_OK);
  EXPECT_EQ(Warnings().back(), "SolverWarnings/TurboKRD_Succeeded/OK");
  EXPECT_NEAR(Shape()->Length(), 1010, 0.05);
  EXPECT_NEAR(Attribute(QOTKib::kOutputLength).Millimetres(), 1010, 1e-6);
  EXPECT_EQ(std::ranges::count(Warnings(), "Length/LengthOK/OK"), 1);

  // The way around a wall 300 mm high is about 1062 mm long: too long for the cable, not for a tenth more of it. The
  // cable is then as long as the curve that was built, which is not the length asked for.
  ASSERT_EQ(build(150), S_OK);
  EXPECT_EQ(Warnings().back(), "SolverWarnings/TurboKRD_Succeeded/OK");
  EXPECT_NEAR(Shape()->Length(), 1111, 0.5);
  EXPECT_NEAR(Attribute(QOTKib::kOutputLength).Millimetres(), Shape()->Length(), 1e-6);
  EXPECT_EQ(std::ranges::count(Warnings(), "Length/ComputedLengthNotEqual/P1"), 1);
  EXPECT_GE(gapTo(150), 5);

  // Around one 500 mm high it is about 1149 mm, so no retry that keeps the contact can solve it. The last lets the
  // cable, a tenth longer, hang through the wall, which solves nothing: the standard curve stays.
  ASSERT_EQ(build(250), S_OK);
  EXPECT_EQ(Warnings().back(), "SolverWarnings/TurboKRD_Failed/P1");
  EXPECT_NEAR(Shape()->Length(), 1010, 0.5);
  EXPECT_EQ(std::ranges::count(Warnings(), "Length/LengthOK/OK"), 1);
}

TEST_F(SolveTest, NoFaultLeavesTheCurveWithoutAResultOrClaimsASolve) {
  const ScopedVariable reveal(kReveal);
  const HoseSpec spec{.length = 1200, .settings = {.algorithm = kSolver, .refinement = 1}};
  ASSERT_EQ(Build({.length = 1200}), S_OK);
  const QOTMathPoint standard = Middle();
  ASSERT_EQ(Build(spec), S_OK);
  const QOTMathPoint solved = Middle();
  ASSERT_FALSE(IsAt(solved, standard, 1));
  SweepFaults([&](const Attempt& attempt) {
    ASSERT_EQ(Build({.length = 1100, .settings = spec.settings}), S_OK);
    Attribute(QOTKib::kLength).SetRealValue(1.2);
    // A failed update keeps the last result, whatever the solver did.
    const bool updated = SUCCEEDED(attempt([&] { return UpdateCurve(); }));
    EXPECT_NEAR(Shape()->Length(), updated ? 1200 : 1100, 1);
    if (!updated) return;
    // A curve whose version cannot be read is solved by the oldest rules, which differ by less than this.
    constexpr double kOldRules = 0.1;
    const TextList warnings = Warnings();
    const std::string verdict = warnings.empty() ? "" : warnings.back();
    if (verdict.ends_with("KRD_Succeeded/OK")) {
      EXPECT_TRUE(IsAt(Middle(), solved, kOldRules));
    } else if (verdict.ends_with("Std_Succeeded/OK")) {
      EXPECT_TRUE(IsAt(Middle(), standard));
    }
  });
}

TEST_F(SolveTest, ASolveThatCannotSeeItsObstaclesSolvesNothing) {
  const ScopedVariable reveal(kReveal);
  const ScopedVariable obstacles("LA_HDV_FlexRouteObstacle");
  // The standard curve runs through the beam; the solve is asked for by hand. A post beside the line is in no one's
  // way, and a solve that saw it would go by it: one that cannot see what is there solves nothing either.
  const Box beam{{500, -2000, -800}, {700, 2000, 100}};
  const Box post{{3000, -10, -10}, {3100, 10, 10}};
  for (const auto& [name, obstacle] : {std::pair("beam", beam), {"post", post}}) {
    SCOPED_TRACE(name);
    const HoseSpec spec{.points = {{{100, 0, 0}}, {{1100, 0, 0}}},
                        .length = 1300,
                        .settings = {.refinement = 1, .obstacles = {obstacle}, .clearance = 5}};
    const auto buildFailingRead = [&](int pass) {
      EXPECT_EQ(Build(spec), S_OK);
      const QOTMathPoint before = Middle();
      testing::internal::CaptureStdout();
      HRESULT result = S_OK;
      {
        const host::ArmedFault fault(pass, host::ArmedFault::kFail, host::ArmedFault::kRead);
        result = QOTIRvxKORDABuild_var(curve_)->BuildFlexCurve();
      }
      const std::string printed = testing::internal::GetCapturedStdout();
      EXPECT_TRUE(IsAt(Middle(), before) || SUCCEEDED(result)) << "a failed solve keeps the shape";
      return std::tuple(result, printed, IsAt(Middle(), before));
    };
    // The read of the definition fails, and so the provider cannot tell whether there is anything in the way.
    int pass = 1;
    for (; !std::get<1>(buildFailingRead(pass)).starts_with("Testing if obstacles\nNo obstacles defined\n"); ++pass) {
      ASSERT_LT(pass, 100) << "the definition was always read";
    }
    EXPECT_EQ(std::get<0>(buildFailingRead(pass)), E_FAIL);
    // The next read is that of the bodies, without which the provider is given no point data.
    const auto [result, printed, kept] = buildFailingRead(pass + 1);
    ASSERT_TRUE(printed.starts_with("Testing if obstacles\nObstacles defined\n")) << printed;
    EXPECT_FALSE(QOTIFluKRDObstacles_var(curve_)->GetPointTypes());
    EXPECT_EQ(result, E_FAIL);
    EXPECT_TRUE(kept) << Middle();

    // Without the reveal switch it is told of as any other cable that was not solved: by the console alone.
    const ScopedVariable quiet(kReveal, 0);
    const ScopedEnvironment display("DisplayKORDASolverData");
    for (const int failing : {pass, pass + 1}) {
      const auto [quietResult, quietPrinted, quietKept] = buildFailingRead(failing);
      EXPECT_EQ(quietResult, S_OK) << failing - pass;
      EXPECT_TRUE(quietPrinted.ends_with("KORDA Solver found NO solution! \n")) << quietPrinted;
      EXPECT_TRUE(quietKept) << Middle();
    }
  }
}

TEST_F(SolveTest, ACableThatCouldOnlyBeSolvedThroughAnObstacleIsNotSolved) {
  const ScopedVariable reveal(kReveal);
  const ScopedVariable obstacles("LA_HDV_FlexRouteObstacle");
  const ScopedEnvironment display("DisplayKORDASolverData");
  // No way leads around a wall that stands in the whole gap, nor into a box around the end: only the last retry,
  // which lets the cable pass through what is in the way, solves them, so the standard curve stays.
  const Box wall{{500, -2000, -2000}, {700, 2000, 2000}};
  const Box aroundTheEnd{{900, -100, -100}, {1100, 100, 100}};
  for (const auto& [length, obstacle, clearance] : {std::tuple(1200.0, wall, 5.0), {1300.0, aroundTheEnd, 0.0}}) {
    ASSERT_EQ(Build({.length = length}), S_OK);
    const QOTMathPoint standard = Middle();
    ASSERT_EQ(
        Build({.length = length, .settings = {.algorithm = kSolver, .obstacles = {obstacle}, .clearance = clearance}}),
        S_OK);
    EXPECT_EQ(Warnings().back(), "SolverWarnings/TurboKRD_Failed/P1");
    EXPECT_TRUE(IsAt(Middle(), standard)) << Middle();
    EXPECT_TRUE(console_.ends_with("KORDA Solver found NO solution! \n"));
    EXPECT_NEAR(Attribute(QOTKib::kOutputLength).Millimetres(), length, 1e-6);
    testing::internal::CaptureStdout();
    EXPECT_EQ(QOTIRvxKORDABuild_var(curve_)->BuildFlexCurve(), E_FAIL);
    testing::internal::GetCapturedStdout();
  }
}

/// Fails a number of times, and notes what it is sent.
struct StubbornSolver final : StandIn<QOTIKRDCableSimulation> {
  explicit StubbornSolver(int failureCount) : StandIn("Stubborn"), failures(failureCount) {}

  HRESULT SetState(const QOTIKRDCableState_var&) override { return E_NOTIMPL; }
  HRESULT SetOperatingCondition(KRDOperatingCondition) override { return E_NOTIMPL; }
  HRESULT SetBoundaryConditions(int, int*, double*, double*, double*, double*, double*, double*, double*, bool, bool*,
                                bool*) override {
    return E_NOTIMPL;
  }
  HRESULT SetComputationalParameters(QOTKRDComputationalParametersStruct sent, const int* counts) override {
    if (calls.str().empty()) first = sent;
    last = sent;
    calls << sent.StepCount << ' ' << sent.RelaxationFactor << ' ' << sent.ContactMode << ' ' << sent.ContactScale1
          << ' ' << sent.ContactScale2 << ' ' << sent.ContactRetryFlag << ' ' << *counts << ", ";
    return S_OK;
  }
  HRESULT SetObstacles(const QOTIKRDObstacleDefinition_var*) override {
    calls << "obstacles, ";
    return S_OK;
  }
  HRESULT Solve(QOTIKRDCableState_var&) override {
    calls << "solve; ";
    return failures-- > 0 ? E_FAIL : S_OK;
  }

  int failures;
  std::ostringstream calls;
  QOTKRDComputationalParametersStruct first;
  QOTKRDComputationalParametersStruct last;
};

/// Notes in a record each time that it is made anew from the definition.
struct NotedState final : StandIn<QOTIKRDCableState> {
  explicit NotedState(std::ostringstream& record) : StandIn("MyStateCable"), calls(record) {}

  HRESULT InitFromDefinition(const QOTIKRDCableDefinition_var&) override {
    calls << "init, ";
    return S_OK;
  }
  HRESULT GetNodeCount(int&) override { return E_NOTIMPL; }
  HRESULT GetNodePositions(double*&) override { return E_NOTIMPL; }
  HRESULT GetNodeFrames(double*&) override { return E_NOTIMPL; }

  std::ostringstream& calls;
};

TEST_F(SolveTest, RetriesSendTheirParametersInOrder) {
  struct Case {
    short version;
    bool obstacles;
    int failures;
    bool solved;
    const char* calls;
  };
  const Case cases[] = {
      {2089, false, 9, false, "4 0.5 0 1 1 0 7, solve; "},
      {2090, false, 9, false, "4 0.5 0 1 1 0 7, solve; 4 0.8 0 1 1 0 7, init, solve; "},
      {2150, true, 1, true, "200 1 2 800 200 0 7, obstacles, solve; 200 0.8 2 800 200 0 14, init, solve; "},
      // The last position is 280 and a tenth, so the steps are tripled, and then multiplied by 100 / 6.
      {2150, true, 9, false,
       "200 1 2 800 200 0 7, obstacles, solve; 200 0.8 2 800 200 0 14, init, solve; 8 0.5 2 800 200 0 14, solve; "
       "24 1 2 2400 600 0 14, solve; 384 1 2 38400 9600 1 14, solve; 4 1 0 38400 9600 1 14, solve; "},
  };
  for (const Case& c : cases) {
    Add({.points = {{{0, 0, 0}}, {{280, 0, 0}}}, .settings = {.obstacles = {{{0, 50, 0}, {9, 59, 9}}}}});
    const auto solver = QOTMake<StubbornSolver>(c.failures);
    rvx::CableSolve solve{solver, QOTMake<NotedState>(solver->calls), curve_, curve_, {curve_}, {7}, c.version};
    solve.services->ComputePointData();
    if (c.obstacles) solve.obstacles.provider->GetObstacleDefinition(solve.obstacles.definition);
    solve.obstacles.provider->SetPointData({}, {}, {}, {}, {}, Points(3));

    EXPECT_EQ(solve.Run(), c.solved);
    EXPECT_EQ(solver->calls.str(), c.calls);
    // A retry lets out more of the cable only where it has to go around something.
    EXPECT_NEAR((*solve.services->GetCurvePositions())[2], c.obstacles && c.failures > 0 ? 308 : 280, 1e-9);
    EXPECT_EQ(solver->last.Tolerance, c.version == 2089 ? 1e-5 : 1e-7);
    EXPECT_EQ(solver->last.SolverVariant, c.version == 2150 ? 1 : 0);
    EXPECT_EQ(solver->first.IterationLimit, 15);
    EXPECT_EQ(solver->first.SubstepCount, 4);
    EXPECT_EQ(solver->first.ContactSubdivision, c.obstacles ? 4 : 1);
    EXPECT_EQ(solver->first.ObstacleContact, c.obstacles ? 1 : 0);
  }
}

TEST_F(SolveTest, RetriesFromTwoHundredStepsOnMultiplyThemByAHundred) {
  // 2300 and a tenth make 2530, so the steps of the fourth try are 8 times 25: 200, which the fifth multiplies by 100.
  Add({.points = {{{0, 0, 0}}, {{2300, 0, 0}}}, .settings = {.obstacles = {{{0, 50, 0}, {9, 59, 9}}}}});
  const auto solver = QOTMake<StubbornSolver>(9);
  rvx::CableSolve solve{solver, QOTMake<NotedState>(solver->calls), curve_, curve_, {curve_}, {7}, 2150};
  solve.services->ComputePointData();
  solve.obstacles.provider->GetObstacleDefinition(solve.obstacles.definition);
  solve.obstacles.provider->SetPointData({}, {}, {}, {}, {}, Points(3));

  EXPECT_FALSE(solve.Run());
  const std::string calls = solver->calls.str();
  EXPECT_NE(calls.find("; 200 1 2 20000 5000 0 "), std::string::npos) << calls;
  EXPECT_NE(calls.find("; 20000 1 2 2e+06 500000 1 "), std::string::npos) << calls;
}

}  // namespace
}  // namespace test
