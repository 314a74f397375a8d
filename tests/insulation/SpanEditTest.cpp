/*
 * These tests move, cut and reattach insulations on a pipe whose nodes 1 to 8 lie at 1000 to 8000
 * mm. A test lays insulations by two nodes and their set-backs, runs an edit, and then compares
 * node numbers through SpanOf and the covered stretch through Covers, which takes its two
 * positions in the route's direction. Lengths handed to RelinkEnd are in metres, while set-backs
 * given to Insulate and positions are in millimetres. Where an edit is refused, the picture or the
 * spans taken before it must still hold. Cuts on the fixture's own route go through Cut, which
 * fills created_; cuts on other routes call SplitInsulationsAtNode directly.
 */
#include <features/QOTIPVQSplit.h>
#include <features/QOTIPrtPart.h>
#include <routing/QOTIOrzSpecification.h>
#include <routing/QOTOrzPLMServices.h>
#include <runtime/QOTIAlias.h>

#include "host/routing/Groups.h"
#include "host/runtime/Variables.h"
#include "tests/insulation/Picture.h"
#include "tests/support/FaultSweep.h"

namespace test {
namespace {

// The point that an end is measured from, which is not where the end lies: with a set-back the two
// are apart by that distance.
QOTISpecObject_var NodeOf(const QOTIPVQPointOnCurve_var& endPoint) {
  QOTISpecObject_var node;
  endPoint->GetReferencePoint(node);
  return node;
}

class SpanEditTest : public InsulatedPipeTest {
 protected:
  // Cuts on route_ only, by default between nodes 4 and 5, so that the gap runs from 4000 to 5000.
  // Whatever the result, created_ is overwritten, so after a second Cut only the pieces of that
  // one are left to look at.
  HRESULT Cut(const QOTListPtrQOTBaseUnknown& insulations, int nodeA = 4, int nodeB = 5) {
    QOTCountedList created;
    const HRESULT result = route_->SplitInsulationsAtNode(&insulations, &nodeA, &nodeB, &created);
    created_ = ObjectsIn(created);
    return result;
  }

