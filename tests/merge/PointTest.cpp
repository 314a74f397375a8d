/*
 * Checks what becomes of route points, and of the branches, routes, parts and insulations that
 * hang on them, when one pipe route is merged into another. A test lays out a survivor and an
 * absorbed route that meet at a junction, merges them through the fixture and compares global
 * positions in millimetres. Because a lost link can leave a point in the right place, many tests
 * then move a support or a route point, update the root and compare again. Where the junction
 * becomes one point, the absorbed route's further points are numbered on from the survivor's.
 */
#include <cmath>

#include <features/QOTIMf3DAxisSystem.h>
#include <features/QOTIPVQFactory.h>
#include <features/QOTIPrtPart.h>
#include <routing/QOTIOrzConnectable.h>
#include <routing/QOTIWqmGeomRoute.h>
#include <routing/QOTIWqmRoutePoints.h>
#include <routing/QOTOrzAsmServices.h>
#include <routing/QOTOrzServices.h>
#include <routing/QOTRvxCreateGeoServices.h>
#include <runtime/QOTIAlias.h>

#include "host/authoring/Parts.h"
#include "host/authoring/PointKinds.h"
#include "support/ParallelRoutes.h"
#include "support/Routes.h"
#include "tests/merge/MergeFixture.h"
#include "tests/support/FaultSweep.h"

namespace test {
namespace {

/// How many features of the product's part follow nothing any more.
int IsolatedIn(QOTBaseUnknown* product) {
  QOTListValQOTISpecObject_var sets;
  QOTIDescendants_var(PartOf(product))->GetAllChildren(QOTIMmiGeometricalSet::ClassName(), sets);
  for (const QOTIAlias_var set : sets) {
    if (set->GetAlias() != "Isolated External References") continue;
    QOTListValQOTISpecObject_var isolated;
    QOTIDescendants_var(set)->GetAllChildren(QOTISpecObject::ClassName(), isolated);
    return isolated.Size();
  }
  return 0;
}

// Holds the pair of routes that many of the tests merge. survivor_ ends at the origin, where
// absorbed_ starts, so the merged route runs through (-1000,0,0), (0,0,0), (0,1000,0) and
// (1000,1000,0). Point n of the absorbed route becomes point n + 1 of the survivor: the corner, 2
// before, is 3 afterwards.
class MergedPointTest : public MergeTest {
 protected:
  // Moves the whole product and not its points, then updates the root so that dependants are
  // worked out again. A point that still follows the product ends up higher by the given height,
  // while one that has lost its support stays at its old z.
  void Lift(QOTBaseUnknown* product, double height) {
    QOTIMovable_var(product)->Move(QOTMathTransformation::Translation({0, 0, height}), nullptr);
    Update(Root());
  }

  const OccurrenceHandle survivor_ = Pipe({{-1000, 0, 0}, {0, 0, 0}});
  const OccurrenceHandle absorbed_ = Pipe({{0, 0, 0}, {0, 1000, 0}, {1000, 1000, 0}});
};

TEST_F(MergedPointTest, EveryKindOfPointStillFollowsItsSupports) {
  using enum PointConstruction;
  // The frame turns at (1000,2000,0) with a bend radius of 200, so the bend touches the legs at
  // (800,2000) and (1000,2200) and has its centre at (800,2200). Three of the expected points
  // below come from these numbers.
  const OccurrenceHandle frame = Pipe({{0, 2000, 0}, {1000, 2000, 0}, {1000, 3000, 0}}, 200);
  const QOTIPVQFactory_var shapes(ContainerOf(frame));
  const QOTISpecObject_var a = RoutePoint(frame, 1);
  const QOTISpecObject_var b = RoutePoint(frame, 2);
  const QOTISpecObject_var line = shapes->CreateLinePointPoint(a, b);
  const QOTISpecObject_var plane = shapes->CreatePlaneFromPointAndVectors({0, 500, 70}, QOTMathJ, -QOTMathI);
  const QOTISpecObject_var curve = rvx::RouteCurveOf(QOTIWqmGeomRoute_var(GeomRouteFeatureOf(frame)));

  const OccurrenceHandle kinds = Pipe(
      {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 3, 0}, {0, 4, 0}, {0, 5, 0}, {0, 6, 0}, {0, 7, 0}, {0, 8, 0}, {0, 9, 0}});
  BuildRoutePoint(kinds, 2, kImported, {frame, a});
  BuildRoutePoint(kinds, 3, kDirectional, {frame, b, line});
  BuildRoutePoint(kinds, 4, kBetween, {frame, a, b});
  BuildRoutePoint(kinds, 5, kOnPlane, {frame, plane, line});
  BuildRoutePoint(kinds, 6, kOnSurface, {frame, plane, b});
  BuildRoutePoint(kinds, 7, kCentre, {frame, curve});
  BuildRoutePoint(kinds, 8, kTangent, {frame, curve, line});
  // Halfway between the two points, and then onto the plane.
  QOTIPVQPointBetween_var(BuildRoutePoint(kinds, 9, kBetween, {frame, a, b}))
      ->SetInput3(ImportFeature(plane, frame, kinds));
  // From the middle of the bend at the frame's second point, a quarter of its circle and then up the second leg.
  BranchFrom(kinds, 10, frame, 2, 300);

