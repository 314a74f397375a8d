/*
 * Removes, replaces and isolates points of a route and checks what is left: the updated positions,
 * the returned codes, and whether the features that left the route are deleted, hidden or frozen.
 * The tests work on a straight pipe of five points at x = 0 to 4000; the last adds its own.
 * Indices count from one and shift with each insertion and removal, so features are fetched with
 * RoutePoint before the call under test.
 */
#include "host/authoring/Insulation.h"
#include "tests/editing/EditingFixture.h"

namespace test {
namespace {

class RemovalTest : public ModelTest {
 protected:
  /// Puts points 2 and 3 on the two ports of a valve, and a directional point 200 mm behind it at index 4.
  void AddValve() {
    const OccurrenceHandle valve = PartWithPortsAt(Root(), {{1000, 0, 0}, {1300, 0, 0}});
    ConnectToPort(pipe_, 2, valve, 1);
    ConnectToPort(pipe_, 3, valve, 2);
    InsertDirectionalPoint(pipe_, 4, 3, 200);
  }

  QOTRawCollint RemoveWithNode(int index) {
    // The 99 shows whether the call replaces the caller's list: were it only appended to, the
    // comparisons would find {99, 4, 3, 2}.
    QOTRawCollint removed{99};
    // With no place given for a blocking index, an insulation that ends in the node does not stop
    // the removal.
    EXPECT_TRUE(SUCCEEDED(route_->RemoveRoutePoint(&index, nullptr, nullptr, true, nullptr, &removed, true)));
    return removed;
  }

