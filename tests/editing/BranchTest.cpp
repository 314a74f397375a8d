#include <knowledge/QOTILmvParmFactory.h>
#include <product/QOTIMovable.h>
#include <routing/QOTIOrzConnectable.h>
#include <routing/QOTIOrzRoute.h>
#include <routing/QOTIRvxManageBranchPosition.h>
#include <routing/QOTIRvxPort.h>
#include <runtime/QOTObject.h>

#include "host/routing/BranchPorts.h"
#include "support/Products.h"
#include "tests/editing/EditingFixture.h"
#include "tests/support/FaultSweep.h"

namespace test {
namespace {

constexpr int kFirstBranchPort = 3;

testing::AssertionResult IsFrame(const QOTMathAxis& actual, const QOTMathAxis& expected) {
  const auto tips = [](const QOTMathAxis& frame) {
    return Points{frame.origin, frame.origin + frame.first, frame.origin + frame.third};
  };
  return AreAt(tips(actual), tips(expected));
}

class BranchConnectionTest : public ModelTest {
 protected:
  HRESULT MoveBranches(int fromIndex = -1, int toIndex = -1) {
    return Route(source_)->UpdateBranchConnection(QOTIPrdObject_var(target_), QOTIPrdObject_var(source_), fromIndex,
                                                  toIndex, true);
  }