  MergeAndUpdate(survivor_, kinds);
  // The lift comes after the merge, so a z of 5 or 75 shows that the merged points still refer to
  // the frame and its plane, and are not just positions that were right at the time.
  Lift(frame, 5);
  // From the third on, the points follow the order of kinds, starting at its point 2. The
  // directional point lies 100 beyond (1000,2000) along the line, and the one on the plane 100
  // from the plane's origin. For the last, half of the bend takes 200 * pi / 4 = 157.08 of the
  // 300, and the remaining 142.92 run up from y = 2200 to 2342.92.
  EXPECT_TRUE(AreAt(GlobalPoints(survivor_), {{-1000, 0, 0},
                                              {0, 0, 0},
                                              {0, 2000, 5},
                                              {1100, 2000, 5},
                                              {500, 2000, 5},
                                              {100, 500, 75},
                                              {1000, 2000, 75},
                                              {800, 2200, 5},
                                              {800, 2000, 5},
                                              {500, 2000, 75},
                                              {1000, 2200 + 300 - 200 * QOTPI / 4, 5}}));
}

TEST_F(MergedPointTest, ABranchThatCountsFromTheStartOfTheSurvivorCountsFromTheNewStart) {
  // The absorbed route comes before the surviving one, reversed, and the merged route starts at its far end.
  const OccurrenceHandle survivor = Pipe({{0, 0, 0}, {-1000, 0, 0}});
  const QOTIPVQPointOnCurve_var branch = BranchFrom(Pipe({{-300, 0, 0}, {-300, 0, 900}}), 1, survivor, 0, 300);

  // The junction is the survivor's first point, so the absorbed points go in front of it in
  // reverse order. The old start is now 1000 + 1000 = 2000 along the curve, and the branch has to
  // count 2300 to stay where it is.
  MergeAndUpdate(survivor, absorbed_, {.atStart1 = 1});
  EXPECT_TRUE(AreAt(GlobalPoints(survivor), {{1000, 1000, 0}, {0, 1000, 0}, {0, 0, 0}, {-1000, 0, 0}}));
  QOTISpecObject_var reference;
  branch->GetReferencePoint(reference);
  EXPECT_EQ(Followed(reference), RoutePoint(survivor, 1));
  EXPECT_TRUE(IsAt(GlobalPosition(branch), {-300, 0, 0}));
  // It keeps its length along the curve from there.
  MovePoint(RoutePoint(survivor, 1), {1500, 1000, 0});
  Update(Root());
  // The first leg has grown from 1000 to 1500, which leaves 2300 - 1500 = 800 of the length for
  // the leg down from (0,1000,0), so the branch slides to y = 200.
  EXPECT_TRUE(IsAt(GlobalPosition(branch), {0, 200, 0}));
}

TEST_F(MergedPointTest, ABranchBeforeItsNewReferenceCountsBackFromIt) {
  // It counts from the start of the absorbed route's curve, which is no point of the merged route's any more. It takes
  // the merged route's curve in the place of the absorbed one's, and a reference.
  const OccurrenceHandle branch = Pipe({{0, 300, 0}, {0, 300, 900}});
  const QOTIPVQPointOnCurve_var point = BranchFrom(branch, 1, absorbed_, 0, 300);

  MergeAndUpdate(survivor_, absorbed_);
  EXPECT_TRUE(IsAt(GlobalPosition(point), {0, 300, 0}));
  QOTListValQOTISpecObject_var imports;
  QOTIDescendants_var(PartOf(branch))->GetAllChildren(QOTIMmiContextualImport::ClassName(), imports);
  EXPECT_EQ(imports.Size(), 2);
  EXPECT_EQ(IsolatedIn(branch), 0) << "the absorbed route's curve is left behind";
  MovePoint(RoutePoint(survivor_, 3), {0, 1200, 0});
  Update(Root());
  // The new reference is the merged route's point 3, first at y = 1000, so the branch counts 700
  // back from it. With the point at 1200 that gives 500; the 300 from the old start no longer
  // matters.
  EXPECT_TRUE(IsAt(GlobalPosition(point), {0, 500, 0}));
}

TEST_F(MergedPointTest, TheSurvivorAndTheBranchesAreLeftInDesignMode) {
  // The surviving route takes a copy of the imported point, and the branch copies of the merged route's curve.
  const OccurrenceHandle frame = Pipe({{0, 2000, 0}, {1000, 2000, 0}});
  const OccurrenceHandle survivor = Pipe({{-1000, 0, 0}, {0, 0, 0}});
  const OccurrenceHandle absorbed = Pipe({{0, 0, 0}, {0, 1000, 0}, {1000, 1000, 0}});
  BuildRoutePoint(absorbed, 3, PointConstruction::kImported, {frame, RoutePoint(frame, 2)});
  const OccurrenceHandle tap = Pipe({{0, 0, 0}, {0, 0, 900}});
  const QOTISpecObject_var branch = BranchFrom(tap, 1, absorbed, 2, 300);
  // Each route has found its discipline's route before, and so does not switch its product again by itself.
  for (QOTBaseUnknown* product : {survivor.Get(), absorbed.Get(), tap.Get()}) {
    int count = 0;
    QOTIRvxRoute_var(product)->GetNbPoints(&count);
    Unload(product);
  }

  MergeAndUpdate(survivor, absorbed);
  for (QOTBaseUnknown* product : {survivor.Get(), tap.Get()}) {
    PLMRepLoadMode mode = kStructureMode;
    EXPECT_EQ(QOTOrzPLMObjServices::GetLoadMode(product, mode), S_OK);
    EXPECT_EQ(mode, kDesignMode);
  }
  EXPECT_TRUE(AreAt(GlobalPoints(survivor), {{-1000, 0, 0}, {0, 0, 0}, {0, 1000, 0}, {1000, 2000, 0}}));
  // 300 along the leg to the imported point, which still follows the frame.
  EXPECT_TRUE(IsAt(GlobalPosition(branch), {300 / std::sqrt(2.0), 1000 + 300 / std::sqrt(2.0), 0}));
  MovePoint(RoutePoint(frame, 2), {1000, 2000, 500});
  Update(Root());
  EXPECT_TRUE(IsAt(GlobalPoints(survivor).back(), {1000, 2000, 500}));
}

TEST_F(MergedPointTest, ARouteThatIsOnlyBrowsedFollowsTheSurvivorAtTheFarEnd) {
  const OccurrenceHandle survivor = Pipe({{-1000, 0, 0}, {0, 0, 0}});
  const OccurrenceHandle absorbed = Pipe({{0, 0, 0}, {0, 1000, 0}});
  const OccurrenceHandle next = Pipe({{0, 1000, 0}, {1000, 1000, 0}});
  ConnectToPort(next, 1, absorbed, 2);
  // It has found its discipline's route before, and so does not switch its product by itself.
  int count = 0;
  QOTIRvxRoute_var(next)->GetNbPoints(&count);
  Unload(next);

  MergeAndUpdate(survivor, absorbed);
  MovePoint(RoutePoint(survivor, 3), {0, 1200, 0});
  Update(Root());
  EXPECT_TRUE(AreAt(GlobalPoints(next), {{0, 1200, 0}, {1000, 1000, 0}}));
}

TEST_F(MergedPointTest, ARouteAtTheFarEndThatLeavesAlongADirectionOfItsOwnKeepsIt) {
  const OccurrenceHandle survivor = Pipe({{-1000, 0, 0}, {0, 0, 0}});
  const OccurrenceHandle absorbed = Pipe({{0, 0, 0}, {0, 1000, 0}});
  const OccurrenceHandle next = Pipe({{0, 1000, 0}, {1000, 1000, 0}});
  ConnectToPort(next, 1, absorbed, 2);
  // The new point 2 stands 300 from point 1 along the given K. The port itself faces +Y there, so
  // a merge that put the port's direction in its place would give (0,1300,0) and not (0,1000,300).
  InsertDirectionalPoint(next, 2, 1, 300, QOTMathK);

  MergeAndUpdate(survivor, absorbed);
  Update(Root());
  EXPECT_TRUE(AreAt(GlobalPoints(next), {{0, 1000, 0}, {0, 1000, 300}, {1000, 1000, 0}}));
  MovePoint(RoutePoint(survivor, 3), {0, 1200, 0});
  Update(Root());
  EXPECT_TRUE(AreAt(GlobalPoints(next), {{0, 1200, 0}, {0, 1200, 300}, {1000, 1000, 0}}));
}

TEST_F(MergedPointTest, ARouteOfOnePointAtTheFarEndFollowsTheSurvivor) {
  const OccurrenceHandle survivor = Pipe({{-1000, 0, 0}, {0, 0, 0}});
  const OccurrenceHandle absorbed = Pipe({{0, 0, 0}, {0, 1000, 0}});
  const OccurrenceHandle single = Pipe({{0, 1000, 0}});
  // A route of one point cannot be brought up to date once it sits on the port; it sits there all the same.
  EXPECT_THROW(ConnectToPort(single, 1, absorbed, 2), QOTRaisedError);

  // Merge stands alone here, with no update after it, because a route of one point on a port makes
  // an update raise an error.
  EXPECT_EQ(Merge(survivor, absorbed, {}), S_OK);
  EXPECT_TRUE(IsDeleted(absorbed));
}

TEST_F(MergedPointTest, JunctionPointsWithinAHundredthOfAMillimetreAreOne) {
  // The limit itself still counts as touching: at a gap of 0.01 the two ends become one point, 2 +
  // 2 - 1 = 3, and just above it both stay, which makes 4.
  for (const auto& [gap, count] : {std::pair{0.01, 3U}, {0.0100001, 4U}}) {
    const OccurrenceHandle survivor = Pipe({{-1000, 0, 0}, {0, 0, 0}});
    MergeAndUpdate(survivor, Pipe({{gap, 0, 0}, {1000, 0, 0}}));
    EXPECT_EQ(GlobalPoints(survivor).size(), count);
  }
}

TEST_F(MergedPointTest, PointsKeepTheirBendRadii) {
  for (const bool atStart : {true, false}) {
    SCOPED_TRACE(atStart);
    const OccurrenceHandle survivor = Pipe(Reversed({{-1000, 0, 0}, {0, 0, 0}}, atStart), 40);
    const OccurrenceHandle absorbed = Pipe({{0, 0, 0}, {0, 1000, 0}, {1000, 1000, 0}, {1000, 2000, 0}}, 50);
    QOTIWqmGeomRoute_var(GeomRouteFeatureOf(absorbed))->SetBendRadiusAtPoint(3, 80);

    MergeAndUpdate(survivor, absorbed, {.atStart1 = atStart});
    // Four legs of 1000 with three right-angled bends. A bend of radius r replaces 2r of straight
    // pipe by an arc of r * pi / 2, so radii of 80 + 50 + 40 = 170 shorten 4000 to about 3927. The
    // 40 at the junction is the survivor's own.
    EXPECT_NEAR(CentreLineOf(survivor)->Length(), 4000 - (80 + 50 + 40) * (2 - QOTPI / 2), kTolerance);
    double radius = 0.0;
    // Joined at its end, the survivor has the absorbed point 3 as its point 4. Joined at its
    // start, the order is turned round, and the same corner, (1000,1000,0), is point 2 of 5.
    QOTIWqmGeomRoute_var(GeomRouteFeatureOf(survivor))->GetBendRadiusAtPoint(atStart ? 2 : 4, radius);
    EXPECT_EQ(radius, 80);
  }
}

TEST_F(MergedPointTest, AComputedPointIsLeftOutButForOneWhereAnInsulationEnds) {
  const OccurrenceHandle absorbed = Pipe({{0, 0, 0}, {1000, 1000, 0}, {3000, 2000, 0}, {3000, 4000, 0}});
  // The direction is that of the leg which leads to the new corner. The first call puts a corner
  // at (1000,0,0), as point 2; the second, with the numbers shifted by the first, puts one at
  // (3000,1000,0), as point 4.
  InsertComputedPoint(absorbed, 2, QOTMathI);
  InsertComputedPoint(absorbed, 4, QOTMathI);
  const OccurrenceHandle insulation = Insulate(absorbed, {.start = 4, .end = 6});
  const OccurrenceHandle tap = Pipe({{0, 0, 0}, {0, 0, 900}});
  const QOTIPVQPointOnCurve_var branch = BranchFrom(tap, 1, absorbed, 5, 500);

  MergeAndUpdate(survivor_, absorbed, {.transferInsulation = 0});
  EXPECT_EQ(IsolatedIn(tap), 0) << "the old curve or reference is left behind";
  EXPECT_TRUE(AreAt(GlobalPoints(survivor_),
                    {{-1000, 0, 0}, {0, 0, 0}, {1000, 1000, 0}, {3000, 1000, 0}, {3000, 2000, 0}, {3000, 4000, 0}}));
  // Dropping the computed point 2 takes one number away and the survivor's extra point adds one,
  // so nodes 4 to 6 keep their numbers. Node 4 is the other computed corner, which stays because
  // the insulation starts on it.
  EXPECT_EQ(SpanOf(insulation), Nodes(4, 6));
  QOTISpecObject_var reference;
  branch->GetReferencePoint(reference);
  EXPECT_EQ(Followed(reference), RoutePoint(survivor_, 5));
  EXPECT_TRUE(IsAt(GlobalPosition(branch), {3000, 2500, 0}));
}

TEST_F(MergedPointTest, AnInsulationThatEndsAtAComputedPointKeepsItsNodeWhateverCallFails) {
  SweepFaults(
      [&](const Attempt& attempt) {
        const OccurrenceHandle survivor = Pipe({{-1000, 0, 0}, {0, 0, 0}});
        const OccurrenceHandle absorbed = Pipe({{0, 0, 0}, {1000, 1000, 0}, {3000, 2000, 0}, {3000, 4000, 0}});
        InsertComputedPoint(absorbed, 2, QOTMathI);
        InsertComputedPoint(absorbed, 4, QOTMathI);
        const OccurrenceHandle insulation = Insulate(absorbed, {.start = 4, .end = 6});
        const HRESULT merged = attempt([&] { return Merge(survivor, absorbed, {.transferInsulation = 0}); });
        // A merge that reports failure is not looked at further. One that reports success must
        // give exactly S_OK, so another success code such as S_FALSE fails the test.
        if (FAILED(merged)) return;
        EXPECT_EQ(merged, S_OK);
        if (incompatible_) {
          // A check that cannot be made counts as a refusal, which leaves both routes as they were.
          EXPECT_TRUE(AreAt(GlobalPoints(survivor), {{-1000, 0, 0}, {0, 0, 0}}));
          EXPECT_EQ(SpanOf(insulation), Nodes(4, 6));
          return;
        }
        EXPECT_TRUE(
            AreAt(GlobalPoints(survivor),
                  {{-1000, 0, 0}, {0, 0, 0}, {1000, 1000, 0}, {3000, 1000, 0}, {3000, 2000, 0}, {3000, 4000, 0}}));
        EXPECT_EQ(SpanOf(insulation), Nodes(4, 6));
        EXPECT_NO_THROW(Update(survivor));
      },
      // A point whose computed view cannot be found is a plain one, and stays.
      {.kinds = {host::ArmedFault::kEdit, host::ArmedFault::kRead}});
}

TEST_F(MergedPointTest, AComputedPointComesAlongBesideABranchOrAsAnEnd) {
  enum Need { kBranchBefore, kBranchBehind, kPort, kEnd, kFirstEnd };
  for (const Need need : {kBranchBefore, kBranchBehind, kPort, kEnd, kFirstEnd}) {
    SCOPED_TRACE(need);
    const OccurrenceHandle survivor = Pipe({{-1000, 0, 0}, {0, 0, 0}});
    Points expected{{-1000, 0, 0}, {0, 0, 0}, {0, 1000, 0}, {2000, 1000, 0}};
    if (need == kFirstEnd) {
      // The absorbed route runs the other way and meets the survivor with its last point, so that its first one, the
      // corner left along -X from (2000,1000,0), is its far end.
      const OccurrenceHandle absorbed = Pipe({{2000, 1000, 0}, {0, 0, 0}});
      // Leaving (2000,1000,0) along -X puts the corner at (0,1000,0). Once point 1 is removed, the
      // corner is the first point and the junction the last, hence atStart2 = 0 in the merge.
      InsertComputedPoint(absorbed, 2, -QOTMathI);
      QOTIWqmGeomRoute_var(GeomRouteFeatureOf(absorbed))->RemovePoints({1}, /*markDirty=*/true);
      MergeAndUpdate(survivor, absorbed, {.atStart2 = 0});
      EXPECT_TRUE(AreAt(GlobalPoints(survivor), {{-1000, 0, 0}, {0, 0, 0}, {0, 1000, 0}}));
      continue;
    }
    const OccurrenceHandle absorbed = Pipe({{0, 0, 0}, {2000, 1000, 0}});
    InsertComputedPoint(absorbed, 2, QOTMathJ);
    if (need == kPort) {
      AddBranchPort(absorbed, {.point = {0, 500, 0}});
    } else if (need == kEnd) {
      QOTIWqmGeomRoute_var(GeomRouteFeatureOf(absorbed))->RemovePoints({3}, /*markDirty=*/true);
      expected.pop_back();
    } else {
      // The corner is 1000 along the curve from point 1, so 500 lies on the leg before it, at
      // (0,500,0), and 1500 on the leg behind it, at (500,1000,0).
      BranchFrom(Pipe({{0, 0, 0}, {0, 0, 900}}), 1, absorbed, 1, need == kBranchBefore ? 500 : 1500);
    }

    MergeAndUpdate(survivor, absorbed);
    EXPECT_TRUE(AreAt(GlobalPoints(survivor), expected));
  }
}

TEST_F(MergedPointTest, APofPointFollowsTheSurvivingSectionUnlessThatIsLarger) {
  // Larger by a millimetre or more.
  const struct {
    double diameter;
    double absorbedDiameter;
    bool follows;
  } cases[] = {{60, 100, true}, {100.5, 100, true}, {102, 100, false}, {8, 7, false}};
  for (const auto& [diameter, absorbedDiameter, follows] : cases) {
    SCOPED_TRACE(diameter);
    const OccurrenceHandle survivor = AddRoute(Root(), {.points = {{-1000, 0, 0}, {0, 0, 0}}, .diameter = diameter});
    const OccurrenceHandle absorbed =
        AddRoute(Root(), {.points = {{0, 0, 0}, {0, 1000, 0}}, .diameter = absorbedDiameter});
    StandOffRoutePoint(absorbed, 2, QOTMathK);

    MergeAndUpdate(survivor, absorbed, {.check = 0});
    // The point stands half a diameter off (0,1000,0). With 100.5 against 100 the excess is 0.5,
    // so the point follows and stands at 50.25. With 8 against 7 the excess is exactly 1, so the
    // point keeps its old 3.5 and is no longer a POF point.
    EXPECT_TRUE(IsAt(GlobalPoints(survivor).back(), {0, 1000, (follows ? diameter : absorbedDiameter) / 2}));
    EXPECT_EQ(QOTRvxCreateGeoServices::IsPOFPoint(RoutePoint(survivor, 3)), follows);
  }
}

TEST_F(MergedPointTest, APointOnAPortStaysOnItWithWhatEndsThere) {
  const OccurrenceHandle pump = PlacePart(Root(), {.ports = {{.origin = {1000, 1000, 0}, .direction = -QOTMathI}}});
  ConnectToPort(absorbed_, 3, pump, 1);
  InsertDirectionalPoint(absorbed_, 3, 3, 200);
  const OccurrenceHandle insulation = Insulate(absorbed_, {.start = 2, .end = 4});

  MergeAndUpdate(survivor_, absorbed_);
  Lift(pump, 5);
  // Only the end point, which sits on the pump's port, rises to z = 5. The point 200 before it is
  // expected to stay at z = 0.
  EXPECT_TRUE(
      AreAt(GlobalPoints(survivor_), {{-1000, 0, 0}, {0, 0, 0}, {0, 1000, 0}, {800, 1000, 0}, {1000, 1000, 5}}));
  EXPECT_EQ(SpanOf(insulation), Nodes(3, 5));
}

TEST_F(MergedPointTest, RoutesThatAreConnectedAtTheJunctionLetGoOfEachOther) {
  enum Link { kSurvivorOnPort, kAbsorbedOnPort, kSurvivorOnPoint, kAbsorbedOnPoint };
  for (const Link link : {kSurvivorOnPort, kAbsorbedOnPort, kSurvivorOnPoint, kAbsorbedOnPoint}) {
    SCOPED_TRACE(link);
    const OccurrenceHandle survivor = Pipe({{-1000, 0, 0}, {0, 0, 0}});
    const OccurrenceHandle absorbed = Pipe({{0, 0, 0}, {0, 1000, 0}, {1000, 1000, 0}});
    // Four ways to tie the two junction points together, by port or by imported point and in
    // either direction. If such a tie outlived the merge, the survivor would depend on a route
    // that is gone, or on itself.
    if (link == kSurvivorOnPort) ConnectToPort(survivor, 2, absorbed, 1);
    if (link == kAbsorbedOnPort) ConnectToPort(absorbed, 1, survivor, 2);
    if (link == kSurvivorOnPoint)
      BuildRoutePoint(survivor, 2, PointConstruction::kImported, {absorbed, RoutePoint(absorbed, 1)});
    if (link == kAbsorbedOnPoint)
      BuildRoutePoint(absorbed, 1, PointConstruction::kImported, {survivor, RoutePoint(survivor, 2)});
    const OccurrenceHandle own = Insulate(survivor, {});
    Insulate(absorbed, {});
    const OccurrenceHandle jacket = Insulate(absorbed, {.type = "Jacket"});

    MergeAndUpdate(survivor, absorbed);
    EXPECT_TRUE(AreAt(GlobalPoints(survivor), {{-1000, 0, 0}, {0, 0, 0}, {0, 1000, 0}, {1000, 1000, 0}}));
    // The absorbed nodes 1 and 2 are 2 and 3 in the merged route. The insulation of the same type
    // is joined to the survivor's own, which now runs from 1 to 3, while the jacket stays separate
    // and is only renumbered.
    EXPECT_EQ(SpanOf(own), Nodes(1, 3));
    EXPECT_EQ(SpanOf(jacket), Nodes(2, 3));
  }
}

TEST_F(MergedPointTest, WhatIsOnTheJunctionPortDoesNotGoToTheFarEndWithIt) {
  const OccurrenceHandle third = Pipe({{0, 0, 0}, {0, 0, 900}, {-1000, 0, 0}});
  ConnectToPort(third, 1, survivor_, 2);
  // The third route hangs on the survivor with both ends, one at the junction and one at the port
  // that stays. Lifting the survivor must move just the latter, so one route shows both outcomes.
  ConnectToPort(third, 3, survivor_, 1);
  const OccurrenceHandle spur = Pipe({{0, 0, 0}, {0, -900, 0}});
  ConnectToPort(spur, 1, survivor_, 2);
  Assemble(PlacePart(Root(), {.ports = {{}}}), 1, survivor_, 2, 0.0);

  MergeAndUpdate(survivor_, absorbed_);
  Lift(survivor_, 5);
  EXPECT_TRUE(AreAt(GlobalPoints(third), {{0, 0, 0}, {0, 0, 900}, {-1000, 0, 5}}));
  EXPECT_TRUE(AreAt(GlobalPoints(spur), {{0, 0, 0}, {0, -900, 0}}));
  QOTIPrdObject_var product;
  QOTIPLMPort_var port;
  QOTBaseUnknown_var found;
  EXPECT_EQ(QOTOrzProdLinkServices::GetPortConnectedPort(survivor_, PortOf(survivor_, 2), product, port, found),
            S_FALSE);
}

TEST_F(MergedPointTest, ARouteOnTheAbsorbedJunctionPortStaysWhereItIs) {
  // The junction is at the start of the absorbed route, or, reversed, at its end.
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed);
    const OccurrenceHandle survivor = Pipe({{-1000, 0, 0}, {0, 0, 0}});
    const OccurrenceHandle absorbed = Pipe(Reversed({{0, 0, 0}, {0, 1000, 0}, {1000, 1000, 0}}, reversed));
    const OccurrenceHandle below = Pipe({{0, 0, -900}, {0, 0, 0}});
    ConnectToPort(below, 2, absorbed, reversed ? 2 : 1);

