/*
 * Checks what becomes of branches, branch ports and insulations when CorrectReferencesAfterEdit
 * removes plain points from the route that they count from. A test lays a route, pins some of its
 * points with ports, attaches what should ride on it, runs the correction on the route, and then
 * compares the points left with the places of the riders. A place is a node plus a length, so when
 * a node goes the length has to change for the place to hold. Four of the tests run the correction
 * again and again with a host call made to fail, and judge the outcome by what the correction
 * reported.
 */
#include <features/QOTIPVQPoint.h>
#include <routing/QOTIRvxInsulationRoute.h>
#include <routing/QOTRvxUpdateServices.h>

#include "host/authoring/Insulation.h"
#include "support/Routes.h"
#include "tests/editing/EditingFixture.h"
#include "tests/support/FaultSweep.h"

namespace test {
namespace {

// A test decides what may go by the indices that it leaves out: Straight(4) with {1, 2, 4} leaves
// point 3, at x = 2000, free to go.
class CorrectionTest : public ModelTest {
 protected:
  /// A route whose points at the indices sit on ports, and so stay.
  OccurrenceHandle AddFixedAt(const RouteSpec& spec, const std::vector<int>& indices) {
    const OccurrenceHandle route = AddRoute(Root(), spec);
    // Read before any part is connected, so that each port is made exactly where its point already
    // lies and the connection leaves the layout as it was specified. Indices count from 1 and the
    // vector from 0, and an index beyond the route would read outside the vector.
    const Points points = GlobalPoints(route);
    for (const int index : indices) ConnectToPort(route, index, PartWithPortsAt(Root(), {points[index - 1]}), 1);
    return route;
  }
};

// The reference is passed through Followed first, so that the result can be compared by identity
// with what RoutePoint returns, or looked up in the route's list of points.
QOTISpecObject_var NodeOf(const QOTIPVQPointOnCurve_var& branchPoint) {
  QOTISpecObject_var reference;
  branchPoint->GetReferencePoint(reference);
  return Followed(reference);
}

/// Puts the branch's first point on the curve of `main`, `length` before its point `mainIndex`, counted against it.
QOTISpecObject_var BranchBackFrom(QOTBaseUnknown* branch, QOTBaseUnknown* main, int mainIndex, double length) {
  // Made by a negative length first, so that it lies on the route throughout.
  const QOTIPVQPointOnCurve_var point = BranchFrom(branch, 1, main, mainIndex, -length);
  QOTILmvParm_var parameter;
  point->GetLength(parameter);
  // The parameter from GetLength belongs to the point, so setting it changes the point's length.
  // It holds metres while the tests speak in millimetres: 250 becomes 0.25. The sign turns
  // positive here and the orientation turns round below; the two cancel out, and the place is the
  // same as with -0.25 along the route.
  parameter->SetRealValue(length / 1000);
  point->SetOrientation(kInvertedOrientation);
  return point;
}

/// Whether a branch, or a branch port, counts from the route's point at the index. A route that has no such point
/// fails it.
testing::AssertionResult IsCountedFrom(QOTBaseUnknown* route, int index, bool byBranchPort) {
  // Checked before RoutePoint is asked for the point, so that a correction that removed too much
  // shows as a readable failure. Indices run from 1 to the count.
  const int count = static_cast<int>(GlobalPoints(route).size());
  if (index < 1 || index > count) {
    return testing::AssertionFailure() << "the route has " << count << " points, and no point " << index;
  }
  const QOTRvxUpdateManager manager;
  // Starts as false, so that a query that leaves it alone reads as nothing counting from the
  // point. The two lists are needed for the calls but are not looked at.
  bool counted = false;
  QOTListValQOTBaseUnknown_var points;
  QOTListValQOTBaseUnknown_var routes;
  // Branches on the curve and those on branch ports are found by separate queries, so the caller
  // has to say which kind it means.
  if (byBranchPort) {
    manager.CheckIfPtIsReferredByRigidBranch(route, RoutePoint(route, index), counted, points, routes);
  } else {
    manager.CheckIfPtIsReferredByBranch(route, RoutePoint(route, index), counted, points, routes);
  }
  if (counted) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "nothing counts from point " << index;
}

// The order is that of the insulation, start before end, so one laid against the route gives the
// higher index first. A failed GetSpan is recorded and the test goes on, with zeros unless the
// call wrote something else.
std::pair<int, int> SpanOf(const QOTIRvxInsulationRoute_var& insulation) {
  std::pair<int, int> span;
  EXPECT_EQ(insulation->GetSpan(span.first, span.second), S_OK);
  return span;
}

TEST_F(CorrectionTest, OnlyPlainPointsThatNoParallelRouteFollowsGo) {
  const OccurrenceHandle pipe = AddFixedAt(Straight(8), {1, 8});
  AddSupport(pipe, 3);
  AddParallelRoute(Root(), pipe, {.offset = {0, 100, 0}, .from = 5, .to = 6});
  // The insertions go from the far end towards the start, so that each leaves the lower indices
  // used after it unchanged.
  InsertComputedPoint(pipe, 8, QOTMathJ);
  InsertOffsetPoint(pipe, 4, 3, {100, 0, 0});
  InsertDirectionalPoint(pipe, 2, 1, 300);

  EXPECT_EQ(Route(pipe)->CorrectReferencesAfterEdit(), S_OK);
  // Points 2 and 4, at 1000 and 3000, go. The support holds 2000, the parallel route holds 4000
  // and 5000, and the inserted directional and offset points stand at 300 and at 2000 + 100.
  Points expected;
  for (const double x : {0, 300, 2000, 2100, 4000, 5000, 6000, 7000}) expected.push_back({x, 0, 0});
  EXPECT_TRUE(AreAt(GlobalPoints(pipe), expected));
}

TEST_F(CorrectionTest, BranchesStayInPlaceAndCountFromAPointThatStays) {
  const OccurrenceHandle pipe = AddFixedAt(Straight(5), {1, 2, 5});
  // The branch has a placement of its own, so its coordinates differ from the pipe's and the
  // places below have to be compared in global ones.
  const OccurrenceHandle branch =
      AddRoute(Root(), {.points = {{0, 0, 0}, {0, 0, 900}}, .placement = QuarterTurnThen({0, 40, 0})});
  const QOTISpecObject_var branchPoint = BranchFrom(branch, 1, pipe, 4, 250);
  const OccurrenceHandle riser = AddRoute(Root(), {.points = {{0, 0, 0}, {2400, 0, 900}}});
  ConnectToPort(riser, 1, pipe, AddBranchPort(pipe, {.index = 3, .point = {2400, 0, 0}}));
  // Fetched before the correction, because afterwards the indices 3 and 4 no longer lead to these
  // points.
  const QOTISpecObject_var candidates[] = {RoutePoint(pipe, 3), RoutePoint(pipe, 4)};

  EXPECT_EQ(Route(pipe)->CorrectReferencesAfterEdit(), S_OK);
  EXPECT_TRUE(IsDeleted(candidates[0]) && IsDeleted(candidates[1]));
  EXPECT_TRUE(NodeOf(branchPoint) == RoutePoint(pipe, 2));
  // Point 4 stood at 3000, so the place is 3250. Counted from point 2, at 1000, the length has to
  // grow from 250 to 2250.
  EXPECT_TRUE(IsAt(Updated(branch)[0], {3250, 0, 0}));
  EXPECT_TRUE(IsAt(Updated(riser)[0], {2400, 0, 50}));
}

TEST_F(CorrectionTest, APointThatABranchCountsFromStaysWhenNoPointBelowItDoes) {
  // Each branch lies 250, each branch port 500 past the point that it counts from.
  const struct {
    std::vector<int> fixed;
    int branchNode;
    int portNode;
    Points staying;
  } cases[] = {
      {{3, 4}, 1, 3, {{0, 0, 0}, {2000, 0, 0}, {3000, 0, 0}}},
      {{4}, 2, 1, {{0, 0, 0}, {3000, 0, 0}}},
  };
  // In the first case the branch's own point 1 stays and point 2 goes. In the second, points 2 and
  // 3 both go, and the branch at 1250 falls back on point 1.
  for (const auto& [fixed, branchNode, portNode, staying] : cases) {
    SCOPED_TRACE(testing::Message() << "a branch off point " << branchNode << ", a port off point " << portNode);
    const OccurrenceHandle pipe = AddFixedAt(Straight(4), fixed);
    const OccurrenceHandle branch = AddRoute(Root(), {.points = {{0, 0, 0}, {0, 0, 900}}});
    const QOTISpecObject_var branchPoint = BranchFrom(branch, 1, pipe, branchNode, 250);
    const double portX = 1000.0 * (portNode - 1) + 500;
    const OccurrenceHandle riser = AddRoute(Root(), {.points = {{0, 0, 0}, {portX, 0, 900}}});
    ConnectToPort(riser, 1, pipe, AddBranchPort(pipe, {.index = portNode, .point = {portX, 0, 0}}));
    const OccurrenceHandle insulation = Insulate(pipe, {.start = 2, .end = 3, .setBack1 = 100, .setBack2 = 50});

    EXPECT_EQ(Route(pipe)->CorrectReferencesAfterEdit(), S_OK);
    EXPECT_TRUE(AreAt(GlobalPoints(pipe), staying));
    // The same indices mean different points: point 2 is at 2000 in the first case and at 3000 in
    // the second. There the end at 1950 has to be set back 1050 instead of 50.
    EXPECT_EQ(SpanOf(insulation), std::pair(1, 2));
    EXPECT_TRUE(AreAt(EndsOf(insulation), {{1100, 0, 0}, {1950, 0, 0}}));
    EXPECT_TRUE(NodeOf(branchPoint) == RoutePoint(pipe, 1));
    EXPECT_TRUE(IsAt(Updated(branch)[0], {1000.0 * (branchNode - 1) + 250, 0, 0}));
    EXPECT_TRUE(IsAt(Updated(riser)[0], {portX, 0, 50}));
  }
}

TEST_F(CorrectionTest, WhatCountsFromAPointKeepsItsPlaceAndCountsFromTheSideThatItDidWhicheverWayItCounts) {
  enum Rider { kForward, kBackward, kBranchPort };
  // The route's points stand at x = 0, 1000, 2000 and 3000; its ends stay. A branch lies 250 beyond or before its
  // point, a branch port 500 beyond. What counts back from a point that goes counts next back from the nearest point
  // beyond it that stays, and what counts on, on from the nearest point before it.
  const Points withoutPoint2 = {{0, 0, 0}, {2000, 0, 0}, {3000, 0, 0}};
  // The old point 4 is point 3 here, and in the list above the old point 3 is point 2.
  const Points withoutPoint3 = {{0, 0, 0}, {1000, 0, 0}, {3000, 0, 0}};
  const struct {
    const char* what;
    std::vector<int> fixed;
    Rider rider;
    // An index before the correction, whereas countsFrom is one after it. A branch back from point
    // 2 lies at 750; the old point 3, at 2000, is then point 2, and the branch counts 1250 back
    // from it.
    int node;
    double x;
    Points staying;
    int countsFrom;  ///< Of the points that stay.
  } cases[] = {
      {"a branch back from point 2", {3, 4}, kBackward, 2, 750, withoutPoint2, 2},
      {"a branch on from point 3", {1, 2}, kForward, 3, 2250, withoutPoint3, 2},
      {"a branch back from point 4", {1, 2}, kBackward, 4, 2750, withoutPoint3, 3},
      {"a branch port on from point 3", {1, 2}, kBranchPort, 3, 2500, withoutPoint3, 2},
      {"a branch back from point 3", {3, 4}, kBackward, 3, 1750, withoutPoint2, 2},
      {"a branch on from point 2", {1, 2}, kForward, 2, 1250, withoutPoint3, 2},
      {"a branch port on from point 2", {1, 2}, kBranchPort, 2, 1500, withoutPoint3, 2},
  };
  for (const auto& [what, fixed, rider, node, x, staying, countsFrom] : cases) {
    SCOPED_TRACE(what);
    const OccurrenceHandle pipe = AddFixedAt(Straight(4), fixed);
    const OccurrenceHandle branch = AddRoute(Root(), {.points = {{0, 0, 0}, {x, 0, 900}}});
    if (rider == kBranchPort) {
      ConnectToPort(branch, 1, pipe, AddBranchPort(pipe, {.index = node, .point = {x, 0, 0}}));
    } else if (rider == kBackward) {
      BranchBackFrom(branch, pipe, node, 250);
    } else {
      BranchFrom(branch, 1, pipe, node, 250);
    }
    // A branch port stands 50 above the centre line, so what is connected to it starts there.
    const QOTMathPoint start{x, 0, rider == kBranchPort ? 50.0 : 0.0};
    // Asserted before the correction, since a rider that started elsewhere would make the
    // comparison after it meaningless.
    ASSERT_TRUE(IsAt(Updated(branch)[0], start));

    EXPECT_EQ(Route(pipe)->CorrectReferencesAfterEdit(), S_OK);
    EXPECT_TRUE(AreAt(GlobalPoints(pipe), staying));
    EXPECT_TRUE(IsAt(Updated(branch)[0], start));
    // The place alone does not tell the side: 750 could be reached on from point 1 as well as back
    // from the new point 2.
    EXPECT_TRUE(IsCountedFrom(pipe, countsFrom, rider == kBranchPort));
  }
}

TEST_F(CorrectionTest, SuccessIsReportedOnlyWhenWhatCountedFromAPointThatWentKeptItsPlace) {
  // Every pass builds a fresh route and moves the fault one edit further. The loop ends at the
  // first pass in which the fault does not fire, as the correction then has no edit of that
  // number.
  for (int pass = 1;; ++pass) {
    SCOPED_TRACE(testing::Message() << "edit " << pass << " refused");
    const OccurrenceHandle pipe = AddFixedAt(Straight(4), {1, 2, 4});
    const OccurrenceHandle branch = AddRoute(Root(), {.points = {{0, 0, 0}, {0, 0, 900}}});
    BranchFrom(branch, 1, pipe, 3, 250);
    const OccurrenceHandle riser = AddRoute(Root(), {.points = {{0, 0, 0}, {2500, 0, 900}}});
    ConnectToPort(riser, 1, pipe, AddBranchPort(pipe, {.index = 3, .point = {2500, 0, 0}}));
    const ArmedFault fault(pass);
    const HRESULT result = Route(pipe)->CorrectReferencesAfterEdit();
    if (!fault.HasFired()) break;
    // A reported failure promises nothing about the places, so such a pass is not examined
    // further.
    if (FAILED(result)) continue;
    EXPECT_TRUE(AreAt(GlobalPoints(pipe), {{0, 0, 0}, {1000, 0, 0}, {3000, 0, 0}}));
    EXPECT_TRUE(IsCountedFrom(pipe, 2, false) && IsCountedFrom(pipe, 2, true));
    EXPECT_TRUE(IsAt(Updated(branch)[0], {2250, 0, 0}));
    EXPECT_TRUE(IsAt(Updated(riser)[0], {2500, 0, 50}));
  }
}

TEST_F(CorrectionTest, WhateverCallFailsABranchStaysInPlaceWheneverTheCorrectionSucceeds) {
  // The branch counts back from point 2, which goes: a place taken for that of its point would lose point 1 below it.
  // The branch port counts on from it. Both go on counting from points that the route keeps.
  SweepFaults(
      [&](const Attempt& attempt) {
        // The layout is built outside the attempt, so that the sweep concerns the correction and
        // not the setup.
        const OccurrenceHandle pipe = AddFixedAt(Straight(4), {3, 4});
        const OccurrenceHandle branch = AddRoute(Root(), {.points = {{0, 0, 0}, {750, 0, 900}}});
        const QOTIPVQPointOnCurve_var branchPoint = BranchBackFrom(branch, pipe, 2, 250);
        const OccurrenceHandle riser = AddRoute(Root(), {.points = {{0, 0, 0}, {1500, 0, 900}}});
        const int port = AddBranchPort(pipe, {.index = 2, .point = {1500, 0, 0}});
        ConnectToPort(riser, 1, pipe, port);
        if (FAILED(attempt([&] { return Route(pipe)->CorrectReferencesAfterEdit(); }))) return;
        EXPECT_TRUE(IsAt(Updated(branch)[0], {750, 0, 0}));
        EXPECT_TRUE(IsAt(Updated(riser)[0], {1500, 0, 50}));
        const std::optional<QOTListValQOTISpecObject_var> points = rvx::PointsOf(Route(pipe));
        // Locate counts from 1 and gives 0 for what is not in the list, so a nonzero result shows
        // that the node is still one of the route's points.
        ASSERT_TRUE(points);
        EXPECT_NE(points->Locate(NodeOf(branchPoint)), 0) << "the branch counts from a point that went";
        QOTISpecObject_var portNode;
        BranchPointOfPort(pipe, port)->GetReferencePoint(portNode);
        EXPECT_NE(points->Locate(portNode), 0) << "the port counts from a point that went";
      },
      {.letsRaisedErrorsThrough = true});
}

TEST_F(CorrectionTest, GivesABranchBackAReferenceAndUpdatesIt) {
  const OccurrenceHandle pipe = AddFixedAt(Straight(4), {1, 2, 4});
  const OccurrenceHandle branch = AddRoute(Root(), {.points = {{0, 0, 0}, {0, 0, 900}}});
  const QOTISpecObject_var branchPoint = BranchFrom(branch, 1, pipe, 3, 250);
  Remove(pipe, {3});
  // The far end is put straight above the place that the branch had, 2000 + 250. The centre line
  // comes to 400 when the first point is back there and the branch has been updated.
  MovePoint(RoutePoint(branch, 2), {2250, 0, 400});

  EXPECT_EQ(Route(pipe)->CorrectReferencesAfterEdit(), S_OK);
  EXPECT_TRUE(NodeOf(branchPoint) == RoutePoint(pipe, 2));
  EXPECT_NEAR(CentreLineOf(branch)->Length(), 400, kTolerance);
}

TEST_F(CorrectionTest, GivesAnInsulationBackTheNodeThatItsEndLost) {
  const OccurrenceHandle pipe = AddFixedAt(Straight(4), {1, 2, 4});
  const OccurrenceHandle insulation = Insulate(pipe, {.start = 3, .end = 4, .setBack1 = 100});
  Remove(pipe, {3});
  int start = 0;
  int end = 0;
  // Confirms that the removal did cost the insulation its node; otherwise the correction would
  // have nothing to restore.
  ASSERT_EQ(QOTIRvxInsulationRoute_var(insulation)->GetSpan(start, end), E_FAIL);

  EXPECT_EQ(Route(pipe)->CorrectReferencesAfterEdit(), S_OK);
  EXPECT_EQ(SpanOf(insulation), std::pair(2, 3));
  // The lost node stood at 2000 and the set-back was 100, so the end belongs at 2100, which is
  // 1100 on from the new start node at 1000.
  EXPECT_TRUE(AreAt(EndsOf(insulation), {{2100, 0, 0}, {3000, 0, 0}}));
}

TEST_F(CorrectionTest, WithNothingToRemoveItStillUpdatesTheBranchesOnTheCurveAndOnThePorts) {
  const OccurrenceHandle pipe = AddFixedAt(Straight(3), {1, 2, 3});
  const OccurrenceHandle branch = AddRoute(Root(), {.points = {{0, 0, 0}, {0, 0, 900}}});
  BranchFrom(branch, 1, pipe, 1, 250);
  const OccurrenceHandle riser = AddRoute(Root(), {.points = {{0, 0, 0}, {1500, 0, 900}}});
  ConnectToPort(riser, 1, pipe, AddBranchPort(pipe, {.index = 2, .point = {1500, 0, 0}}));
  MovePoint(RoutePoint(branch, 2), {250, 0, 400});
  // The far ends move after everything is connected, so the lengths below hold after an update:
  // 400 from the curve, and 650 - 50 = 600 from the port.
  MovePoint(RoutePoint(riser, 2), {1500, 0, 650});

  EXPECT_EQ(Route(pipe)->CorrectReferencesAfterEdit(), S_OK);
  EXPECT_EQ(GlobalPoints(pipe).size(), 3);
  EXPECT_NEAR(CentreLineOf(branch)->Length(), 400, kTolerance);
  EXPECT_NEAR(CentreLineOf(riser)->Length(), 600, kTolerance);
}

TEST_F(CorrectionTest, EveryLayerKeepsItsEndsAndCountsFromPointsThatStay) {
  // The start ends count from the middle of the bend at point 2; the others from the route's last point.
  const OccurrenceHandle pipe = AddFixedAt(
      {.points = {{0, -900, 0}, {0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}, {3000, 0, 0}, {4000, 0, 0}}, .bendRadius = 200},
      {1, 2, 6});
  // Both layers use the same two nodes, and both nodes go. The inner start at 2100 lies 1900 past
  // the bend's end at x = 200, and half the quarter bend adds 200 * pi / 4, about 157. The new
  // length is therefore about 2057, not the 2100 from the corner.
  const OccurrenceHandle inner = Insulate(pipe, {.start = 4, .end = 5, .setBack1 = 100, .setBack2 = 50});
  const OccurrenceHandle outer = Insulate(pipe, {.start = 4, .end = 5, .setBack1 = 200, .setBack2 = 150});

  EXPECT_EQ(Route(pipe)->CorrectReferencesAfterEdit(), S_OK);
  EXPECT_EQ(GlobalPoints(pipe).size(), 3);
  EXPECT_EQ(SpanOf(inner), std::pair(2, 3));
  EXPECT_EQ(SpanOf(outer), std::pair(2, 3));
  EXPECT_TRUE(AreAt(EndsOf(inner), {{2100, 0, 0}, {2950, 0, 0}}));
  EXPECT_TRUE(AreAt(EndsOf(outer), {{2200, 0, 0}, {2850, 0, 0}}));
}

TEST_F(CorrectionTest, AnInsulationStaysInPlaceOnAPlacedRouteWhicheverWayItWasLaid) {
  RouteSpec spec = Straight(6);
  spec.placement = QuarterTurnThen({0, 0, 50});
  const OccurrenceHandle pipe = AddFixedAt(spec, {1, 2, 6});
  const OccurrenceHandle along = Insulate(pipe, {.start = 4, .end = 5, .setBack1 = 100, .setBack2 = 50});
  // Its first set-back is taken from node 5, at 4000, back to 3850, and its second from node 4, at
  // 3000, on to 3200.
  const OccurrenceHandle against = Insulate(pipe, {.start = 5, .end = 4, .setBack1 = 150, .setBack2 = 200});

  EXPECT_EQ(Route(pipe)->CorrectReferencesAfterEdit(), S_OK);
  EXPECT_EQ(SpanOf(along), std::pair(2, 3));
  EXPECT_EQ(SpanOf(against), std::pair(3, 2));
  EXPECT_TRUE(AreAt(EndsOf(along), {{0, 3100, 50}, {0, 3950, 50}}));
  // The ends come in the order of the route although the span is reversed. The quarter turn
  // carries the pipe's x onto y, and the placement adds the 50 in z.
  EXPECT_TRUE(AreAt(EndsOf(against), {{0, 3200, 50}, {0, 3850, 50}}));
}

TEST_F(CorrectionTest, NoLayerLosesItsNodeWhicheverLookupFindsNothing) {
  for (int pass = 1;; ++pass) {
    SCOPED_TRACE(testing::Message() << "lookup " << pass << " finds nothing");
    const OccurrenceHandle pipe = AddFixedAt(Straight(4), {1, 2, 4});
    const OccurrenceHandle layers[] = {Insulate(pipe, {.start = 3, .end = 4, .setBack1 = 100}),
                                       Insulate(pipe, {.start = 3, .end = 4, .setBack1 = 200})};
    // Declared outside the block because it is judged after the fault has gone out of scope; the
    // GetSpan calls that follow are lookups that the fault must not disturb.
    HRESULT result = S_OK;
    {
      const ArmedFault fault(pass, ArmedFault::kFail, ArmedFault::kLookup);
      // A raised error counts as a failure here: what a failure leaves is swept in the table of host failures.
      try {
        result = Route(pipe)->CorrectReferencesAfterEdit();
      } catch (const QOTRaisedError&) {
        result = E_FAIL;
      }
      if (!fault.HasFired()) break;
    }
    if (FAILED(result)) continue;
    for (const OccurrenceHandle& layer : layers) {
      int start = 0;
      int end = 0;
      // Both layers counted from the same removed point, so a success that mended one and left the
      // other without a node would show here.
      EXPECT_EQ(QOTIRvxInsulationRoute_var(layer)->GetSpan(start, end), S_OK);
    }
  }
}

TEST_F(CorrectionTest, AnInsulationEndCountsFromTheFreeEndOfTheRoute) {
  const OccurrenceHandle pipe = AddFixedAt(Straight(4), {3, 4});
  const OccurrenceHandle insulation = Insulate(pipe, {.start = 2, .end = 3});
  EXPECT_EQ(Route(pipe)->CorrectReferencesAfterEdit(), S_OK);
  EXPECT_TRUE(AreAt(GlobalPoints(pipe), {{0, 0, 0}, {2000, 0, 0}, {3000, 0, 0}}));
  // Point 2 goes, and the start at 1000 counts from point 1, which has no port but is the route's
  // end. The old point 3 is now point 2.
  EXPECT_EQ(SpanOf(insulation), std::pair(1, 2));
  EXPECT_TRUE(AreAt(EndsOf(insulation), {{1000, 0, 0}, {2000, 0, 0}}));
}

TEST_F(CorrectionTest, ARefusedRemovalFailsAfterTheUpdate) {
  int refusals = 0;
  for (int pass = 1;; ++pass) {
    const OccurrenceHandle pipe = AddFixedAt(Straight(3), {1, 3});
    // Takes point 2 out of line, so that the length tells the two outcomes apart: two legs of 1250
    // make 2500, and without the point the route would be 2000 long.
    MovePoint(RoutePoint(pipe, 2), {1000, 0, 750});
    const ArmedFault fault(pass);
    const HRESULT result = Route(pipe)->CorrectReferencesAfterEdit();
    if (!fault.HasFired()) break;
    // With two points left the removal went through in spite of the fault, so this pass is not a
    // refusal.
    if (GlobalPoints(pipe).size() == 2) continue;
    ++refusals;
    EXPECT_EQ(result, E_FAIL);
    EXPECT_NEAR(CentreLineOf(pipe)->Length(), 2500, kTolerance);
  }
  // Exactly one of the faults leaves point 2 in place. The count also keeps the test from passing
  // when no pass reached the checks above.
  EXPECT_EQ(refusals, 1);
}

}  // namespace
}  // namespace test