  // The pieces made by the last Cut, in the order in which it listed them. A direct call of
  // SplitInsulationsAtNode does not touch them.
  Objects created_;
};

// Without a length the set-back goes along with the end. Set back 100 and 200 on nodes 2 to 4, the
// insulation covers 2100 to 3800; with its second end on node 6 it ends at 6000 - 200 = 5800.
TEST_F(SpanEditTest, ARelinkedEndKeepsItsSetBackAndItsName) {
  const QOTIRvxInsulationRoute_var insulation = Insulate(pipe_, {2, 4, 20, 100, 200});
  const QOTISpecObject_var end = EndPointOf(insulation, 2);
  const QOTISpecObject_var oldNode = NodeOf(end);
  const int contents = ContentCount(insulation);

  ASSERT_EQ(insulation->RelinkEnd(end, RoutePoint(pipe_, 6), pipe_, nullptr), S_OK);
  EXPECT_EQ(SpanOf(insulation), Nodes(2, 6));
  EXPECT_TRUE(Covers(insulation, 2100, 5800));
  EXPECT_EQ(QOTIAlias_var(NodeOf(end))->GetAlias(), "InsulationEndTwo");
  // The old node had no other user, so it goes with the relink. EndsThatArePlainNodes has the
  // opposite case, where a node stays because a point still refers to it.
  EXPECT_TRUE(IsDeleted(oldNode));

  // RelinkEnd takes the end point itself, not the node it refers to, and needs a node to go to.
  // The count dates from before the first relink, so it shows both that a relink swaps one node
  // for another and that a refusal leaves nothing behind.
  EXPECT_EQ(insulation->RelinkEnd(NodeOf(end), RoutePoint(pipe_, 7), pipe_, nullptr), E_FAIL);
  EXPECT_EQ(insulation->RelinkEnd(end, nullptr, pipe_, nullptr), E_INVALIDARG);
  EXPECT_EQ(ContentCount(insulation), contents);

  // A node that already goes by the name of an end keeps its own.
  QOTIAlias_var(RoutePoint(pipe_, 7))->SetAlias("InsulationEndAtTheValve");
  ASSERT_EQ(insulation->RelinkEnd(end, RoutePoint(pipe_, 7), pipe_, nullptr), S_OK);
  EXPECT_EQ(QOTIAlias_var(NodeOf(end))->GetAlias(), "InsulationEndAtTheValve");
}

// RelinkEnd moves one end at a time and accepts a node of another route. It is the reading of the
// pair that then fails, since no two node numbers of a single route describe the insulation any
// more.
TEST_F(SpanEditTest, EndsOnTwoRoutesAreNoSpan) {
  const QOTIRvxInsulationRoute_var insulation = Insulate(pipe_, {2, 4});
  const OccurrenceHandle other = AddRoute(Root(), {.points = {OnPipe(3000), {500, 3000, 50}}});
  ASSERT_EQ(insulation->RelinkEnd(EndPointOf(insulation, 2), RoutePoint(other, 1), other, nullptr), S_OK);

  QOTBaseUnknown_var node1;
  QOTBaseUnknown_var node2;
  EXPECT_EQ(insulation->GetEnds(node1.Put(), node2.Put(), nullptr, nullptr, nullptr, nullptr), E_FAIL);
  int index1 = -1;
  int index2 = -1;
  EXPECT_EQ(insulation->GetEnds(node1.Put(), node2.Put(), &index1, &index2, nullptr, nullptr), E_FAIL);
  // The indices start at -1 so that the reset shows: a failing GetEnds hands back null nodes and
  // zero indices, not the one end that could still be found on the pipe.
  EXPECT_TRUE(!node1 && !node2 && index1 == 0 && index2 == 0);
  EXPECT_EQ(SpanOf(insulation), Nodes(0, 0));
}

// The first end goes to node 3 and 250 mm back from it, 3000 - 250 = 2750, which is still on the
// route although it lies before the node.
TEST_F(SpanEditTest, ANegativeLengthCountsBackwardWithinTheNewRange) {
  const QOTIRvxInsulationRoute_var insulation = Insulate(pipe_, {2, 4});
  const QOTIPVQPointOnCurve_var start = EndPointOf(insulation, 1);
  const double length = -0.25;
  ASSERT_EQ(insulation->RelinkEnd(start, RoutePoint(pipe_, 3), pipe_, &length), S_OK);
  EXPECT_TRUE(Covers(insulation, 2750, 4000));

  QOTILmvParm_var distance;
  start->GetLength(distance);
  // The stored length is a size without a sign; which way it counts is held apart from it. So -0.1
  // is refused even though this end counts backward. The upper limit lies between 2.2 and 2.3 m,
  // and a relink has to set it anew for the new node.
  EXPECT_EQ(distance->SetRealValue(2.2), S_OK);
  EXPECT_EQ(distance->SetRealValue(2.3), E_FAIL);
  EXPECT_EQ(distance->SetRealValue(-0.1), E_FAIL);
}

// A positive length counts from the node into the insulation, a negative one back along the route.
// For a first end these are opposite ways; for a second end they are the same. From node 3, a
// second end given -0.5 lies at 2500 and one given 0.9995 at 2000.5.
TEST_F(SpanEditTest, ALengthThatCannotBeKeptIsRefused) {
  // An end is put at a length from a node only where that lies on the route, and short of the insulation's other end.
  const struct {
    Nodes span;
    int end;
    int node;
    double length;
    HRESULT result;
    // What is covered after the call. In a refused case this is simply the stretch between the
    // nodes of the span, since nothing has moved.
    double from;
    double to;
  } cases[] = {
      {{1, 3}, 1, 1, -0.3, E_FAIL, 1000, 3000},  // before the route's first point
      {{6, 8}, 1, 8, 0.5, E_FAIL, 6000, 8000},   // beyond its last point
      {{5, 6}, 1, 5, 1.5, E_FAIL, 5000, 6000},   // past the other end
      {{2, 4}, 1, 4, 0.0, E_FAIL, 2000, 4000},   // onto it
      {{2, 4}, 2, 3, -1.0, E_FAIL, 2000, 4000},  // from the end's side, counted back onto it
      {{5, 6}, 1, 5, 0.5, S_OK, 5500, 6000},
      {{1, 3}, 1, 2, -0.3, S_OK, 1700, 3000},
      {{2, 4}, 2, 3, -0.5, S_OK, 2000, 2500},
      {{6, 8}, 1, 8, -1.5, S_OK, 6500, 8000},
      // Half a millimetre short of the other end, from either side.
      {{2, 4}, 1, 3, 0.9995, S_OK, 3999.5, 4000},
      {{2, 4}, 2, 3, 0.9995, S_OK, 2000, 2000.5},
  };
  for (const auto& [span, end, node, length, result, from, to] : cases) {
    SCOPED_TRACE(testing::Message() << "end " << end << " of " << span.first << " to " << span.second << ", " << length
                                    << " from node " << node);
    // A pipe for each case, so that no insulation of an earlier case lies beneath this one or
    // shows up in its picture.
    const OccurrenceHandle pipe = AddPipe();
    const QOTIRvxInsulationRoute_var insulation = Insulate(pipe, {span.first, span.second});
    const std::string before = PictureOf(pipe);
    const int contents = ContentCount(insulation);
    EXPECT_EQ(insulation->RelinkEnd(EndPointOf(insulation, end), RoutePoint(pipe, node), pipe, &length), result);
    // The solids are built again before they are compared. A refused relink that had left a
    // changed link or length behind would show only after such an update.
    EXPECT_EQ(QOTIRvxInsulatedRoute_var(pipe)->UpdateAllInsulations(), S_OK);
    EXPECT_TRUE(Covers(insulation, from, to));
    if (FAILED(result)) {
      EXPECT_EQ(PictureOf(pipe), before);
      EXPECT_EQ(ContentCount(insulation), contents);
    }
  }

  // An end that is its node itself holds no distance from it.
  const QOTIRvxInsulationRoute_var plain = Insulate(pipe_, {2, 4});
  QOTListValQOTBaseUnknown_var users;
  // The split that bounds the solid is found as a user of the end point; the list counts from 1.
  // Giving the split the node itself as its first limit takes the point on the curve, and with it
  // the stored length, out of the end.
  QOTIStructureAnalyse_var(EndPointOf(plain, 1))->ListUsers("QOTIPVQSplit", users);
  QOTIPVQSplit_var(users[1])->SetLimit(NodeOf(EndPointOf(plain, 1)), QOTIPVQSplit::kFirstLimit);
  const std::string before = PictureOf(pipe_);
  const double away = 0.5;
  // There is no length to write 0.5 into, so the call is refused and the picture stays. A length
  // of nought needs no storing, and the same end then moves to node 3.
  EXPECT_EQ(plain->RelinkEnd(EndPointOf(plain, 1), RoutePoint(pipe_, 3), pipe_, &away), E_FAIL);
  EXPECT_EQ(PictureOf(pipe_), before);
  const double none = 0.0;
  EXPECT_EQ(plain->RelinkEnd(EndPointOf(plain, 1), RoutePoint(pipe_, 3), pipe_, &none), S_OK);
  EXPECT_TRUE(Covers(plain, 3000, 4000));
}

TEST_F(SpanEditTest, ALengthFromANodeOnABendCountsFromTheBend) {
  // A bend of 200 mm at node 2: 1800 mm to the bend, 314.16 round it, 2800 beyond; node 2 counts from the bend's
  // middle at 1957.08, which is (1941.42, 58.58, 0), and the route ends at 4914.16.
  const QOTMathPoint bend{1941.42, 58.58, 0};
  // Worked from the middle of the bend at 1957.08: less 2000 is -42.92, before the route begins.
  // Plus 2600 is 4557.08, past the other end at 4914.16 - 500 = 4414.16. Plus 500 is 2457.08,
  // which is 342.92 beyond the bend's end at 2114.16, so y is 200 + 342.92 = 542.92. Less 500 is
  // 1457.08 on the first leg.
  const struct {
    Nodes span;
    double setBack2;
    double length;
    HRESULT result;
    QOTMathPoint from;
    QOTMathPoint to;
  } cases[] = {
      {{1, 3}, 0, -2.0, E_FAIL, {0, 0, 0}, {2000, 3000, 0}},  // before the route's first point
      {{2, 3}, 500, 2.6, E_FAIL, bend, {2000, 2500, 0}},      // past the other end
      {{2, 3}, 500, 0.5, S_OK, {2000, 542.92, 0}, {2000, 2500, 0}},
      {{1, 3}, 0, -0.5, S_OK, {1457.08, 0, 0}, {2000, 3000, 0}},
  };
  for (const auto& [span, setBack2, length, result, from, to] : cases) {
    SCOPED_TRACE(testing::Message() << "end 1 of " << span.first << " to " << span.second << ", " << length
                                    << " from node 2");
    const OccurrenceHandle pipe =
        AddRoute(Root(), {.points = {{0, 0, 0}, {2000, 0, 0}, {2000, 3000, 0}}, .bendRadius = 200});
    const QOTIRvxInsulationRoute_var insulation =
        Insulate(pipe, {.start = span.first, .end = span.second, .setBack2 = setBack2});
    const std::string before = PictureOf(pipe);
    const int contents = ContentCount(insulation);
    EXPECT_EQ(insulation->RelinkEnd(EndPointOf(insulation, 1), RoutePoint(pipe, 2), pipe, &length), result);
    EXPECT_EQ(QOTIRvxInsulatedRoute_var(pipe)->UpdateAllInsulations(), S_OK);
    // The expected points are rounded to two decimals, hence a tolerance of 0.01 in place of the
    // usual one.
    EXPECT_TRUE(AreAt(FacesOf(insulation), {from, to}, 0.01));
    if (FAILED(result)) {
      EXPECT_EQ(PictureOf(pipe), before);
      EXPECT_EQ(ContentCount(insulation), contents);
    }
  }
}

TEST_F(SpanEditTest, EndsThatArePlainNodes) {
  const QOTIRvxInsulationRoute_var insulation = Insulate(pipe_, {2, 4});
  QOTBaseUnknown_var first;
  QOTBaseUnknown_var second;
  // Both ends are points on the curve already, so there is nothing to recreate. The same call
  // succeeds further down, once both have become plain nodes.
  EXPECT_EQ(insulation->RecreateEndPoints(first.Put(), second.Put()), E_FAIL);

  const QOTISpecObject_var keptPoint = EndPointOf(insulation, 2);
  QOTListValQOTBaseUnknown_var users;
  QOTIStructureAnalyse_var(keptPoint)->ListUsers("QOTIPVQSplit", users);
  const QOTIPVQSplit_var split = users[1];
  const int node = 3;
  bool found = false;
  // The ends are made plain one after the other, because the half-way state matters: with one
  // plain node and one point on the curve the query fails, and with two plain nodes it answers.
  // Node 3 lies within 2 to 4, node 6 does not.
  split->SetLimit(NodeOf(EndPointOf(insulation, 1)), QOTIPVQSplit::kFirstLimit);
  EXPECT_EQ(route_->GetInsulationsPassingPoint(&node, nullptr, &found, nullptr), E_FAIL);
  split->SetLimit(NodeOf(keptPoint), QOTIPVQSplit::kSecondLimit);
  EXPECT_EQ(route_->GetInsulationsPassingPoint(&node, nullptr, &found, nullptr), S_OK);
  EXPECT_TRUE(found);
  const int beyond = 6;
  EXPECT_EQ(route_->GetInsulationsPassingPoint(&beyond, nullptr, &found, nullptr), S_OK);
  EXPECT_FALSE(found);

  // Moves whatever ends at node 4 to node 5. The split no longer uses keptPoint, but keptPoint
  // still refers to its node, so that node must not be deleted along with the old link.
  ASSERT_EQ(route_->MoveInsulationEndsToNode(RoutePoint(pipe_, 5), 4), S_OK);
  EXPECT_TRUE(Covers(insulation, 2000, 5000));
  EXPECT_TRUE(NodeOf(keptPoint)) << "a node that is still used stays";

  // Now that both ends are plain nodes, each gets a point on the curve again. Only such a point
  // can hold a length, so the relink to 6000 - 100 = 5900 depends on this step.
  ASSERT_EQ(insulation->RecreateEndPoints(first.Put(), second.Put()), S_OK);
  const double length = -0.1;
  ASSERT_EQ(insulation->RelinkEnd(second, RoutePoint(pipe_, 6), pipe_, &length), S_OK);
  EXPECT_TRUE(Covers(insulation, 2000, 5900));
}

// One call moves the second end of one insulation and the first end of its neighbour, so that two
// that met at node 3 meet at node 4 and no gap opens between them.
TEST_F(SpanEditTest, EndsAtANodeMoveTogetherOrApart) {
  const OccurrenceHandle before = Insulate(pipe_, {1, 3});
  const OccurrenceHandle after = Insulate(pipe_, {3, 8});
  ASSERT_EQ(route_->MoveInsulationEndsToNode(RoutePoint(pipe_, 4), 3), S_OK);
  EXPECT_TRUE(Covers(before, 1000, 4000) && Covers(after, 4000, 8000));

  const QOTListPtrQOTBaseUnknown insulations{before, after};
  const QOTListPtrQOTBaseUnknown endPoints{EndPointOf(before, 2), EndPointOf(after, 1)};
  // The three lists run in parallel. The end flagged 0 goes to the first node given and the end
  // flagged 1 to the second, so the two ends that met at node 4 part to 2000 and 6000.
  const QOTRawCollint atFirstEnd{0, 1};
  const int nodeA = 2;
  const int nodeB = 6;
  ASSERT_EQ(route_->RelinkInsulationEnds(&nodeA, &nodeB, &insulations, &endPoints, &atFirstEnd), S_OK);
  EXPECT_TRUE(Covers(before, 1000, 2000) && Covers(after, 6000, 8000));

  // The error is raised inside the move, which has to turn it into E_FAIL and not let it out to
  // its caller.
  const ArmedFault fault(1, ArmedFault::kThrow);
  EXPECT_EQ(route_->MoveInsulationEndsToNode(RoutePoint(pipe_, 3), 2), E_FAIL);
}

// Both insulations end at node 3. Moving those ends to node 1 would leave the first without a
// length, and moving them to node 8 the second. The move is refused as a whole each time, so the
// one that could have moved stays as well.
TEST_F(SpanEditTest, NoEndIsMovedOntoTheOtherEndOfItsInsulation) {
  const OccurrenceHandle before = Insulate(pipe_, {1, 3});
  const OccurrenceHandle after = Insulate(pipe_, {8, 3});
  for (const int onto : {1, 8}) {
    EXPECT_EQ(route_->MoveInsulationEndsToNode(RoutePoint(pipe_, onto), 3), E_INVALIDARG);
    EXPECT_EQ(SpanOf(before), Nodes(1, 3));
    EXPECT_EQ(SpanOf(after), Nodes(8, 3));
  }
  ASSERT_EQ(route_->MoveInsulationEndsToNode(RoutePoint(pipe_, 2), 3), S_OK);
  EXPECT_TRUE(Covers(before, 1000, 2000) && Covers(after, 2000, 8000));
}

TEST_F(SpanEditTest, ARouteNodeReplacesItsPointInTheInsulation) {
  const OccurrenceHandle insulation = Insulate(pipe_, {2, 4});
  const QOTIWqmGeomRoute_var own = GeomRouteFeatureOf(insulation);
  // Three points at the origin stand in for the nodes of the span, so a point that is replaced by
  // a route node shows at once by its position.
  for (int i = 0; i < 3; ++i) own->AddPoint(AddPoint(insulation, {}), 1, true);

  // Node 3 is the second node of a span that starts at 2, so it replaces the second point. The
  // calls for nodes 1 and 6 match none of the three points; they succeed all the same and change
  // nothing.
  EXPECT_EQ(route_->RelinkInsulationsAtRouteEnd(1, 1, nullptr), S_OK);
  EXPECT_EQ(route_->RelinkInsulationsAtRouteEnd(6, 0, nullptr), S_OK);
  EXPECT_EQ(route_->RelinkInsulationsAtRouteEnd(3, 1, nullptr), S_OK);
  EXPECT_TRUE(AreAt(GlobalPoints(insulation), {{}, OnPipe(3000), {}}));
  // It stops short of the route's last node, so that node is not put at its last point.
  EXPECT_EQ(route_->RelinkInsulationsAtRouteEnd(QOTIRvxInsulatedRoute::kLastNode, 0, nullptr), S_OK);
  EXPECT_TRUE(AreAt(GlobalPoints(insulation), {{}, OnPipe(3000), {}}));
  // The same node as in the first call, but with 0 as the second argument: now it does replace the
  // first point.
  EXPECT_EQ(route_->RelinkInsulationsAtRouteEnd(1, 0, nullptr), S_OK);
  EXPECT_TRUE(AreAt(GlobalPoints(insulation), {OnPipe(1000), OnPipe(3000), {}}));

  for (const int edit : {1, 2}) {
    const ArmedFault fault(edit, ArmedFault::kThrow);
    EXPECT_EQ(route_->RelinkInsulationsAtRouteEnd(4, 0, nullptr), E_FAIL);
  }

  // One that starts on the route's first node has that node at its first point.
  const OccurrenceHandle fromFirst = Insulate(pipe_, {1, 3});
  const QOTIWqmGeomRoute_var ownOfFirst = GeomRouteFeatureOf(fromFirst);
  for (int i = 0; i < 3; ++i) ownOfFirst->AddPoint(AddPoint(fromFirst, {}), 1, true);
  // With a list, only the insulations in it are looked at; with null, as above, those on the route
  // are.
  const QOTListPtrQOTBaseUnknown onlyThat{fromFirst};
  EXPECT_EQ(route_->RelinkInsulationsAtRouteEnd(1, 0, &onlyThat), S_OK);
  EXPECT_TRUE(AreAt(GlobalPoints(fromFirst), {OnPipe(1000), {}, {}}));
}

// The gap runs from 4000 to 5000. Only inner (2100 to 6985) and reversed (2300 to 6800) reach over
// it, and so only they are continued by a new piece. The other four have an end in the gap or on
// its edge and are merely shortened: shortOfB ends at 6000 - 1200 = 4800 and goes back to 4000,
// pastA starts at 3000 + 1500 = 4500 and goes on to 5000.
TEST_F(SpanEditTest, ACutLosesNothingOutsideTheGap) {
  const OccurrenceHandle inner = Insulate(pipe_, {2, 7, 30, 100, 15});
  const OccurrenceHandle reversed = Insulate(pipe_, {7, 2, 20, 200, 300});
  const OccurrenceHandle toNodeB = Insulate(pipe_, {3, 5, 10});
  const OccurrenceHandle shortOfB = Insulate(pipe_, {3, 6, 10, 0, 1200});
  const OccurrenceHandle fromNodeA = Insulate(pipe_, {4, 6, 10});
  const OccurrenceHandle pastA = Insulate(pipe_, {3, 6, 10, 1500});
  ASSERT_EQ(Cut({toNodeB, inner, shortOfB, reversed, fromNodeA, pastA}), S_OK);

  EXPECT_TRUE(Covers(inner, 2100, 4000));
  EXPECT_TRUE(Covers(reversed, 2300, 4000));
  EXPECT_TRUE(Covers(toNodeB, 3000, 4000));
  EXPECT_TRUE(Covers(shortOfB, 3000, 4000));
  EXPECT_TRUE(Covers(fromNodeA, 5000, 6000));
  EXPECT_TRUE(Covers(pastA, 5000, 6000));
  // The new pieces come in the order of their sources in the list: inner, 100 + 2 * 30 = 160
  // across, then reversed around it, 160 + 2 * 20 = 200.
  ASSERT_EQ(created_.size(), 2U);
  EXPECT_EQ(SpanOf(created_[0]), Nodes(5, 7));
  EXPECT_TRUE(Covers(created_[0], 5000, 6985));
  EXPECT_TRUE(Covers(created_[1], 5000, 6800));
  EXPECT_NEAR(DiameterOf(created_[0]), 160, kTolerance);
  EXPECT_NEAR(DiameterOf(created_[1]), 200, kTolerance);
}

// An end may have its node on one side of the gap and lie on the other. shortOfA hangs on node 6
// but ends at 6000 - 2500 = 3500. The cut links it to node 4 with a set-back of 500, so that it
// stays in place and no longer depends on a node beyond the gap.
TEST_F(SpanEditTest, AnEndSetBackOutOfTheGapStaysWhereItWas) {
  const OccurrenceHandle shortOfA = Insulate(pipe_, {2, 6, 10, 0, 2500});
  const OccurrenceHandle pastB = Insulate(pipe_, {3, 7, 10, 2500});
  const OccurrenceHandle backward = Insulate(pipe_, {7, 3, 10, 0, 2500});
  ASSERT_EQ(Cut({shortOfA, pastB, backward}), S_OK);
  EXPECT_TRUE(created_.empty());
  EXPECT_TRUE(Covers(shortOfA, 2000, 3500));
  EXPECT_EQ(SpanOf(shortOfA), Nodes(2, 4));
  EXPECT_TRUE(Covers(pastB, 5500, 7000));
  EXPECT_EQ(SpanOf(pastB), Nodes(5, 7));
  EXPECT_TRUE(Covers(backward, 5500, 7000));
  EXPECT_EQ(SpanOf(backward), Nodes(7, 5));
}

// In both rounds the end's own node is node A, while the solid runs on across the gap. The cut is
// then refused outright, with no new piece and the picture unchanged.
TEST_F(SpanEditTest, AnEndSetBackOutOfItsSpanAcrossTheGapIsNotCut) {
  // Its first end lies 1500 mm before its node 4, and so before node A.
  const QOTIRvxInsulationRoute_var across = Insulate(pipe_, {4, 6});
  const double length = -1.5;
  ASSERT_EQ(across->RelinkEnd(EndPointOf(across, 1), RoutePoint(pipe_, 4), pipe_, &length), S_OK);
  ASSERT_TRUE(Covers(across, 2500, 6000));
  // Turned round, that end is the last, and lies beyond node B.
  const OccurrenceHandle back = AddRoute(Root(), {.points = {OnPipe(6000), OnPipe(4000), OnPipe(3000), OnPipe(1000)}});
  for (const auto& [route, nodeA, nodeB] : {std::tuple{pipe_, 4, 5}, {back, 2, 3}}) {
    if (route == back) {
      // The second round carries the same insulation over to the reversed route, so it relies on
      // the first round having left it uncut on the pipe.
      ASSERT_EQ(Record(pipe_).ReattachTo(back, false, {4, 6}, {2, 1}), S_OK);
    }
    ASSERT_TRUE(Covers(across, route == back ? 6000 : 2500, route == back ? 2500 : 6000));
    const std::string before = PictureOf(route);
    const QOTListPtrQOTBaseUnknown insulations{across};
    QOTCountedList created;
    EXPECT_EQ(QOTIRvxInsulatedRoute_var(route)->SplitInsulationsAtNode(&insulations, &nodeA, &nodeB, &created), E_FAIL);
    EXPECT_TRUE(created.IsEmpty());
    EXPECT_EQ(PictureOf(route), before);
  }
}

TEST_F(SpanEditTest, AContinuationKeepsTheSideOfAnEndSetBackOutOfItsSpan) {
  // From 3750 to 7000, its first end set back before node 4, then carried onto a route that runs the other way, on
  // which it lies from node 2 to node 5 and so ends 250 mm beyond node 5.
  const QOTIRvxInsulationRoute_var reached = Insulate(pipe_, {4, 7});
  const double length = -0.25;
  ASSERT_EQ(reached->RelinkEnd(EndPointOf(reached, 1), RoutePoint(pipe_, 4), pipe_, &length), S_OK);
  const OccurrenceHandle back = AddRoute(
      Root(), {.points = {OnPipe(8000), OnPipe(7000), OnPipe(6000), OnPipe(5000), OnPipe(4000), OnPipe(3000)}});
  ASSERT_EQ(Record(pipe_).ReattachTo(back, false, {4, 7}, {5, 2}), S_OK);
  ASSERT_EQ(SpanOf(reached), Nodes(2, 5));
  ASSERT_TRUE(Covers(reached, 7000, 3750));
  // From 2000 to 6250, its second end turned out of its span.
  const QOTIRvxInsulationRoute_var turned = Insulate(pipe_, {2, 6, 20, 0, 250});
  // Turns the way the end measures: its 250 mm now count forward from node 6, giving 6250 in place
  // of 5750.
  QOTIPVQPointOnCurve_var(EndPointOf(turned, 2))->SetOrientation(kSameOrientation);
  Update(turned);
  ASSERT_TRUE(Covers(turned, 2000, 6250));

  const struct {
    QOTIRvxInsulationRoute_var insulation;
    OccurrenceHandle route;
    int nodeA;
    double kept;
    double from;
    double to;
  } cases[] = {
      {reached, back, 3, 7000, 5000, 3750},
      {turned, pipe_, 4, 2000, 5000, 6250},
  };
  for (const auto& [insulation, route, nodeA, kept, from, to] : cases) {
    SCOPED_TRACE(testing::Message() << "cut at node " << nodeA);
    const QOTListPtrQOTBaseUnknown insulations{insulation};
    const int nodeB = nodeA + 1;
    QOTCountedList created;
    ASSERT_EQ(QOTIRvxInsulatedRoute_var(route)->SplitInsulationsAtNode(&insulations, &nodeA, &nodeB, &created), S_OK);
    ASSERT_EQ(created.Size(), 1);
    // The kept piece ends at node A: 6000 on the reversed route, where positions fall, and 4000 on
    // the pipe. The new piece starts at 5000 in both cases and must end 250 mm beyond its last
    // node, not short of it.
    EXPECT_TRUE(Covers(insulation, kept, kept < from ? 4000 : 6000));
    EXPECT_TRUE(Covers(created[1], from, to));
  }
}

// The outer layer is passed first on purpose. Were the new pieces stacked in that order, the
// jacket's would be 100 + 2 * 10 = 120 across and the wool's 160. They must come out at 160 and
// 140, and sizing the layers again must not change that.
TEST_F(SpanEditTest, NewPiecesKeepTheBuildUpOfTheirSources) {
  const OccurrenceHandle wool = Insulate(pipe_, {2, 7, 20});
  const OccurrenceHandle jacket = Insulate(pipe_, {2, 7, 10});
  ASSERT_NEAR(DiameterOf(jacket), 160, kTolerance);
  ASSERT_EQ(Cut({jacket, wool}), S_OK);
  ASSERT_EQ(created_.size(), 2U);
  EXPECT_NEAR(DiameterOf(created_[0]), 160, kTolerance) << "the jacket's";
  EXPECT_NEAR(DiameterOf(created_[1]), 140, kTolerance) << "the wool's";
  EXPECT_TRUE(Covers(created_[0], 5000, 7000) && Covers(created_[1], 5000, 7000));
  EXPECT_EQ(route_->ResizeInsulationLayers(), S_OK);
  EXPECT_NEAR(DiameterOf(created_[0]), 160, kTolerance);

  // A layer laid over the wool where it is continued stays outside the wool's new piece.
  const OccurrenceHandle pipe = AddPipe();
  const OccurrenceHandle inner = Insulate(pipe, {2, 7, 20});
  const OccurrenceHandle over = Insulate(pipe, {5, 7, 10});
  ASSERT_NEAR(DiameterOf(over), 160, kTolerance);
  // Only the inner layer is cut. If its new piece counted as the newest layer, it would lie
  // outside the one already there, 160 + 2 * 20 = 200 across.
  const QOTListPtrQOTBaseUnknown insulations{inner};
  const int nodeA = 4;
  const int nodeB = 5;
  QOTCountedList created;
  ASSERT_EQ(QOTIRvxInsulatedRoute_var(pipe)->SplitInsulationsAtNode(&insulations, &nodeA, &nodeB, &created), S_OK);
  ASSERT_EQ(created.Size(), 1);
  EXPECT_NEAR(DiameterOf(created[1]), 140, kTolerance);
  EXPECT_EQ(QOTIRvxInsulatedRoute_var(pipe)->ResizeInsulationLayers(), S_OK);
  EXPECT_NEAR(DiameterOf(created[1]), 140, kTolerance);
  EXPECT_NEAR(DiameterOf(over), 160, kTolerance);
}

// Node A and node B may be the same node. There is no gap then, and the two pieces meet at 2000.
TEST_F(SpanEditTest, ARouteOfThreePointsIsCutAtItsMiddle) {
  const OccurrenceHandle pipe = AddRoute(Root(), {.points = {OnPipe(1000), OnPipe(2000), OnPipe(3000)}});
  const OccurrenceHandle insulation = Insulate(pipe, {1, 3});
  const QOTListPtrQOTBaseUnknown insulations{insulation};
  const int node = 2;
  QOTCountedList created;
  ASSERT_EQ(QOTIRvxInsulatedRoute_var(pipe)->SplitInsulationsAtNode(&insulations, &node, &node, &created), S_OK);
  ASSERT_EQ(created.Size(), 1);
  EXPECT_TRUE(Covers(insulation, 1000, 2000));
  EXPECT_TRUE(Covers(created[1], 2000, 3000));
}

TEST_F(SpanEditTest, NothingIsCutUnlessAllCanBe) {
  const OccurrenceHandle good = Insulate(pipe_, {2, 7});
  const OccurrenceHandle flat = Insulate(pipe_, {2, 7});
  const OccurrenceHandle unbuilt = AddInsulation(pipe_);
  facade_->SetInsulationThickness(flat, 0);
  facade_->SetInsulationAttributes(unbuilt, "Foam", 0.02);

  // The sound insulation comes first in each list. A cut that worked through the list without
  // checking all of it beforehand would have shortened it to node 4 by the time it met the bad
  // one. S_FALSE stands for ends that cannot be read, as opposed to a failure.
  EXPECT_EQ(Cut({good, unbuilt}), S_FALSE);
  EXPECT_EQ(Cut({good, flat}), E_FAIL);
  EXPECT_EQ(Cut({good, nullptr}), E_FAIL);
  EXPECT_EQ(Cut({good}, 4, 8), E_INVALIDARG);
  EXPECT_EQ(Cut({}), E_INVALIDARG);
  EXPECT_EQ(SpanOf(good), Nodes(2, 7));
  // Two are listed, not three, because an insulation without a span does not count as lying on the
  // route. No new piece may have joined them.
  EXPECT_EQ(InsulationsOn(pipe_).size(), 2U);
}

TEST_F(SpanEditTest, AContinuationIsMadeLikeItsSource) {
  for (const int byExpression : {0, 1}) {
    const ScopedVariable variable("LA_HDV_DecoupleVariantEvolutionDeactivate", byExpression);
    const OccurrenceHandle source = Insulate(pipe_, {2, 7});
    const QOTIOrzGroup_var group = MakeGroup();
    const QOTIOrzLogicalLine_var line = MakeLogicalLine();
    group->AddMember(source);
    line->AddMember(source);
    SetAttributes(source, {{"V_NominalSize", Value::Text("DN100")}});
    QOTOrzPLMServices::SetEffectivityExpressionOfInstance(source, "Arctic");
    // The specification is given as the source's own in the first round and as inherited in the
    // second. Only an own one is copied to the new piece; an inherited one leaves its name empty
    // there.
    const auto given = byExpression != 0 ? QOTIOrzPhysical::kInherited : QOTIOrzPhysical::kOwn;
    QOTIOrzPhysical_var(source)->SetSpecification({"QOTPiping.InsulationSpec", "Hot"}, given);

    ASSERT_EQ(Cut({source}), S_OK);
    const QOTIRvxInsulationRoute_var made = created_.at(0);
    QOTUnicodeString text;
    made->GetNominalSize(text);
    EXPECT_EQ(text, "DN100");
    QOTOrzPLMServices::GetEffectivityExpressionOfInstance(made, text);
    EXPECT_EQ(text, "Arctic");
    QOTCountedList groups;
    QOTIOrzGroupable_var(made)->ListGroups(groups);
    EXPECT_EQ(ObjectsIn(groups), (Objects{group, line}));
    QOTOrzWYDSpecification specification;
    QOTIOrzPhysical::Status status{};
    QOTIOrzPhysical_var(made)->GetSpecification("QOTPiping.InsulationSpec", specification, status);
    EXPECT_EQ(specification.name, given == QOTIOrzPhysical::kOwn ? "Hot" : "");
  }
}

// The cut is run with a failure at one call after another. S_OK may be returned only with both
// pieces in place, and S_FALSE only with nothing done. After an error, the route's points must be
// unchanged and the source still the first insulation on it.
TEST_F(SpanEditTest, ACutThatSucceedsHasBothPiecesWhicheverCallFails) {
  SweepFaults(
      [&](const Attempt& attempt) {
        // Everything is built anew inside the attempt, since a run may leave its pipe cut. Only
        // the call wrapped in attempt is the one under test.
        const OccurrenceHandle pipe = AddPipe();
        const QOTIRvxInsulatedRoute_var route(pipe);
        const OccurrenceHandle source = Insulate(pipe, {2, 7, 20, 100, 200});
        // Its first end lies on node A, and so goes onto node B, whose distance from it may not be read.
        const OccurrenceHandle fromNodeA = Insulate(pipe, {4, 6, 10});
        const std::string before = PictureOf(pipe);
        const Points points = GlobalPoints(pipe);
        const QOTListPtrQOTBaseUnknown insulations{source, fromNodeA};
        const int nodeA = 4;
        const int nodeB = 5;
        QOTCountedList created;
        const HRESULT result =
            attempt([&] { return route->SplitInsulationsAtNode(&insulations, &nodeA, &nodeB, &created); });
        route->UpdateAllInsulations();
        if (result == S_OK) {
          ASSERT_EQ(created.Size(), 1);
          EXPECT_TRUE(Covers(source, 2100, 4000) && Covers(created[1], 5000, 6800));
          EXPECT_TRUE(Covers(fromNodeA, 5000, 6000));
        } else if (result == S_FALSE) {
          // The ends could not be read, and so nothing is cut.
          EXPECT_TRUE(created.IsEmpty());
          EXPECT_EQ(PictureOf(pipe), before);
        } else {
          EXPECT_TRUE(result == E_FAIL || result == kRaisedThrough) << result;
          if (result == kRaisedThrough) {
            EXPECT_EQ(QOTError::QOTGetLastError()->GetMsgId(), "InjectedFault");
          }
          EXPECT_TRUE(AreAt(GlobalPoints(pipe), points));
          EXPECT_EQ(InsulationsOn(pipe).front(), source);
        }
      },
      {.letsRaisedErrorsThrough = true});
}

TEST_F(SpanEditTest, ReattachesAfterTheOldNodesAreGone) {
  const OccurrenceHandle inner = Insulate(pipe_, {5, 8, 20, 100, 200});
  const OccurrenceHandle outer = Insulate(pipe_, {7, 5, 10});
  // Has to be taken while the nodes are still there: the reattachment works from these lists alone
  // once the points are removed.
  const Record record(pipe_);
  const int contents = ContentCount(inner);
  const OccurrenceHandle half =
      AddRoute(Root(), {.points = {OnPipe(5000), OnPipe(6000), OnPipe(7000), OnPipe(8000)}, .diameter = 200});
  // From the last node down, so that removing one does not shift the numbers of those still to go.
  // The point is fetched first, as its number means nothing once it is off the route.
  for (int node = 8; node >= 5; --node) {
    const QOTISpecObject_var point = RoutePoint(pipe_, node);
    QOTIWqmGeomRoute_var(GeomRouteFeatureOf(pipe_))->RemovePoints({node}, true);
    QOTOrzPartServices::RemovePartFeature(point);
  }

  // An empty mapping is refused, and so is one that names node 5 on a route of four. With all four
  // pairs given, outer goes from 7 and 5 to 3 and 1 and keeps its direction.
  EXPECT_EQ(record.ReattachTo(half, true, {}, {}), E_FAIL);
  EXPECT_EQ(record.ReattachTo(half, true, {5, 8}, {1, 5}), E_FAIL);
  ASSERT_EQ(record.ReattachTo(half, true, {5, 6, 7, 8}, {1, 2, 3, 4}), S_OK);
  EXPECT_TRUE(InsulationsOn(pipe_).empty());
  EXPECT_EQ(InsulationsOn(half), (Objects{inner, outer}));
  EXPECT_EQ(SpanOf(outer), Nodes(3, 1));
  EXPECT_TRUE(Covers(inner, 5100, 7800));
  // The new route is 200 across, so the layers are sized for it: 200 + 2 * 20 + 2 * 10 = 260.
  EXPECT_NEAR(DiameterOf(outer), 260, kTolerance);
  EXPECT_EQ(ContentCount(inner), contents);
}

TEST_F(SpanEditTest, OnAReversedRouteTheCoveredStretchStays) {
  const OccurrenceHandle insulation = Insulate(pipe_, {2, 3, 20, 100, 300});
  // In the coordinates of its own part, the last point has those that node 2 has in the pipe's.
  const OccurrenceHandle merged =
      AddRoute(Root(), {.points = {OnPipe(4000), OnPipe(3000), OnPipe(2000), OnPipe(1000), {2000, 0, 0}}});

  // The pipe's nodes 2 and 3 become 3 and 2. The ends are renumbered to run with the new route,
  // and the set-backs change places with them: 300 from node 2 at 3000 gives 2700, and 100 from
  // node 3 at 2000 gives 2100.
  ASSERT_EQ(Record(pipe_).ReattachTo(merged, false, {2, 3}, {3, 2}), S_OK);
  EXPECT_EQ(SpanOf(insulation), Nodes(2, 3));
  EXPECT_TRUE(Covers(insulation, 2700, 2100));

  // An end set back out of its span, so that both ends measure the same way, stays where it was as well.
  const OccurrenceHandle outward = Insulate(pipe_, {6, 7});
  const double length = -0.25;
  ASSERT_EQ(
      QOTIRvxInsulationRoute_var(outward)->RelinkEnd(EndPointOf(outward, 1), RoutePoint(pipe_, 6), pipe_, &length),
      S_OK);
  ASSERT_TRUE(Covers(outward, 5750, 7000));
  const OccurrenceHandle back = AddRoute(Root(), {.points = {OnPipe(7000), OnPipe(6000), OnPipe(5000)}});
  ASSERT_EQ(Record(pipe_).ReattachTo(back, false, {6, 7}, {2, 1}), S_OK);
  EXPECT_EQ(SpanOf(outward), Nodes(1, 2));
  EXPECT_TRUE(Covers(outward, 7000, 5750));

  // One end is its node itself, which can take on no set-back from the other: it stays where it is.
  const OccurrenceHandle halfPlain = Insulate(pipe_, {4, 5, 20, 0, 300});
  QOTListValQOTBaseUnknown_var users;
  QOTIStructureAnalyse_var(EndPointOf(halfPlain, 1))->ListUsers("QOTIPVQSplit", users);
  // Reversing the route would have to hand the 300 mm of the second end to the first, which as a
  // plain node has no length to hold them. So the whole reattachment fails and the insulation
  // stays on the pipe.
  QOTIPVQSplit_var(users[1])->SetLimit(NodeOf(EndPointOf(halfPlain, 1)), QOTIPVQSplit::kFirstLimit);
  Update(halfPlain);
  const std::string before = PictureOf(pipe_);
  const OccurrenceHandle turned = AddRoute(Root(), {.points = {OnPipe(5000), OnPipe(4000)}});
  EXPECT_EQ(Record(pipe_).ReattachTo(turned, false, {4, 5}, {2, 1}), E_FAIL);
  EXPECT_EQ(PictureOf(pipe_), before);
}

}  // namespace
}  // namespace test