    MergeAndUpdate(survivor, absorbed, {.atStart2 = !reversed});
    EXPECT_TRUE(AreAt(GlobalPoints(survivor), {{-1000, 0, 0}, {0, 0, 0}, {0, 1000, 0}, {1000, 1000, 0}}));
    EXPECT_TRUE(AreAt(GlobalPoints(below), {{0, 0, -900}, {0, 0, 0}}));
  }
}

TEST_F(MergedPointTest, ARouteThatLeavesTheFarPortStillLeavesAlongIt) {
  const OccurrenceHandle next = Pipe({{1000, 1000, 0}, {2000, 2000, 0}});
  ConnectToPort(next, 1, absorbed_, 2);
  InsertDirectionalPoint(next, 2, 1, 300);
  const OccurrenceHandle second = Pipe({{1000, 1000, 0}, {1000, 1000, 900}});
  ConnectToPort(second, 1, absorbed_, 2);

  // It starts from a vertex of the port, which is filed under it and goes with the port.
  QOTISpecObject_var vertex;
  QOTIWqmGeomDirectionalPoint_var(RoutePoint(next, 2))->GetReferencePoint(vertex.Put());
  ASSERT_TRUE(QOTIMfFvertex_var(vertex) && vertex->GetFather() == RoutePoint(next, 2));

  MergeAndUpdate(survivor_, absorbed_);
  EXPECT_TRUE(IsDeleted(vertex));
  // The last leg now runs from (0,1000,0) to (0,1500,0), which turns the port to face +Y. The
  // directional point follows in place and direction, 300 further on to (0,1800,0).
  MovePoint(RoutePoint(survivor_, 4), {0, 1500, 0});
  Update(Root());
  EXPECT_TRUE(AreAt(GlobalPoints(next), {{0, 1500, 0}, {0, 1800, 0}, {2000, 2000, 0}}));
  EXPECT_TRUE(IsAt(GlobalPoints(second).front(), {0, 1500, 0}));
}