  // Has to stay above route_, which is initialised from it.
  const OccurrenceHandle pipe_ = AddRoute(Root(), Straight(5));
  const QOTIRvxRoute_var route_{pipe_};
};

TEST_F(RemovalTest, RemovesPointsInAnyOrderAndDeletesTheirFeatures) {
  const QOTISpecObject_var second = RoutePoint(pipe_, 2);
  const QOTISpecObject_var fourth = RoutePoint(pipe_, 4);
  // The indices are those from before the call, in any order, and the repeated 4 counts once.
  // Points 2 and 4 stood at 1000 and 3000.
  EXPECT_EQ(Remove(pipe_, {4, 2, 4}), S_FALSE);
  EXPECT_TRUE(AreAt(Updated(pipe_), {{0, 0, 0}, {2000, 0, 0}, {4000, 0, 0}}));
  EXPECT_TRUE(IsDeleted(second));
  EXPECT_TRUE(IsDeleted(fourth));
}

TEST_F(RemovalTest, ANodeGoesWholeFromAnyOfItsPointsAndLeavesNothingBehind) {
  const int contentOfThreePoints = ContentCount(AddRoute(Root(), Straight(3)));
  AddValve();
  EXPECT_TRUE(IsAt(GlobalPoints(pipe_)[3], {1500, 0, 0}));

  // Index 4 is the directional point; it brings along point 3, which it leaves from, and point 2
  // on the valve's other port.
  EXPECT_EQ(RemoveWithNode(4), (QOTRawCollint{4, 3, 2}));
  EXPECT_TRUE(AreAt(Updated(pipe_), {{0, 0, 0}, {3000, 0, 0}, {4000, 0, 0}}));
  // The set "External References" stays, empty; that of the isolated ones was deleted.
  EXPECT_EQ(ContentCount(pipe_), contentOfThreePoints + 1);
}

TEST_F(RemovalTest, FindsTheNodesOfOffsetPointsSupportsAndPlainPoints) {
  AddSupport(pipe_, 4);
  InsertDirectionalPoint(pipe_, 5, 4, 100);
  // Inserted last, at index 3, this moves the support from 4 to 5 and its directional point from 5
  // to 6.
  InsertOffsetPoint(pipe_, 3, 2, {100, 0, 0});
  EXPECT_EQ(RemoveWithNode(5), (QOTRawCollint{6, 5}));
  EXPECT_EQ(RemoveWithNode(2), (QOTRawCollint{3, 2}));
  EXPECT_EQ(RemoveWithNode(2), (QOTRawCollint{2}));
  EXPECT_TRUE(AreAt(Updated(pipe_), {{0, 0, 0}, {4000, 0, 0}}));
}

TEST_F(RemovalTest, APointStaysInTheModelForADirectionalPointUnlessThatGoesToo) {
  const QOTISpecObject_var kept = RoutePoint(pipe_, 2);
  const QOTISpecObject_var freed = RoutePoint(pipe_, 4);
  InsertDirectionalPoint(pipe_, 5, 4, 100, QOTMathI);
  // This shifts the pair behind it: 2 is now the point at 1000, 3 the one at 1100 that counts from
  // it, 5 and 6 those at 3000 and 3100.
  InsertDirectionalPoint(pipe_, 3, 2, 100, QOTMathI);
  Remove(pipe_, {2, 5, 6});
  EXPECT_TRUE(AreAt(Updated(pipe_), {{0, 0, 0}, {1100, 0, 0}, {2000, 0, 0}, {4000, 0, 0}}));
  EXPECT_TRUE(IsDeleted(freed));
  // The point at 1100 still counts from this one, which is therefore only hidden.
  ASSERT_FALSE(IsDeleted(kept));
  EXPECT_FALSE(IsShown(kept));
}

TEST_F(RemovalTest, ADirectionalPointKeepsThePortOfARemovedPortPoint) {
  AddValve();
  // The port stays linked, so no set of isolated references is left to delete.
  EXPECT_EQ(Remove(pipe_, {3}), S_FALSE);
  EXPECT_TRUE(AreAt(Updated(pipe_), {{0, 0, 0}, {1000, 0, 0}, {1500, 0, 0}, {3000, 0, 0}, {4000, 0, 0}}));

  // It now holds the port's vertex itself, and so stays in the model when it leaves the route.
  const QOTISpecObject_var directional = RoutePoint(pipe_, 3);
  EXPECT_EQ(Remove(pipe_, {3}), S_OK);
  EXPECT_TRUE(AreAt(Updated(pipe_), {{0, 0, 0}, {1000, 0, 0}, {3000, 0, 0}, {4000, 0, 0}}));
  EXPECT_FALSE(IsDeleted(directional));
  EXPECT_FALSE(IsShown(directional));
}

TEST_F(RemovalTest, EveryCopyOfADeletedPointIsFrozenButABranchKeepsItsReferenceAlive) {
  const OccurrenceHandle branch = AddRoute(Root(), {.points = {{0, 0, 0}, {1400, 900, 0}}});
  BranchFrom(branch, 1, pipe_, 2, 400);
  const QOTISpecObject_var reference = RoutePoint(pipe_, 2);
  const QOTISpecObject_var copyOfKept = ImportFeature(reference, pipe_, branch);
  const QOTISpecObject_var copies[] = {ImportFeature(RoutePoint(pipe_, 4), pipe_, branch),
                                       ImportFeature(RoutePoint(pipe_, 4), pipe_, branch)};

  Remove(pipe_, {2, 4});
  EXPECT_TRUE(Followed(copyOfKept) == reference);
  for (const QOTISpecObject_var& copy : copies) {
    EXPECT_EQ(copy->GetFather()->GetDisplayName(), "Isolated External References");
  }
  EXPECT_NO_THROW(Update(branch));
  EXPECT_TRUE(IsAt(GlobalPoints(branch)[0], {1400, 0, 0}));
}

TEST_F(RemovalTest, AnInsulationThatEndsInTheNodeVetoesWhenTheCallerAsks) {
  AddValve();
  Insulate(pipe_, {.start = 3, .end = 6});
  const Points before = GlobalPoints(pipe_);
  const int content = ContentCount(pipe_);
  const int inNode = 2;
  int blocking = 0;
  QOTRawCollint removed{99};
  // The node of point 2 is {2, 3, 4} and the insulation starts at 3, so 3 comes back as the
  // blocking index. The result is S_OK all the same: a caller has to look at the index to learn
  // that nothing was removed.
  EXPECT_EQ(route_->RemoveRoutePoint(&inNode, nullptr, nullptr, true, &blocking, &removed, true), S_OK);
  EXPECT_EQ(blocking, 3);
  EXPECT_TRUE(removed.IsEmpty());
  EXPECT_TRUE(AreAt(Updated(pipe_), before));
  EXPECT_EQ(ContentCount(pipe_), content);
  EXPECT_TRUE(IsShown(RoutePoint(pipe_, inNode)));

  const int insideSpan = 5;
  blocking = 0;
  route_->RemoveRoutePoint(&insideSpan, nullptr, nullptr, true, &blocking, &removed, true);
  EXPECT_EQ(blocking, 0);
  EXPECT_EQ(removed, QOTRawCollint{5});
  EXPECT_EQ(RemoveWithNode(inNode), (QOTRawCollint{4, 3, 2}));
}

TEST_F(RemovalTest, ARefusedRemovalReturnsItsFailureAndDeletesNothing) {
  const QOTISpecObject_var point = RoutePoint(pipe_, 2);
  // The route has five points. One index out of range refuses the whole call, so the valid 2 stays
  // on the route too, although it is no longer shown afterwards.
  EXPECT_EQ(Remove(pipe_, {2, 6}), E_INVALIDARG);
  EXPECT_TRUE(AreAt(Updated(pipe_), Straight(5).points));
  EXPECT_FALSE(IsShown(point));

  QOTListValQOTISpecObject_var points{point};
  QOTListValQOTISpecObject_var ports;
  EXPECT_EQ(route_->RemoveRoutePointsKeepSpecs({0}, points, ports, nullptr, true), E_INVALIDARG);
  EXPECT_EQ(points.Size(), 1);
  EXPECT_EQ(route_->RemoveRoutePoint(nullptr, nullptr, nullptr, false, nullptr, nullptr, true), E_INVALIDARG);
  EXPECT_EQ(route_->ReplacePoint(nullptr, 1, nullptr, true, false), E_INVALIDARG);
  EXPECT_EQ(route_->ReplacePoint(AddPoint(Root(), {}), 2, nullptr, true, false), E_INVALIDARG);
  EXPECT_FALSE(IsDeleted(point));
}

TEST_F(RemovalTest, KeepSpecsHandsOutThePointsAndTheirUnlinkedPorts) {
  AddValve();
  const QOTListValQOTISpecObject_var expected{RoutePoint(pipe_, 2), RoutePoint(pipe_, 1)};
  QOTListValQOTISpecObject_var points;
  QOTListValQOTISpecObject_var ports;
  // Both lists run parallel to the indices, in the order asked for: entry 1 belongs to point 2,
  // whose port no longer follows the valve, entry 2 to point 1, which had no port and gives null.
  ASSERT_EQ(route_->RemoveRoutePointsKeepSpecs({2, 1}, points, ports, nullptr, true), S_OK);
  EXPECT_TRUE(points == expected);
  EXPECT_FALSE(IsDeleted(points[1]));
  ASSERT_EQ(ports.Size(), 2);
  EXPECT_TRUE(ports[1] && !Followed(ports[1]) && !ports[2]);

  const QOTISpecObject_var isolatedSet = ports[1]->GetFather();
  EXPECT_EQ(route_->RemoveIsolatedExternalReferences(), S_OK);
  EXPECT_FALSE(IsDeleted(isolatedSet));
}

TEST_F(RemovalTest, ReplacingWithTheNodeRemovesItsDirectionalPoints) {
  AddValve();
  const QOTISpecObject_var replaced = RoutePoint(pipe_, 3);
  // The last argument extends the replacement to the node: the directional point at 1500 goes,
  // while point 2 on the valve's other port stays.
  EXPECT_TRUE(SUCCEEDED(route_->ReplacePoint(AddPoint(pipe_, {2000, 300, 0}), 3, nullptr, true, true)));
  EXPECT_TRUE(AreAt(Updated(pipe_), {{0, 0, 0}, {1000, 0, 0}, {2000, 300, 0}, {3000, 0, 0}, {4000, 0, 0}}));
  EXPECT_TRUE(IsDeleted(replaced));
}

TEST_F(RemovalTest, AnIsolatedPointNoLongerFollowsWhatItWasComputedFrom) {
  const OccurrenceHandle pipe = AddRoute(Root(), {.points = {{0, 0, 0}, {1000, 500, 0}}});
  InsertComputedPoint(pipe, 2, QOTMathI);
  MovePoint(RoutePoint(pipe, 3), {1200, 500, 0});
  // The computed point takes its x from point 3, and once isolated keeps 1200 when point 3 goes on
  // to 1500.
  EXPECT_TRUE(IsAt(Updated(pipe)[1], {1200, 0, 0}));

  const int index = 2;
  EXPECT_EQ(Route(pipe)->IsolatePoint(&index), S_OK);
  MovePoint(RoutePoint(pipe, 3), {1500, 500, 0});
  EXPECT_TRUE(IsAt(Updated(pipe)[1], {1200, 0, 0}));
}

}  // namespace
}  // namespace test