  const OccurrenceHandle source_ =
      AddRoute(Root(), {.points = {{0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}, {2000, 1000, 0}}, .bendRadius = 100});
  /// Covers the source backwards, with another placement and another up direction.
  const OccurrenceHandle target_ = AddRoute(Root(), {.points = {{1000, -2000, -50}, {0, -2000, -50}, {0, 0, -50}},
                                                     .bendRadius = 100,
                                                     .up = QOTMathJ,
                                                     .placement = QuarterTurnThen({0, 0, 50})});
};

TEST_F(BranchConnectionTest, APortKeepsItsPlaceItsModeAndItsRotation) {
  const double inset = 100 * (1 - std::sqrt(0.5));
  const QOTMathPoint midBend{2000 - inset, inset, 0};
  const struct {
    BranchPortSpec spec;
    QOTMathPoint origin;
    QOTMathVector up = {1, 2, -3};
  } cases[] = {
      {{.mode = kBranchByOffset, .index = 2, .point = {1300, 0, 0}, .direction = {0, -0.6, 0.8}}, {1300, -30, 40}},
      // Turned half way round from the up direction that a new port of that direction gets, (0, 0.8, 0.6).
      {{.mode = kBranchByOffset, .index = 2, .point = {1300, 0, 0}, .direction = {0, -0.6, 0.8}},
       {1300, -30, 40},
       {0, -0.8, -0.6}},
      // And turned by a twentieth of a radian only, which is still more than the two up directions may differ by.
      {{.mode = kBranchByOffset, .index = 2, .point = {1300, 0, 0}, .direction = {0, -0.6, 0.8}},
       {1300, -30, 40},
       {-0.05, 0.8, 0.6}},
      {{.mode = kBranchByPoint, .index = 3, .point = {2000, 700, 0}, .direction = {0.8, 0.6, 0}}, {2040, 730, 0}},
      {{.mode = kBranchAtNode, .index = 3, .direction = QOTMathI}, midBend + 50 * QOTMathI},
      {{.mode = kBranchAtNode, .index = 3, .direction = -QOTMathJ, .alongSecondLeg = true}, midBend - 50 * QOTMathJ},
      // Parallel to neither leg, and nearer to the first.
      {{.mode = kBranchAtNode, .index = 3, .direction = {0.8, 0, 0.6}}, midBend + QOTMathVector{40, 0, 30}},
      // Square to both legs, so that its direction does not tell which it was made along.
      {{.mode = kBranchAtNode, .index = 3, .alongSecondLeg = true}, midBend + 50 * QOTMathK},
  };
  int newNumber = kFirstBranchPort;
  for (const auto& [spec, origin, up] : cases) {
    SCOPED_TRACE(testing::Message() << "port at " << origin << " turned to " << up);
    SetPortUp(source_, AddBranchPort(source_, spec), up);
    const QOTMathAxis frame = GlobalFrame(PortGeometryOf(source_, kFirstBranchPort));
    EXPECT_TRUE(IsAt(frame.origin, origin));
    EXPECT_TRUE(PointsAlong(frame.first, spec.direction));

    ASSERT_EQ(MoveBranches(), S_OK);
    EXPECT_EQ(BranchPortCount(source_), 0);
    const QOTISpecObject_var port = PortGeometryOf(target_, newNumber++);
    EXPECT_TRUE(IsFrame(GlobalFrame(port), frame));
    RouteBranchCreationMode mode{};
    QOTFluBranchServices::IsBranchPortOnBend(target_, port, mode);
    EXPECT_EQ(mode, spec.mode);
    QOTISpecObject_var portPoint;
    QOTIRvxPort_var(port)->GetOriginElement(portPoint.Put());
    EXPECT_FALSE(IsShown(portPoint));
  }
}

TEST_F(BranchConnectionTest, AMovedPortKeepsItsRotationOrTheMoveFailsWhateverCallFails) {
  // Turned half way round from the up direction that a new port of its direction gets, so that the move must turn it.
  SweepFaults(
      [&](const Attempt& attempt) {
        const OccurrenceHandle source =
            AddRoute(Root(), {.points = {{0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}, {2000, 1000, 0}}, .bendRadius = 100});
        const OccurrenceHandle target = AddRoute(Root(), {.points = {{1000, -2000, -50}, {0, -2000, -50}, {0, 0, -50}},
                                                          .bendRadius = 100,
                                                          .up = QOTMathJ,
                                                          .placement = QuarterTurnThen({0, 0, 50})});
        SetPortUp(
            source,
            AddBranchPort(source,
                          {.mode = kBranchByOffset, .index = 2, .point = {1300, 0, 0}, .direction = {0, -0.6, 0.8}}),
            {0, -0.8, -0.6});
        const QOTMathAxis frame = GlobalFrame(PortGeometryOf(source, kFirstBranchPort));
        const HRESULT result = attempt([&] {
          return Route(source)->UpdateBranchConnection(QOTIPrdObject_var(target), QOTIPrdObject_var(source), -1, -1,
                                                       true);
        });
        if (FAILED(result)) return;
        EXPECT_EQ(BranchPortCount(source), 0);
        // A port whose update was passed over takes its rotation at the next.
        Update(target);
        EXPECT_TRUE(IsFrame(GlobalFrame(PortGeometryOf(target, kFirstBranchPort)), frame));
      },
      {.letsRaisedErrorsThrough = true});
}

TEST_F(BranchConnectionTest, APortByAPointIsLaidOnTheTargetAsItIsNow) {
  // The target's middle point has moved since its last update, to where the source bends.
  const OccurrenceHandle target = AddRoute(
      Root(), {.points = {{1000, -2000, -50}, {0, -2500, -50}, {0, 0, -50}}, .placement = QuarterTurnThen({0, 0, 50})});
  MovePoint(RoutePoint(target, 2), {0, -2000, -50});
  AddBranchPort(source_, {.mode = kBranchByPoint, .index = 3, .point = {2000, 700, 0}, .direction = {0.8, 0.6, 0}});

  ASSERT_EQ(Route(source_)->UpdateBranchConnection(QOTIPrdObject_var(target), QOTIPrdObject_var(source_), -1, -1,
                                                   /*updateTargetFirst=*/true),
            S_OK);
  EXPECT_TRUE(IsAt(GlobalPosition(PortGeometryOf(target, kFirstBranchPort)), {2040, 730, 0}));
}

TEST_F(BranchConnectionTest, APortAtABendTakesItsParametersAlong) {
  const int number = AddBranchPort(source_, {.mode = kBranchAtNode, .index = 3, .direction = QOTMathI});
  QOTISpecObject_var set;
  QOTWqmFeatureServices::GetBranchPortGeomSetOfABranchPortGeomElem(GeomRouteFeatureOf(source_),
                                                                   PortGeometryOf(source_, number), set);
  const QOTILmvParmFactory_var parameters = QOTLmvGlobalFunctions::GetVolatileFactory();
  QOTIOrzAttribute_var(set)->SetAttribute(kBranchCurveOffsetLength, parameters->CreateLength("", 0.025 * QOTPI));
  QOTIOrzAttribute_var(set)->SetAttribute(kBranchLateralOffsetLength, parameters->CreateLength("", 0.02));
  Update(source_);
  EXPECT_TRUE(IsAt(GlobalPosition(PortGeometryOf(source_, number)), {1950, 0, 20}));

  ASSERT_EQ(MoveBranches(), S_OK);
  EXPECT_TRUE(IsAt(GlobalPosition(PortGeometryOf(target_, kFirstBranchPort)), {1950, 0, 20}));
}

TEST_F(BranchConnectionTest, APortAtABendWithoutItsParametersLeavesNoPortBehind) {
  const int number = AddBranchPort(source_, {.mode = kBranchAtNode, .index = 3, .direction = QOTMathI});
  host::BranchPortSet::Holding(host::As<host::Feature>(PortGeometryOf(source_, number)))
      ->Attributes()
      .Define(kBranchAngle, Value::Unset(Value::kAngle));

  EXPECT_EQ(MoveBranches(), E_FAIL);
  EXPECT_EQ(BranchPortCount(source_), 1);
  EXPECT_EQ(BranchPortCount(target_), 0);
}

TEST_F(BranchConnectionTest, ABranchRouteAndAnAssembledPartFollowTheNewPorts) {
  const OccurrenceHandle branch = AddRoute(Root(), {.points = {{500, 900, 900}, {0, 0, 0}}});
  ConnectToPort(branch, 2, source_, AddBranchPort(source_, {.point = {500, 0, 0}}));
  InsertDirectionalPoint(branch, 2, 2, 200);
  const OccurrenceHandle gauge = PartWithPortsAt(Root(), {{10, 0, 0}});
  Assemble(gauge, 1, source_, AddBranchPort(source_, {.point = {800, 0, 0}, .direction = QOTMathJ}), QOTPI / 2);
  const QOTMathAxis seated{{800, 50, 0}, -QOTMathJ, {}, QOTMathI};
  EXPECT_TRUE(IsFrame(GlobalFrame(PortGeometryOf(gauge, 1)), seated));

  ASSERT_EQ(MoveBranches(), S_OK);
  EXPECT_TRUE(IsFrame(GlobalFrame(PortGeometryOf(gauge, 1)), seated));
  QOTIPrdObject_var other;
  QOTIPLMPort_var otherPort;
  QOTBaseUnknown_var connection;
  QOTOrzProdLinkServices::GetPortConnectedPort(gauge, PortOf(gauge, 1), other, otherPort, connection);
  EXPECT_TRUE(other == target_ && otherPort == PortOf(target_, kFirstBranchPort + 1));

  QOTIMovable_var(target_)->Move(QOTMathTransformation::Translation({7, 0, 0}), nullptr);
  EXPECT_TRUE(AreAt(Updated(branch), {{500, 900, 900}, {507, 0, 250}, {507, 0, 50}}));
}

TEST_F(BranchConnectionTest, OnlyBranchesStrictlyInsideTheRangeMove) {
  for (const double x : {500, 1000, 1500}) AddBranchPort(source_, {.point = {x, 0, 0}});
  AddBranchPort(source_, {.mode = kBranchAtNode, .index = 3, .direction = QOTMathI});
  ASSERT_EQ(MoveBranches(2, 3), S_OK);
  EXPECT_EQ(BranchPortCount(target_), 1);
  EXPECT_TRUE(IsAt(GlobalPosition(PortGeometryOf(target_, kFirstBranchPort)), {1500, 0, 50}));
  ASSERT_EQ(MoveBranches(2), S_OK);
  EXPECT_EQ(BranchPortCount(source_), 2);
  // No range at all: the two before point 2 go as well.
  ASSERT_EQ(MoveBranches(0), S_OK);
  EXPECT_EQ(BranchPortCount(source_), 0);
  EXPECT_EQ(BranchPortCount(target_), 4);
}

TEST_F(BranchConnectionTest, RefusesWhatItCannotMove) {
  const QOTIPrdObject_var source(source_);
  const QOTIPrdObject_var part(PlacePart(Root(), {}));
  const QOTIRvxRoute_var route(source_);
  EXPECT_EQ(route->UpdateBranchConnection(nullptr, source, -1, -1, true), E_INVALIDARG);
  EXPECT_EQ(route->UpdateBranchConnection(rvx::ReferenceProductOf(target_), source, -1, -1, true), E_INVALIDARG);
  EXPECT_EQ(route->UpdateBranchConnection(QOTIPrdObject_var(target_), rvx::ReferenceProductOf(source_), -1, -1, true),
            E_INVALIDARG);
  EXPECT_EQ(MoveBranches(5), E_INVALIDARG);
  const QOTIPrdObject_var single(AddRoute(Root(), Straight(1)));
  EXPECT_EQ(route->UpdateBranchConnection(source, single, 1, -1, true), E_FAIL) << "A range needs two points.";
  EXPECT_EQ(route->UpdateBranchConnection(source, part, -1, -1, true), E_FAIL);
  EXPECT_EQ(route->UpdateBranchConnection(part, source, -1, -1, true), S_OK);

  AddBranchPort(source_, {.mode = kBranchAtNode, .index = 3, .direction = QOTMathI});
  EXPECT_EQ(route->UpdateBranchConnection(part, source, -1, -1, true), E_FAIL);
  Remove(target_, {1});
  EXPECT_EQ(MoveBranches(), E_FAIL) << "The bend would be the target's first point.";
  EXPECT_EQ(BranchPortCount(source_), 1);
}

class BranchPositionTest : public ModelTest {
 protected:
  const QOTIRvxManageBranchPosition_var manager_{QOTMake<QOTObject>("ManageBranchPos")};
};

TEST_F(BranchPositionTest, BranchesStayInPlaceWhenTheirReferenceMovesAlongTheLine) {
  const struct {
    QOTMathPoint movedTo;
    QOTMathPoint branchPoint;
  } cases[] = {
      {{-10, 0, 0}, {500, 0, 0}},
      {{10, 0, 0}, {500, 0, 0}},
      {{0, 0, 0}, {500, 0, 0}},
      // Across the line the length stays, on a leg that now runs along (0.8, -0.6).
      {{0, 750, 0}, {400, 450, 0}},
  };
  for (const auto& [movedTo, branchPoint] : cases) {
    const OccurrenceHandle pipe = AddRoute(Root(), Straight(2));
    const OccurrenceHandle branch =
        AddRoute(Root(), {.points = {{0, 0, 0}, {0, 0, 900}}, .placement = QuarterTurnThen({0, 40, 0})});
    BranchFrom(branch, 1, pipe, 1, 500);
    const int port = AddBranchPort(pipe, {.point = {500, 0, 0}});

    const QOTBaseUnknown_var route(pipe);
    const int index = 1;
    const QOTMathPoint from;
    MovePoint(RoutePoint(pipe, index), movedTo);
    EXPECT_EQ(manager_->UpdateBranchPointsAfterMove(&route, &index, &from, &movedTo), S_OK);
    Update(pipe);
    EXPECT_TRUE(IsAt(Updated(branch)[0], branchPoint));
    EXPECT_TRUE(IsAt(GlobalPosition(PortGeometryOf(pipe, port)), branchPoint + 50 * QOTMathK));
  }
}

TEST_F(BranchPositionTest, ABranchCountedEitherWayKeepsItsPlace) {
  // A straight pipe of three points, 1000 mm apart, and a branch at 750 counted from point 1 or point 2: back from
  // point 2, or from point 1 by a negative length that runs against the curve. The point moves along the line, by less
  // than or more than the distance to the branch.
  const struct {
    int from;
    double length;
    bool inverted;
    QOTMathPoint movedTo;
  } cases[] = {
      {2, -250, false, {1100, 0, 0}}, {2, -250, false, {900, 0, 0}}, {2, -250, false, {500, 0, 0}},
      {1, -750, true, {-100, 0, 0}},  {1, -750, true, {500, 0, 0}},  {1, 750, false, {-100, 0, 0}},
      {1, 750, false, {500, 0, 0}},
  };
  for (const auto& [from, length, inverted, movedTo] : cases) {
    SCOPED_TRACE(testing::Message() << length << " from point " << from << " moved to " << movedTo);
    const OccurrenceHandle pipe = AddRoute(Root(), Straight(3));
    const OccurrenceHandle branch = AddRoute(Root(), {.points = {{0, 0, 0}, {0, 0, 900}}});
    const QOTIPVQPointOnCurve_var branchPoint = BranchFrom(branch, 1, pipe, from, inverted ? -length : length);
    if (inverted) {
      QOTILmvParm_var parameter;
      branchPoint->GetLength(parameter);
      parameter->SetRealValue(length / 1000);
      branchPoint->SetOrientation(kInvertedOrientation);
    }
    ASSERT_TRUE(IsAt(Updated(branch)[0], {750, 0, 0}));

    const QOTBaseUnknown_var route(pipe);
    const QOTMathPoint oldPosition = GlobalPoints(pipe)[from - 1];
    MovePoint(RoutePoint(pipe, from), movedTo);
    EXPECT_EQ(manager_->UpdateBranchPointsAfterMove(&route, &from, &oldPosition, &movedTo), S_OK);
    Update(pipe);
    EXPECT_TRUE(IsAt(Updated(branch)[0], {750, 0, 0}));
  }
}

TEST_F(BranchPositionTest, ABranchBeyondTheMovedLegKeepsItsPlace) {
  // The route turns at its point 2, round a bend of 100 mm or at a corner. The branch lies on the second leg, 1500 mm
  // along from point 1, and point 1 moves along the first leg: the rest of the route stays, and so does the branch.
  const double bend = 100 * QOTPI / 2 - 200;
  const struct {
    double bendRadius;
    int from;
    double length;
    QOTMathPoint movedTo;
    QOTMathPoint branchPoint;
  } cases[] = {
      {0, 1, 1500, {-100, 0, 0}, {1000, 500, 0}},
      {0, 1, 1500, {300, 0, 0}, {1000, 500, 0}},
      {100, 1, 1500, {-100, 0, 0}, {1000, 500 - bend, 0}},
      // Counted back from point 3 across the bend, and point 3 moves on along the second leg.
      {100, 3, -1500, {1000, 1200, 0}, {500 + bend, 0, 0}},
  };
  for (const auto& [bendRadius, from, length, movedTo, branchPoint] : cases) {
    SCOPED_TRACE(testing::Message() << length << " from point " << from << " with a bend of " << bendRadius);
    const OccurrenceHandle pipe =
        AddRoute(Root(), {.points = {{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}}, .bendRadius = bendRadius});
    const OccurrenceHandle branch = AddRoute(Root(), {.points = {{0, 0, 0}, {0, 0, 900}}});
    BranchFrom(branch, 1, pipe, from, length);
    ASSERT_TRUE(IsAt(Updated(branch)[0], branchPoint));

    const QOTBaseUnknown_var route(pipe);
    const QOTMathPoint oldPosition = GlobalPoints(pipe)[from - 1];
    MovePoint(RoutePoint(pipe, from), movedTo);
    EXPECT_EQ(manager_->UpdateBranchPointsAfterMove(&route, &from, &oldPosition, &movedTo), S_OK);
    Update(pipe);
    EXPECT_TRUE(IsAt(Updated(branch)[0], branchPoint));
  }
}

TEST_F(BranchPositionTest, ABranchBeyondALegThatTheMoveTurnsKeepsItsPlace) {
  // The route turns at points 2 and 3, at corners or round bends of 100 mm. A middle point moved along one of its legs
  // turns its other leg and the bends at both ends of that leg, and so changes the length of the route between the
  // point and a branch beyond. On corners the branch counted back 1500 from point 3 lies at (500,0,0); round the bends
  // the route runs 957.08 between the middles of bends 2 and 3, and a branch 1500 from either lies 542.92 on from the
  // middle of the next bend: 464.38 past the end of its arc. A branch counted from another point lies as far from the
  // moved point along the route, and so moves with it as well.
  const double past = 1500 - (800 + 100 * QOTPI / 2) - 100 * QOTPI / 4;
  const struct {
    double bendRadius;
    int from;
    double length;
    int moved;
    QOTMathPoint movedTo;
    QOTMathPoint branchPoint;
  } cases[] = {
      // Along the leg after it: the leg from point 2 turns and grows to 1118.03.
      {0, 3, -1500, 3, {1500, 1000, 0}, {500, 0, 0}},
      {100, 3, -1500, 3, {1500, 1000, 0}, {900 - past, 0, 0}},
      // Along the leg before it: the length to the branch grows by the move on corners, by more round the bends.
      {100, 3, -1500, 3, {1000, 1200, 0}, {900 - past, 0, 0}},
      // Counted forward from point 2 onto the last leg, and point 2 moves back along the first one.
      {0, 2, 1500, 2, {500, 0, 0}, {1500, 1000, 0}},
      {100, 2, 1500, 2, {500, 0, 0}, {1100 + past, 1000, 0}},
      // The same branch counted from point 1: 2500 mm on corners, and 978.54 more than from point 2 round the bends.
      {0, 1, 2500, 2, {500, 0, 0}, {1500, 1000, 0}},
      {100, 1, 1500 + 900 + 100 * QOTPI / 4, 2, {500, 0, 0}, {1100 + past, 1000, 0}},
      // Counted back from point 4 onto the first leg, and point 3 moves on along the last one.
      {0, 4, -2500, 3, {1500, 1000, 0}, {500, 0, 0}},
  };
  for (const auto& [bendRadius, from, length, moved, movedTo, branchPoint] : cases) {
    SCOPED_TRACE(testing::Message() << length << " from point " << from << ", point " << moved << " moved to "
                                    << movedTo << ", with a bend of " << bendRadius);
    const OccurrenceHandle pipe = AddRoute(
        Root(), {.points = {{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {2000, 1000, 0}}, .bendRadius = bendRadius});
    const OccurrenceHandle branch = AddRoute(Root(), {.points = {{0, 0, 0}, {0, 0, 900}}});
    BranchFrom(branch, 1, pipe, from, length);
    ASSERT_TRUE(IsAt(Updated(branch)[0], branchPoint));

    const QOTBaseUnknown_var route(pipe);
    const QOTMathPoint oldPosition = GlobalPoints(pipe)[moved - 1];
    MovePoint(RoutePoint(pipe, moved), movedTo);
    EXPECT_EQ(manager_->UpdateBranchPointsAfterMove(&route, &moved, &oldPosition, &movedTo), S_OK);
    Update(pipe);
    EXPECT_TRUE(IsAt(Updated(branch)[0], branchPoint));
  }
}

TEST_F(BranchPositionTest, ARouteWhoseBendsDoNotFitIsMeasuredOnTheCornersThatItRunsBy) {
  // Laid out on corners, the route is given bends of 150 that the 200 mm leg from point 2 to point 3 cannot hold, so
  // it keeps its corners: the branch counted back 1700 from point 4 lies at (500,0,0). Point 3 moved on to
  // (1000,400,0) leaves room for the bends, and the branch's leg runs as it did.
  const OccurrenceHandle pipe =
      AddRoute(Root(), {.points = {{0, 0, 0}, {1000, 0, 0}, {1000, 200, 0}, {2000, 200, 0}}, .bendRadius = 0});
  const OccurrenceHandle branch = AddRoute(Root(), {.points = {{0, 0, 0}, {0, 0, 900}}});
  BranchFrom(branch, 1, pipe, 4, -1700);
  ASSERT_TRUE(IsAt(Updated(branch)[0], {500, 0, 0}));
  ASSERT_EQ(QOTIWqmGeomRoute_var(GeomRouteFeatureOf(pipe))->SetDefaultBendRadius(150), S_OK);
  EXPECT_TRUE(FAILED(Route(pipe)->UpdateRoute(nullptr)));

  const QOTBaseUnknown_var route(pipe);
  int moved = 3;
  const QOTMathPoint oldPosition{1000, 200, 0};
  const QOTMathPoint movedTo{1000, 400, 0};
  MovePoint(RoutePoint(pipe, moved), movedTo);
  EXPECT_EQ(manager_->UpdateBranchPointsAfterMove(&route, &moved, &oldPosition, &movedTo), S_OK);
  Update(pipe);
  EXPECT_TRUE(IsAt(Updated(branch)[0], {500, 0, 0}));
}

TEST_F(BranchPositionTest, ABranchThatTheRoutesEndPassesStaysAtThatEnd) {
  const struct {
    int from;
    double length;
    QOTMathPoint movedTo;
  } cases[] = {
      {1, 750, {900, 0, 0}},
      {3, -750, {1000, 0, 0}},
  };
  for (const auto& [from, length, movedTo] : cases) {
    SCOPED_TRACE(testing::Message() << length << " from point " << from);
    const OccurrenceHandle pipe = AddRoute(Root(), Straight(3));
    const OccurrenceHandle branch = AddRoute(Root(), {.points = {{0, 0, 0}, {0, 0, 900}}});
    BranchFrom(branch, 1, pipe, from, length);
    const QOTBaseUnknown_var route(pipe);
    const QOTMathPoint oldPosition = GlobalPoints(pipe)[from - 1];
    MovePoint(RoutePoint(pipe, from), movedTo);
    EXPECT_EQ(manager_->UpdateBranchPointsAfterMove(&route, &from, &oldPosition, &movedTo), S_OK);
    Update(pipe);
    EXPECT_TRUE(IsAt(Updated(branch)[0], movedTo));
  }
}

TEST_F(BranchPositionTest, ABranchAtAnEndOfTheRouteStaysThereAsThePointMovesAlongTheLine) {
  // The branch lies on point 1 or point 3, counted 1000 from point 2, and point 2 moves 200 on along the line: the
  // branch stays on its end, now 1200 or 800 from point 2.
  for (const double length : {-1000.0, 1000.0}) {
    SCOPED_TRACE(testing::Message() << length << " from point 2");
    const OccurrenceHandle pipe = AddRoute(Root(), Straight(3));
    const OccurrenceHandle branch = AddRoute(Root(), {.points = {{0, 0, 0}, {0, 0, 900}}});
    const QOTIPVQPointOnCurve_var branchPoint = BranchFrom(branch, 1, pipe, 2, length);
    const QOTMathPoint end{length < 0 ? 0.0 : 2000.0, 0, 0};
    ASSERT_TRUE(IsAt(Updated(branch)[0], end));

    const QOTBaseUnknown_var route(pipe);
    const int moved = 2;
    const QOTMathPoint oldPosition{1000, 0, 0};
    const QOTMathPoint movedTo{1200, 0, 0};
    MovePoint(RoutePoint(pipe, moved), movedTo);
    EXPECT_EQ(manager_->UpdateBranchPointsAfterMove(&route, &moved, &oldPosition, &movedTo), S_OK);
    Update(pipe);
    EXPECT_TRUE(IsAt(Updated(branch)[0], end));
    EXPECT_NEAR(LengthOf(branchPoint), length < 0 ? -1.2 : 0.8, 1e-9);
  }
}

TEST_F(BranchPositionTest, BranchesThatCannotBeListedAreNotLeftBehind) {
  // Every read that the update makes fails once. It fails, or the branch keeps its place, or a branch point whose own
  // length or position cannot be read is passed over and goes with the point, 100 mm on. The route's point is found by
  // the reads before the two lists of branch points, the fourth and the fifth: passing over either would leave the
  // branches of its kind behind as well.
  std::vector<HRESULT> outcomes;
  SweepFaults(
      [&](const Attempt& attempt) {
        const OccurrenceHandle pipe = AddRoute(Root(), Straight(3));
        const OccurrenceHandle branch = AddRoute(Root(), {.points = {{0, 0, 0}, {0, 0, 900}}});
        BranchFrom(branch, 1, pipe, 2, -250);
        const QOTBaseUnknown_var route(pipe);
        const int index = 2;
        const QOTMathPoint from{1000, 0, 0};
        const QOTMathPoint to{1100, 0, 0};
        MovePoint(RoutePoint(pipe, index), to);
        const HRESULT result =
            attempt([&] { return manager_->UpdateBranchPointsAfterMove(&route, &index, &from, &to); });
        Update(pipe);
        const QOTMathPoint at = Updated(branch)[0];
        EXPECT_TRUE(result == E_FAIL || result == kRaisedThrough || IsAt(at, {750, 0, 0}) || IsAt(at, {850, 0, 0}))
            << result << " with the branch at " << at;
        outcomes.push_back(result);
      },
      {.kinds = {host::ArmedFault::kRead}, .letsRaisedErrorsThrough = true});
  ASSERT_GE(outcomes.size(), 6U);
  for (const std::size_t listing : {3, 4}) {
    SCOPED_TRACE(testing::Message() << "read " << listing + 1);
    EXPECT_EQ(outcomes[listing], E_FAIL);
  }
}

TEST_F(BranchPositionTest, RefusesWhatIsNoPointOfARoute) {
  const QOTBaseUnknown_var route(AddRoute(Root(), Straight(2)));
  const QOTBaseUnknown_var none;
  const QOTBaseUnknown_var assembly(Root());
  const QOTMathPoint position;
  const auto update = [&](const QOTBaseUnknown_var& object, int index) {
    return manager_->UpdateBranchPointsAfterMove(&object, &index, &position, &position);
  };
  EXPECT_EQ(update(none, 1), E_INVALIDARG);
  EXPECT_EQ(update(route, 0), E_INVALIDARG);
  EXPECT_EQ(update(route, 3), E_FAIL);
  EXPECT_EQ(update(assembly, 1), E_FAIL);
}

}  // namespace
}  // namespace test