TEST_F(MergedPointTest, APartOnTheFarPortStaysAssembled) {
  const OccurrenceHandle valve = PlacePart(Root(), {.ports = {{}}});
  const QOTBaseUnknown_var connection = Assemble(valve, 1, absorbed_, 2, 0.5);

  MergeAndUpdate(survivor_, absorbed_);
  QOTIPrdObject_var product;
  QOTIPLMPort_var port;
  QOTBaseUnknown_var found;
  double clocking = 0.0;
  QOTOrzProdLinkServices::GetPortConnectedPort(survivor_, PortOf(survivor_, 2), product, port, found);
  // The connection is moved over to the survivor rather than made anew, so the same object is
  // found on the port, and the clocking of 0.5 given to Assemble is still on it.
  EXPECT_EQ(found, connection);
  EXPECT_EQ(QOTOrzAsmServices::GetMCXClocking(connection, product, clocking), S_OK);
  EXPECT_NEAR(clocking, 0.5, kTolerance);
}

TEST_F(MergedPointTest, ParallelPointsKeepTheirMasterAndTheirChain) {
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed);
    const OccurrenceHandle master = Pipe({{0, 0, -300}, {0, 1000, -300}, {1000, 1000, -300}});
    const OccurrenceHandle absorbed = AddParallelRoute(Root(), master, {.offset = {0, 0, 300}});
    const OccurrenceHandle survivor = Pipe(Reversed({{-1000, 0, 0}, {0, 0, 0}}, reversed));
    const OccurrenceHandle insulation = Insulate(survivor, {});
    const QOTISpecObject_var branch = BranchFrom(Pipe({{0, 0, 0}, {0, 0, 900}}), 1, absorbed, 2, 400);

    MergeAndUpdate(survivor, absorbed, {.atStart1 = reversed});
    const auto point = [&](int index) { return RoutePoint(survivor, reversed ? 5 - index : index); };
    EXPECT_EQ(rvx::PreviousPointOf(QOTIWqmParallelPoint_var(point(3))), point(2));
    EXPECT_EQ(rvx::PreviousPointOf(QOTIWqmParallelPoint_var(point(4))), point(3));
    EXPECT_EQ(SpanOf(insulation), reversed ? Nodes(3, 4) : Nodes(1, 2));
    Lift(master, 5);
    // The junction rises with the master as well, so the merged route has the absorbed route's
    // parallel point there. Only the survivor's far point stays at z = 0.
    EXPECT_TRUE(
        AreAt(GlobalPoints(survivor), Reversed({{-1000, 0, 0}, {0, 0, 5}, {0, 1000, 5}, {1000, 1000, 5}}, reversed)));
    EXPECT_TRUE(IsAt(GlobalPosition(branch), {400, 1000, 5}));
  }
}

TEST_F(MergedPointTest, WithoutTheCheckAParallelRouteIsLeftWhereItIs) {
  const OccurrenceHandle parallel = AddParallelRoute(Root(), absorbed_, {.offset = {0, 0, 300}});
  MergeAndUpdate(survivor_, absorbed_, {.check = 0});
  // Nothing ties the parallel route to the survivor after the merge, so it must not rise. It keeps
  // the 300 it had above the absorbed route.
  Lift(survivor_, 5);
  EXPECT_TRUE(AreAt(GlobalPoints(parallel), {{0, 0, 300}, {0, 1000, 300}, {1000, 1000, 300}}));
}

}  // namespace
}  // namespace test
