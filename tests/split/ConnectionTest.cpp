/*
 * Splits routes in two and checks what becomes of the things joined to them: branches, branch
 * ports, neighbours and parts at the end ports, and parallel routes. A test builds a route, joins
 * something to it, splits it, then compares positions and asks which half holds the connection.
 * SplitOff(route, s, f) returns the second half as a route whose point 1 is the former point f, so
 * with f = 4 the old point 6 becomes the copy's point 3. Several tests then move a point of one
 * half, because positions that agree right after the split do not show which half is followed.
 */
#include <algorithm>

#include <routing/QOTIFluMovable.h>
#include <routing/QOTIOrzConnectable.h>
#include <routing/QOTIOrzRoute.h>
#include <routing/QOTOrzAsmServices.h>
#include <routing/QOTOrzServices.h>

#include "host/authoring/Parts.h"
#include "support/Connections.h"
#include "support/ParallelRoutes.h"
#include "support/Routes.h"
#include "tests/split/SplitFixture.h"

namespace test {
namespace {

// Five legs of 1000 with a right-angled turn at each inner point. With the bend radius of 200 that
// AddMain sets, a turn swaps 400 of straight leg for an arc of about 314, so the curve is about
// 4657 long, not 5000.
const Points kStairs{{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {2000, 1000, 0}, {2000, 2000, 0}, {3000, 2000, 0}};

Objects BranchesOf(QOTBaseUnknown* route) {
  QOTCountedList branches;
  QOTIOrzRoute_var(route)->ListBranchRoutes(branches);
  return ObjectsIn(branches);
}

// Looks from the side of `route` alone: it goes through that route's own connections and compares
// the object at the other end of each.
bool AreConnected(QOTBaseUnknown* route, const OccurrenceHandle& other) {
  std::vector<rvx::Connection> connections;
  rvx::ListConnections(route, connections);
  return std::ranges::any_of(connections,
                             [&](const rvx::Connection& connection) { return connection.object == other; });
}

// Overwrites the length and the direction of a point that already lies on a curve; its reference
// point stays as it was. The parameter takes a thousandth of the tests' figure, so 500 is stored
// as 0.5.
void Measure(const QOTIPVQPointOnCurve_var& point, double length, bool backward) {
  QOTILmvParm_var parameter;
  point->GetLength(parameter);
  parameter->SetRealValue(length / 1000);
  point->SetOrientation(backward ? kInvertedOrientation : kSameOrientation);
}

/// For each point of a route, the product that it is parallel to, or null.
Objects MastersOf(QOTBaseUnknown* route) {
  QOTListValQOTISpecObject_var points;
  Route(route)->ListPoints(points);
  Objects masters;
  for (const QOTIWqmParallelPoint_var point : points) {
    const std::optional<rvx::ImportSource> source = rvx::SourceOf(rvx::FirstReferenceOf(point));
    // A point without a source gets an entry too, so entry i stands for point i + 1 and whole
    // lists can be compared.
    masters.emplace_back(source ? source->product : nullptr);
  }
  return masters;
}

class SplitConnectionTest : public ModelTest {
 protected:
  // The placement takes a local (x, y, z) to (-y, x, z + 50): (3500, 2000, 0) is expected at
  // (-2000, 3500, 50). Local and global coordinates therefore cannot be mixed up unnoticed.
  OccurrenceHandle AddMain() {
    return AddRoute(Root(), {.points = kStairs, .bendRadius = 200, .placement = QuarterTurnThen({0, 0, 50})});
  }
  /// Placed otherwise than the main route.
  OccurrenceHandle AddOther() {
    return AddRoute(Root(), {.points = {{0, 0, 900}, {0, 0, 1900}}, .placement = QuarterTurnThen({700, 800, 900})});
  }

  // The fixture's base is built before this member, so Root() can already be used here. Members of
  // derived fixtures may in turn build on this route.
  const OccurrenceHandle main_ = AddMain();
};

// What decides is the place on the curve, not the node that the branch counts from. Node 5 goes to
// the copy, but 2400 back from it lies between points 2 and 3, so that branch stays; 3300 on from
// node 2 lies on the last leg, so that one is carried.
TEST_F(SplitConnectionTest, BranchesStayWhereTheyAreOnTheHalfThatHasTheirPlace) {
  const struct {
    const char* name;
    int node;
    double length;
    bool backward;
    bool carried;
  } cases[] = {
      {"before the cut", 1, 500, false, false},
      {"before the cut, counted back from beyond it", 5, 2400, true, false},
      {"counted back from the bend at the split point", 3, 500, true, false},
      {"counted back from the end of the curve", 0, 4200, true, false},
      {"after the bend that the copy starts at", 4, 500, false, true},
      {"after a bend of the copy", 5, 500, false, true},
      {"counted from before the cut", 2, 3300, false, true},
      {"counted from the start of the curve", 0, 4200, false, true},
      {"counted backward", 6, 300, true, true},
  };
  for (const auto& [name, node, length, backward, carried] : cases) {
    SCOPED_TRACE(name);
    // A split changes the route for good, so each case cuts a main route of its own and leaves
    // main_ alone.
    const OccurrenceHandle main = AddMain();
    const OccurrenceHandle branch = AddOther();
    Measure(BranchFrom(branch, 1, main, node, 0), length, backward);
    // Taken after Measure, since the branch only then has the position that the split must
    // preserve.
    const Points before = Updated(branch);

    const OccurrenceHandle copy = SplitOff(main, 3, 4);
    EXPECT_TRUE(AreAt(Updated(branch), before));
    EXPECT_EQ(BranchesOf(carried ? copy : main), Objects{branch});
    EXPECT_FALSE(AreConnected(carried ? main : copy, branch));
  }
}

TEST_F(SplitConnectionTest, ABranchThatIsOnlyBrowsedIsCarriedAndLeftInDesignMode) {
  const OccurrenceHandle branch = AddOther();
  BranchFrom(branch, 1, main_, 5, 500);
  const Points before = Updated(branch);
  // It has found its discipline's route, and so does not switch its product again by itself.
  Unload(branch);

  const OccurrenceHandle copy = SplitOff(main_, 3, 4);
  // Starts at another mode than the expected one, so that a call that leaves it untouched cannot
  // pass the check below.
  PLMRepLoadMode mode = kStructureMode;
  EXPECT_EQ(QOTOrzPLMObjServices::GetLoadMode(branch, mode), S_OK);
  EXPECT_EQ(mode, kDesignMode);
  EXPECT_EQ(BranchesOf(copy), Objects{branch});
  EXPECT_TRUE(AreAt(Updated(branch), before));
}

// The bypass has one end at 4000 + 300 on the route that is split and the other 500 along a route
// that is not. Carrying the first end over must leave the second, and its connection, alone.
TEST_F(SplitConnectionTest, ABranchKeepsItsPointOnAnotherRouteWhereItIs) {
  const OccurrenceHandle main = AddRoute(Root(), Straight(6));
  const OccurrenceHandle other = AddRoute(Root(), {.points = {{4500, 2000, 0}, {4500, 3000, 0}}});
  const OccurrenceHandle bypass = AddOther();
  BranchFrom(bypass, 1, main, 5, 300);
  BranchFrom(bypass, 2, other, 1, 500);

  const OccurrenceHandle copy = SplitOff(main, 3, 4);
  EXPECT_TRUE(AreAt(Updated(bypass), {{4300, 0, 0}, {4500, 2500, 0}}));
  EXPECT_EQ(BranchesOf(copy), Objects{bypass});
  EXPECT_EQ(BranchesOf(other), Objects{bypass});
}

// Point 4 lies at 3000 and goes to the copy, but 1500 back from it is 1500, which is on the
// source. The other end, at 4000 + 300, belongs to the copy, so the bypass ends up spanning both
// halves.
TEST_F(SplitConnectionTest, ABypassKeepsThePointThatCountedBackAcrossTheCut) {
  const OccurrenceHandle main = AddRoute(Root(), Straight(6));
  const OccurrenceHandle bypass = AddOther();
  Measure(BranchFrom(bypass, 1, main, 4, 0), 1500, /*backward=*/true);
  BranchFrom(bypass, 2, main, 5, 300);

  SplitOff(main, 3, 4);
  EXPECT_TRUE(AreAt(Updated(bypass), {{1500, 0, 0}, {4300, 0, 0}}));
}

TEST_F(SplitConnectionTest, ABypassAcrossTheCutKeepsItsImportsOfTheSource) {
  // One point stays before the cut, the other is carried onto the copy. What the carried one lay on and counted from
  // stays in the branch's part beside what the other still uses.
  const OccurrenceHandle main = AddRoute(Root(), Straight(6));
  const OccurrenceHandle bypass = AddOther();
  Measure(BranchFrom(bypass, 1, main, 4, 0), 1500, /*backward=*/true);
  const QOTIPVQPointOnCurve_var carried = BranchFrom(bypass, 2, main, 5, 300);
  // Noted before the split, because the carried point may refer to other features afterwards,
  // while these two must still be found in the bypass's part.
  QOTISpecObject_var curve;
  QOTISpecObject_var reference;
  ASSERT_EQ(carried->GetCurve(curve), S_OK);
  ASSERT_EQ(carried->GetReferencePoint(reference), S_OK);

  const OccurrenceHandle copy = SplitOff(main, 3, 4);
  QOTListValQOTISpecObject_var features;
  QOTIDescendants_var(PartOf(bypass))->GetAllChildren(QOTISpecObject::ClassName(), features);
  EXPECT_NE(features.Locate(curve), 0);
  EXPECT_NE(features.Locate(reference), 0);
  // The copy's point 2 is the old point 5. Moved from 4000 to 4500, it must take the carried end
  // along to 4500 + 300 = 4800, while the end on the source stays at 1500.
  MovePoint(RoutePoint(copy, 2), {4500, 0, 0});
  EXPECT_TRUE(AreAt(Updated(bypass), {{1500, 0, 0}, {4800, 0, 0}}));
}

/// Refuses one edit after another: a step that is refused does not keep those after it from putting things right. The
/// branch counts back from a point that goes to the copy.
TEST(SplitConnectionFaults, NoBranchThatStaysCountsFromAPointThatHasGone) {
  TheModule();
  bool fired = true;
  // Round n lets the n-th edit of the split fail. The first round in which no fault fires has gone
  // past the last edit and ends the loop.
  for (int edit = 1; fired; ++edit) {
    SCOPED_TRACE(testing::Message() << "edit " << edit << " fails");
    const Model model;
    const OccurrenceHandle main = AddRoute(model.Root(), Straight(6));
    const OccurrenceHandle branch = AddRoute(model.Root(), {.points = {{0, 0, 0}, {1500, 900, 0}}});
    const QOTIPVQPointOnCurve_var point = BranchFrom(branch, 1, main, 5, 0);
    // Counts 2500 back from point 5 at 4000, so the branch sits at 1500 on the source while its
    // reference point is one that the copy takes.
    Measure(point, 2500, /*backward=*/true);
    Updated(branch);
    const OccurrenceHandle copy = CopyRoute(main);
    {
      const ArmedFault fault(edit);
      // The result is not looked at: the check below must hold whether the split succeeds or
      // fails. Whether the fault fired has to be asked before the scope ends its life.
      Split(main, copy, 3, 4);
      fired = fault.HasFired();
    }
    const std::optional<QOTListValQOTISpecObject_var> points = rvx::PointsOf(Route(main));
    QOTISpecObject_var reference;
    point->GetReferencePoint(reference);
    ASSERT_TRUE(points && reference);
    // Followed through its import, the reference must be one of the points that the source has
    // now, whichever edit was refused.
    EXPECT_NE(points->Locate(Followed(reference)), 0);
  }
}

// Both ends count from point 3, but 1000 on from it is exactly point 4, where the copy starts.
// Moving the two new ends separately, to 2100 and to 3200, shows that each end of the bypass is
// tied to the half it lies on.
TEST_F(SplitConnectionTest, ABranchAtEitherEndOfTheCutGoesWithThatPoint) {
  const OccurrenceHandle main = AddRoute(Root(), Straight(6));
  const OccurrenceHandle bypass = AddOther();
  BranchFrom(bypass, 1, main, 3, 0);
  BranchFrom(bypass, 2, main, 3, 1000);

  const OccurrenceHandle copy = SplitOff(main, 3, 4);
  MovePoint(RoutePoint(main, 3), {2100, 0, 0});
  MovePoint(RoutePoint(copy, 1), {3200, 0, 0});
  EXPECT_TRUE(AreAt(Updated(bypass), {{2100, 0, 0}, {3200, 0, 0}}));
}

TEST_F(SplitConnectionTest, BranchPortsBeyondTheSplitPointMoveWithTheirRoutes) {
  // With 3 the copy starts at the split point itself, with 4 at the point after it. The ports lie
  // on legs 1 and 5, well away from the cut, so both give the same result.
  for (const int firstCopyIndex : {3, 4}) {
    const OccurrenceHandle main = AddMain();
    const OccurrenceHandle early = AddOther();
    const OccurrenceHandle late = AddOther();
    const OccurrenceHandle bypass = AddOther();
    ConnectToPort(early, 1, main, AddBranchPort(main, {.index = 1, .point = {500, 0, 0}}));
    ConnectToPort(late, 1, main, AddBranchPort(main, {.index = 5, .point = {2500, 2000, 0}}));
    // Its update takes the source's curve along.
    BranchFrom(bypass, 1, main, 1, 300);
    BranchFrom(bypass, 2, main, 5, 300);

    const OccurrenceHandle copy = SplitOff(main, 3, firstCopyIndex);
    EXPECT_TRUE(IsAt(Updated(early)[0], {0, 500, 100}));
    EXPECT_TRUE(IsAt(Updated(late)[0], {-2000, 2500, 100}));
    EXPECT_TRUE(AreConnected(main, early));
    EXPECT_TRUE(AreConnected(copy, late));
    EXPECT_FALSE(AreConnected(main, late));
  }
}

TEST_F(SplitConnectionTest, TheRouteAtTheFarEndFollowsTheCopy) {
  // On the port, on a copy of the last point, or on a copy of the port's geometry that is no port point.
  for (const int end : {0, 1, 2}) {
    SCOPED_TRACE(end);
    const OccurrenceHandle main = AddMain();
    const OccurrenceHandle before = AddOther();
    const OccurrenceHandle after = AddOther();
    ConnectToPort(before, 1, main, 1);
    if (end == 0) {
      ConnectToPort(after, 2, main, 2);
      // Gives `after` a third point in this case, which is why the insulation below takes its end
      // from the number of points instead of a fixed 2.
      InsertDirectionalPoint(after, 2, 2, 300);
    } else {
      const QOTISpecObject_var followed = end == 1 ? RoutePoint(main, 6) : PortGeometryOf(main, 2);
      Route(after)->ReplacePoint(ImportFeature(followed, main, after), 2, nullptr, true, false);
    }
    const Points points = Updated(after);
    const OccurrenceHandle insulation = Insulate(after, {.start = 1, .end = static_cast<int>(points.size())});

    const OccurrenceHandle copy = SplitOff(main, 3, 4);
    EXPECT_TRUE(AreAt(Updated(after), points));
    EXPECT_TRUE(AreConnected(main, before));
    // The copy of the port's geometry that its point replaced is still listed among the source's connections.
    if (end != 2) {
      EXPECT_FALSE(AreConnected(main, after));
    }
    // The old point 6 is now the copy's point 3. Only a neighbour that follows the copy arrives at
    // (-2000, 3500, 50).
    MovePoint(RoutePoint(copy, 3), {3500, 2000, 0});
    EXPECT_TRUE(IsAt(Updated(after).back(), {-2000, 3500, 50}));
    // Tying the neighbour to the copy replaces what its end is built on, and the insulation that
    // reaches that end must still span the same nodes.
    EXPECT_EQ(SpanOf(insulation), Nodes(1, points.size()));
  }
}

TEST_F(SplitConnectionTest, APartOnAnEndPortStaysAssembledToTheHalfThatHasThatEnd) {
  // The section turns on its way, so the clocking holds only against the far port as it finally stands.
  const OccurrenceHandle main = AddRoute(
      Root(),
      {.points = {{0, 0, 0}, {1000, 0, 0}, {1000, 0, 1000}, {1000, 1000, 1000}, {2000, 1000, 1000}, {2000, 1000, 2000}},
       .bendRadius = 200});
  const QOTBaseUnknown_var atStart = Assemble(PlacePart(Root(), {.ports = {{}}}), 1, main, 1, 0.0);
  const OccurrenceHandle valve = PlacePart(Root(), {.ports = {{}}});
  const QOTBaseUnknown_var atEnd = Assemble(valve, 1, main, 2, 0.5);
  // Returns the connection at the numbered port, 1 at the start and 2 at the end, or null if
  // nothing is connected there. Comparing it with what Assemble returned shows that the same
  // connection was kept, not one like it.
  const auto connectionAt = [](QOTBaseUnknown* route, int number) {
    QOTIPrdObject_var product;
    QOTIPLMPort_var port;
    QOTBaseUnknown_var connection;
    QOTOrzProdLinkServices::GetPortConnectedPort(route, PortOf(route, number), product, port, connection);
    return connection;
  };

  const OccurrenceHandle copy = SplitOff(main, 3, 4);
  Update(Root());
  EXPECT_EQ(connectionAt(main, 1), atStart);
  // Port 2 of the source is now at the cut, where nothing is assembled.
  EXPECT_FALSE(connectionAt(main, 2));
  EXPECT_EQ(connectionAt(copy, 2), atEnd);
  QOTIPrdObject_var clocked;
  double clocking = 0.0;
  EXPECT_EQ(QOTOrzAsmServices::GetMCXClocking(atEnd, clocked, clocking), S_OK);
  EXPECT_NEAR(clocking, 0.5, kTolerance);
  EXPECT_TRUE(IsAt(GlobalPosition(PortGeometryOf(valve, 1)), {2000, 1000, 2000}));
}

TEST_F(SplitConnectionTest, EachHalfKeepsThePortsThatItsPointsSitOn) {
  for (const bool leavesStraight : {false, true}) {
    SCOPED_TRACE(leavesStraight);
    const OccurrenceHandle pump = PlacePart(Root(), {.ports = {{.origin = {0, 0, 0}}}});
    const OccurrenceHandle tank = PlacePart(Root(), {.ports = {{.origin = {4000, 0, 0}, .direction = -QOTMathI}}});
    const OccurrenceHandle route = AddRoute(Root(), Straight(5));
    ConnectToPort(route, 1, pump, 1);
    ConnectToPort(route, 5, tank, 1);
    if (leavesStraight) {
      // The far end comes first: a point put in near the start would shift the last point from 5
      // to 6. Afterwards the route runs 0, 200, 1000, 2000, 3000, 3800, 4000, hence the split at 3
      // instead of 2.
      InsertDirectionalPoint(route, 5, 5, 200);
      InsertDirectionalPoint(route, 2, 1, 200);
    }
    const int splitIndex = leavesStraight ? 3 : 2;

    const OccurrenceHandle copy = SplitOff(route, splitIndex, splitIndex + 1);
    EXPECT_TRUE(AreConnected(pump, route));
    EXPECT_FALSE(AreConnected(pump, copy));
    EXPECT_FALSE(AreConnected(tank, route));
    // Moves the tank from 4000 to 4500. The last point must follow its port, and the point set 200
    // off that port goes from 3800 to 4300.
    QOTIFluMovable_var(tank)->SetAbsPosition(QOTMathTransformation::Translation({500, 0, 0}));
    const Points expected = leavesStraight ? Points{{2000, 0, 0}, {3000, 0, 0}, {4300, 0, 0}, {4500, 0, 0}}
                                           : Points{{2000, 0, 0}, {3000, 0, 0}, {4500, 0, 0}};
    EXPECT_TRUE(AreAt(Updated(copy), expected));
  }
}

// The inserted point lies 500 beyond point 2, at 1500, and becomes the first of the copy, although
// the point it is built on stays with the source along with the support.
TEST_F(SplitConnectionTest, APointOfTheCopyMayBeBuiltOnAPortPointOfTheSource) {
  const OccurrenceHandle route = AddRoute(Root(), Straight(4));
  const OccurrenceHandle support = AddSupport(route, 2);
  InsertOffsetPoint(route, 3, 2, {500, 0, 0});

  const OccurrenceHandle copy = SplitOff(route, 2, 3);
  EXPECT_TRUE(AreAt(Updated(copy), {{1500, 0, 0}, {2000, 0, 0}, {3000, 0, 0}}));
  EXPECT_TRUE(AreConnected(support, route));
  EXPECT_FALSE(AreConnected(support, copy));
}

/// Every way in which a chain can run along its master, and a route along its chain.
class SplitParallelTest : public SplitConnectionTest, public testing::WithParamInterface<std::tuple<bool, bool>> {
 protected:
  const bool descending_ = std::get<0>(GetParam());
  const bool reversed_ = std::get<1>(GetParam());
  // The declaration order matters from here on: this needs main_ and both flags, and points_ needs
  // this route. The points are noted before a test body runs and serve as the expected positions.
  const OccurrenceHandle parallel_ = AddParallelRoute(
      Root(), main_,
      {.offset = {0, 100, 0}, .from = descending_ ? 6 : 1, .to = descending_ ? 1 : 6, .reversed = reversed_});
  const Points points_ = GlobalPoints(parallel_);
};

TEST_P(SplitParallelTest, AParallelRouteFollowsBothHalvesOfItsMaster) {
  const OccurrenceHandle insulation = Insulate(parallel_, {.start = 2, .end = 5});
  const OccurrenceHandle copy = SplitOff(main_, 3, 4);
  EXPECT_TRUE(AreAt(Updated(parallel_), points_));
  Objects masters{main_, main_, main_, copy, copy, copy};
  // Each flag turns the order round once, so with both set they cancel out. With just one set, the
  // first points of the parallel route follow the far end of the master, which is now the copy.
  if (descending_ != reversed_) std::ranges::reverse(masters);
  EXPECT_EQ(MastersOf(parallel_), masters);
  EXPECT_EQ(SpanOf(insulation), Nodes(2, 5));
  Update(insulation);
  EXPECT_TRUE(AreAt(FacesOf(insulation), {points_[1], points_[4]}));
}

// Here the parallel route is cut, not its master. The source's last point stops following the
// master, while the copy's first point goes on doing so.
TEST_P(SplitParallelTest, BothHalvesOfAParallelRouteFollowTheMasterButForTheNewEnd) {
  const OccurrenceHandle copy = SplitOff(parallel_, 3, 4);
  EXPECT_TRUE(AreAt(Updated(parallel_), Stretch(points_, 1, 3)));
  EXPECT_TRUE(AreAt(Updated(copy), Stretch(points_, 4, 6)));
  EXPECT_EQ(MastersOf(parallel_), (Objects{main_, main_, nullptr}));
  EXPECT_EQ(MastersOf(copy), (Objects{main_, main_, main_}));
}

TEST_P(SplitParallelTest, ItIsTheNewEndThatIsFreedWhereverTheCopyStarts) {
  for (const auto& [s, f] : {std::pair{3, 3}, {2, 4}}) {
    SCOPED_TRACE(testing::Message() << s << ", " << f);
    const OccurrenceHandle parallel = AddParallelRoute(
        Root(), main_,
        {.offset = {0, 100, 0}, .from = descending_ ? 6 : 1, .to = descending_ ? 1 : 6, .reversed = reversed_});
    const OccurrenceHandle copy = SplitOff(parallel, s, f);
    EXPECT_TRUE(AreAt(Updated(parallel), Stretch(points_, 1, f - 1)));
    EXPECT_TRUE(AreAt(Updated(copy), Stretch(points_, f, 6)));
    // The source keeps f - 1 points and the copy the other 7 - f. For f = 4 that is main_, main_,
    // null on the source and three times main_ on the copy.
    Objects masters(f - 1, main_);
    masters.back() = nullptr;
    EXPECT_EQ(MastersOf(parallel), masters);
    EXPECT_EQ(MastersOf(copy), Objects(7 - f, main_));
  }
}

// Cut at 2 and 5, the points between do not vanish: the source keeps 1 to 4 and the copy gets 5
// and 6.
TEST_P(SplitParallelTest, AParallelRouteKeepsItsPointsWhateverTheCut) {
  const OccurrenceHandle copy = SplitOff(parallel_, 2, 5);
  EXPECT_TRUE(AreAt(Updated(parallel_), Stretch(points_, 1, 4)));
  EXPECT_TRUE(AreAt(Updated(copy), Stretch(points_, 5, 6)));
}

// Runs each of the parallel tests four times, once for each pairing of the two flags.
INSTANTIATE_TEST_SUITE_P(Chains, SplitParallelTest, testing::Combine(testing::Bool(), testing::Bool()));

}  // namespace
}  // namespace test
