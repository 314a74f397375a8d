// What counts its place along a route from one of the route's points keeps that place through the correction after an
// edit, or stays as near to it as the route allows, with its length on the side that it was.
#include <cmath>
#include <utility>

#include <features/QOTIPVQPoint.h>
#include <routing/QOTIRvxPort.h>

#include "tests/editing/EditingFixture.h"
#include "tests/support/InsulationFixture.h"

namespace test {
namespace {

/// An L of three legs, a metre each: its points 1 and 4 sit on part ports and point 3 on a support, so that only
/// point 2, a corner, is plain.
const Points kLayout = {{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {1000, 2000, 0}};

class CorrectionPlaceTest : public ModelTest {
 protected:
  /// A route whose points at the indices sit on ports, and so stay.
  OccurrenceHandle AddFixedAt(const RouteSpec& spec, const std::vector<int>& indices) {
    const OccurrenceHandle route = AddRoute(Root(), spec);
    const Points points = GlobalPoints(route);
    for (const int index : indices) ConnectToPort(route, index, PartWithPortsAt(Root(), {points[index - 1]}), 1);
    return route;
  }
  OccurrenceHandle AddLayout(double bendRadius = 0.0) {
    const OccurrenceHandle pipe = AddFixedAt({.points = kLayout, .bendRadius = bendRadius}, {1, 4});
    AddSupport(pipe, 3);
    return pipe;
  }
};

/// The branch route's first point counts `length` from point `index` of `main`; back along it when `back`.
void PutBranch(QOTBaseUnknown* branch, QOTBaseUnknown* main, int index, double length, bool back) {
  const QOTIPVQPointOnCurve_var point = BranchFrom(branch, 1, main, index, back ? -length : length);
  if (!back) return;
  // Counted back by its orientation, with a length of its own sign.
  QOTILmvParm_var parameter;
  point->GetLength(parameter);
  parameter->SetRealValue(length / 1000);
  point->SetOrientation(kInvertedOrientation);
}

/// None when the insulation cannot be updated.
Points InsulationEnds(QOTBaseUnknown* insulation) {
  try {
    return EndsOf(insulation);
  } catch (const QOTRaisedError&) {
    return {};
  }
}

TEST_F(CorrectionPlaceTest, ABranchKeepsItsPlaceWhereItsStretchStaysAndComesAsNearAsTheRouteAllowsWhereItGoes) {
  // With sharp corners the route runs from (0, 0, 0) straight to (1000, 1000, 0) after the correction. The leg from
  // point 3 to point 4 stays as it was, and so does every place on it.
  // Bent, the route runs 850 straight, 75 pi round the corner at point 2 and 850 on to point 3, which bends by an
  // eighth of a turn without point 2. A place 30 past point 3 then lies beside that new bend: the nearest place on it
  // is on the line from its centre.
  const double kBent = 2000 - 75 * QOTPI;
  const QOTMathPoint centre{850, 1000 + 150 * std::tan(QOTPI / 8), 0};
  const QOTMathPoint besideTheBend = centre + 150 * Normalized(QOTMathPoint{1000, 1030, 0} - centre);
  const struct {
    const char* what;
    double bendRadius;
    int node;
    double length;
    bool back;
    QOTMathPoint before;
    QOTMathPoint after;
  } cases[] = {
      {"from point 2, 1300 on", 0, 2, 1300, false, {1000, 1300, 0}, {1000, 1300, 0}},
      {"from point 2, 1800 on", 0, 2, 1800, false, {1000, 1800, 0}, {1000, 1800, 0}},
      {"from point 1, 2300 on", 0, 1, 2300, false, {1000, 1300, 0}, {1000, 1300, 0}},
      {"from point 1, 2800 on", 0, 1, 2800, false, {1000, 1800, 0}, {1000, 1800, 0}},
      // Its own leg goes: the nearest place on the new leg.
      {"counted back 2700 from point 4", 0, 4, 2700, true, {300, 0, 0}, {150, 150, 0}},
      {"counted back 1900 from point 3", 0, 3, 1900, true, {100, 0, 0}, {50, 50, 0}},
      {"from point 2, 300 back", 0, 2, 300, true, {700, 0, 0}, {350, 350, 0}},
      {"bent, from point 1, 2700 on", 150, 1, 2700, false, {1000, kBent, 0}, {1000, kBent, 0}},
      {"bent, from point 3, 30 on", 150, 3, 30, false, {1000, 1030, 0}, besideTheBend},
  };
  for (const auto& [what, bendRadius, node, length, back, before, after] : cases) {
    SCOPED_TRACE(what);
    const OccurrenceHandle pipe = AddLayout(bendRadius);
    const OccurrenceHandle branch = AddRoute(Root(), {.points = {{0, 0, 0}, before + QOTMathVector{0, 0, 900}}});
    PutBranch(branch, pipe, node, length, back);
    ASSERT_TRUE(IsAt(Updated(branch)[0], before));

    EXPECT_EQ(Route(pipe)->CorrectReferencesAfterEdit(), S_OK);
    EXPECT_EQ(GlobalPoints(pipe).size(), 3);
    EXPECT_EQ(Route(branch)->UpdateRoute(nullptr), S_OK);
    EXPECT_TRUE(IsAt(GlobalPoints(branch)[0], after, 0.01));
  }
}

TEST_F(CorrectionPlaceTest, ABranchWhosePointGoesStaysBetweenTheStayingPointsAroundItWhereTheRouteDoublesBack) {
  // Ports at points 1 and 5 and supports at 2 and 3; point 4 is plain. The leg from point 3 runs back down past
  // point 2, and a branch 50 back from point 4 lies 107 from point 2. Without point 4 the route runs on from point 3
  // along y = 1000, and the branch belongs between points 3 and 5: square above its old place, 950 away, though
  // point 2 lies nearer.
  const OccurrenceHandle pipe =
      AddFixedAt({.points = {{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {1100, 0, 0}, {2000, 1000, 0}}}, {1, 5});
  AddSupport(pipe, 2);
  AddSupport(pipe, 3);
  const QOTMathPoint before = QOTMathPoint{1100, 0, 0} + 50 * Normalized(QOTMathVector{-100, 1000, 0});
  const OccurrenceHandle branch = AddRoute(Root(), {.points = {{0, 0, 0}, before + QOTMathVector{0, 0, 900}}});
  PutBranch(branch, pipe, 4, 50, true);
  ASSERT_TRUE(IsAt(Updated(branch)[0], before));

  EXPECT_EQ(Route(pipe)->CorrectReferencesAfterEdit(), S_OK);
  EXPECT_TRUE(AreAt(GlobalPoints(pipe), {{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {2000, 1000, 0}}));
  EXPECT_EQ(Route(branch)->UpdateRoute(nullptr), S_OK);
  EXPECT_TRUE(IsAt(GlobalPoints(branch)[0], {before.x, 1000, 0}, 0.01));
}

TEST_F(CorrectionPlaceTest, AnInsulationEndKeepsItsPlaceWhereItsStretchStays) {
  const struct {
    const char* what;
    int start;
    double setBack;
    QOTMathPoint place;
  } cases[] = {
      {"on nodes 1 to 4, set back 2300", 1, 2300, {1000, 1300, 0}},
      {"on nodes 1 to 4, set back 2900", 1, 2900, {1000, 1900, 0}},
      {"on nodes 2 to 4, set back 1300", 2, 1300, {1000, 1300, 0}},
  };
  for (const auto& [what, start, setBack, place] : cases) {
    SCOPED_TRACE(what);
    const OccurrenceHandle pipe = AddLayout();
    const OccurrenceHandle insulation = Insulate(pipe, {.start = start, .end = 4, .setBack1 = setBack});
    ASSERT_TRUE(AreAt(InsulationEnds(insulation), {place, {1000, 2000, 0}}));

    EXPECT_EQ(Route(pipe)->CorrectReferencesAfterEdit(), S_OK);
    EXPECT_EQ(GlobalPoints(pipe).size(), 3);
    EXPECT_EQ(SpanOf(insulation), Nodes(start, 3));
    EXPECT_TRUE(AreAt(InsulationEnds(insulation), {place, {1000, 2000, 0}}, 0.01));
  }
}

TEST_F(CorrectionPlaceTest, ABranchPortOnAStretchThatStaysKeepsItsOriginAndItsDirections) {
  // The first leg climbs, so that without point 2 the route reaches point 3 on another slant. The leg from point 3
  // to point 4 runs along y before and after, and a port 50 above its middle stays there, pointing up.
  const OccurrenceHandle pipe =
      AddFixedAt({.points = {{0, 0, 0}, {1000, 0, 1000}, {1000, 1000, 1000}, {1000, 2000, 1000}}}, {1, 4});
  AddSupport(pipe, 3);
  const int number = AddBranchPort(pipe, {.index = 3, .point = {1000, 1500, 1000}, .direction = QOTMathK});
  const auto frame = [&] {
    QOTMathVector direction;
    QOTMathVector up;
    const QOTIRvxPort_var port(PortGeometryOf(pipe, number));
    EXPECT_EQ(port->GetPortDirection(pipe, nullptr, direction), S_OK);
    EXPECT_EQ(port->GetPortUpDirection(pipe, nullptr, up), S_OK);
    return std::pair{direction, up};
  };
  ASSERT_TRUE(IsAt(GlobalPosition(PortGeometryOf(pipe, number)), {1000, 1500, 1050}));
  const auto [direction, up] = frame();
  ASSERT_LT(direction.GetAngleTo(QOTMathK), 1e-9);

  EXPECT_EQ(Route(pipe)->CorrectReferencesAfterEdit(), S_OK);
  EXPECT_TRUE(AreAt(GlobalPoints(pipe), {{0, 0, 0}, {1000, 1000, 1000}, {1000, 2000, 1000}}));
  Update(Root());
  EXPECT_TRUE(IsAt(GlobalPosition(PortGeometryOf(pipe, number)), {1000, 1500, 1050}, 0.01));
  const auto [directionAfter, upAfter] = frame();
  EXPECT_LT(directionAfter.GetAngleTo(QOTMathK), 1e-6);
  EXPECT_LT(upAfter.GetAngleTo(up), 1e-6);
}

TEST_F(CorrectionPlaceTest, ABranchPortAtABendThatStaysKeepsItsOriginAndItsDirections) {
  // The same climb, and a bend of 150 at point 4 from y to x that stays as it was; a port made at that bend, square to
  // both its legs, keeps its place and its turn about the bend.
  const OccurrenceHandle pipe =
      AddFixedAt({.points = {{0, 0, 0}, {1000, 0, 1000}, {1000, 1000, 1000}, {1000, 2000, 1000}, {2000, 2000, 1000}},
                  .bendRadius = 150},
                 {1, 5});
  AddSupport(pipe, 3);
  AddSupport(pipe, 4);
  const int number = AddBranchPort(pipe, {.mode = kBranchAtNode, .index = 4, .direction = QOTMathK});
  const auto frame = [&] {
    Update(Root());
    return GlobalFrame(PortGeometryOf(pipe, number));
  };
  const QOTMathAxis before = frame();
  // At the middle of the bend, 50 above it.
  const QOTMathPoint middle =
      QOTMathPoint{1000, 2000, 1000} + 150 * (std::sqrt(2.0) - 1) * Normalized(QOTMathVector{1, -1, 0});
  ASSERT_TRUE(IsAt(before.origin, middle + 50 * QOTMathK));

  EXPECT_EQ(Route(pipe)->CorrectReferencesAfterEdit(), S_OK);
  EXPECT_TRUE(AreAt(GlobalPoints(pipe), {{0, 0, 0}, {1000, 1000, 1000}, {1000, 2000, 1000}, {2000, 2000, 1000}}));
  const QOTMathAxis after = frame();
  EXPECT_TRUE(IsAt(after.origin, before.origin, 0.01));
  EXPECT_LT(after.first.GetAngleTo(before.first), 1e-6);
  EXPECT_LT(after.third.GetAngleTo(before.third), 1e-6);
}

TEST_F(CorrectionPlaceTest, AnEndOnAPointThatStaysStaysOnItThoughTheBendThereChanges) {
  // Point 3 turns a quarter to +x, and without point 2 an eighth: the middle of its bend moves from 150 (sqrt 2 - 1)
  // inward of the corner to 150 (1 / cos(pi / 8) - 1) inward, each along the line that halves the turn. The old middle
  // lies nearest to the new bend well past its middle.
  const OccurrenceHandle pipe =
      AddFixedAt({.points = {{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {2000, 1000, 0}}, .bendRadius = 150}, {1, 4});
  AddSupport(pipe, 3);
  const OccurrenceHandle insulation = Insulate(pipe, {.start = 3, .end = 4});
  const QOTMathPoint corner{1000, 1000, 0};
  const QOTMathPoint before = corner + 150 * (std::sqrt(2.0) - 1) * Normalized(QOTMathVector{1, -1, 0});
  const QOTMathPoint after =
      corner + 150 * (1 / std::cos(QOTPI / 8) - 1) * QOTMathVector{std::sin(QOTPI / 8), -std::cos(QOTPI / 8), 0};
  ASSERT_TRUE(AreAt(InsulationEnds(insulation), {before, {2000, 1000, 0}}));

  EXPECT_EQ(Route(pipe)->CorrectReferencesAfterEdit(), S_OK);
  EXPECT_TRUE(AreAt(GlobalPoints(pipe), {{0, 0, 0}, corner, {2000, 1000, 0}}));
  EXPECT_EQ(SpanOf(insulation), Nodes(2, 3));
  EXPECT_TRUE(AreAt(InsulationEnds(insulation), {after, {2000, 1000, 0}}, 0.01));
}

TEST_F(CorrectionPlaceTest, AnEndThatFacesBackStaysOnItsSideAndKeepsThePointThatItNeeds) {
  // Straight pipes a metre a point. The first end faces back from its node, which a relink with a negative length
  // leads to; from the nearest point below that stays, only a length the other way would lead to its place, so its
  // point stays.
  const struct {
    const char* what;
    int pointCount;
    std::vector<int> fixed;
    Nodes span;
    double before;  ///< Of its first end, from the node.
    double start;
    Points staying;
  } cases[] = {
      {"relinked 0.5 m before node 3, ports at 1, 2 and 5",
       5,
       {1, 2, 5},
       {3, 5},
       -500,
       1500,
       {{0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}, {4000, 0, 0}}},
      {"relinked 0.5 m before node 3, ports at 1 and 5",
       5,
       {1, 5},
       {3, 5},
       -500,
       1500,
       {{0, 0, 0}, {2000, 0, 0}, {4000, 0, 0}}},
      {"facing back at node 3, ports at 1, 2 and 4",
       4,
       {1, 2, 4},
       {3, 4},
       -0.0,
       2000,
       {{0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}, {3000, 0, 0}}},
      {"facing back at node 3, ports at 1 and 4",
       4,
       {1, 4},
       {3, 4},
       -0.0,
       2000,
       {{0, 0, 0}, {2000, 0, 0}, {3000, 0, 0}}},
  };
  for (const auto& [what, pointCount, fixed, span, before, start, staying] : cases) {
    SCOPED_TRACE(what);
    const OccurrenceHandle pipe = AddFixedAt(Straight(pointCount), fixed);
    const QOTIRvxInsulationRoute_var insulation = Insulate(pipe, {.start = span.first, .end = span.second});
    const QOTIPVQPointOnCurve_var first = EndPointOf(insulation, 1);
    if (before < 0.0) {
      const double length = before / 1000;
      ASSERT_EQ(insulation->RelinkEnd(first, RoutePoint(pipe, span.first), pipe, &length), S_OK);
    } else {
      ASSERT_EQ(first->SetOrientation(kInvertedOrientation), S_OK);
    }
    const QOTMathPoint end{1000.0 * (pointCount - 1), 0, 0};
    ASSERT_TRUE(AreAt(InsulationEnds(insulation), {{start, 0, 0}, end}));

    EXPECT_EQ(Route(pipe)->CorrectReferencesAfterEdit(), S_OK);
    EXPECT_TRUE(AreAt(GlobalPoints(pipe), staying));
    EXPECT_TRUE(AreAt(InsulationEnds(insulation), {{start, 0, 0}, end}, 0.01));
    QOTPVQOrientation orientation = kSameOrientation;
    EXPECT_EQ(QOTIPVQPointOnCurve_var(EndPointOf(insulation, 1))->GetOrientation(orientation), S_OK);
    EXPECT_EQ(orientation, kInvertedOrientation);
  }
}

TEST_F(CorrectionPlaceTest, AnInsulationWhoseEndsWouldMeetKeepsThePointThatItNeeds) {
  // The route turns back at point 2: without it, both ends would come nearest to the route at its point 3.
  const OccurrenceHandle pipe = AddFixedAt({.points = {{0, 0, 0}, {1000, 0, 0}, {200, 100, 0}}}, {1, 3});
  const OccurrenceHandle insulation = Insulate(pipe, {.start = 1, .end = 2, .setBack1 = 300, .setBack2 = 300});
  ASSERT_TRUE(AreAt(InsulationEnds(insulation), {{300, 0, 0}, {700, 0, 0}}));

  EXPECT_EQ(Route(pipe)->CorrectReferencesAfterEdit(), S_OK);
  EXPECT_EQ(GlobalPoints(pipe).size(), 3);
  EXPECT_EQ(SpanOf(insulation), Nodes(1, 2));
  EXPECT_TRUE(AreAt(InsulationEnds(insulation), {{300, 0, 0}, {700, 0, 0}}));
}

TEST_F(CorrectionPlaceTest, ALengthCountedFromAPointThatGoesKeepsItsSign) {
  // Counted back 250 from point 2, at 750: it counts next back from point 3, which stays, so that a later move of
  // point 1 leaves it where it is.
  for (const bool byOrientation : {false, true}) {
    SCOPED_TRACE(byOrientation ? "by its orientation" : "by a negative length");
    const OccurrenceHandle pipe = AddFixedAt(Straight(3), {1, 3});
    const OccurrenceHandle branch = AddRoute(Root(), {.points = {{750, 0, 0}, {750, 0, 900}}});
    PutBranch(branch, pipe, 2, 250, byOrientation);
    const QOTIPVQPointOnCurve_var branchPoint = RoutePoint(branch, 1);
    if (!byOrientation) {
      // A negative length, counted along the route.
      QOTILmvParm_var parameter;
      branchPoint->GetLength(parameter);
      parameter->SetRealValue(-0.25);
      branchPoint->SetOrientation(kSameOrientation);
    }
    ASSERT_TRUE(IsAt(Updated(branch)[0], {750, 0, 0}));

    EXPECT_EQ(Route(pipe)->CorrectReferencesAfterEdit(), S_OK);
    EXPECT_TRUE(AreAt(GlobalPoints(pipe), {{0, 0, 0}, {2000, 0, 0}}));
    EXPECT_NEAR(LengthOf(branchPoint), byOrientation ? 1.25 : -1.25, 1e-9);
    EXPECT_TRUE(IsAt(Updated(branch)[0], {750, 0, 0}));
  }
}

TEST_F(CorrectionPlaceTest, ARouteKeepsTheStretchThatRunsPastItsLastFixedPointToAFreeEnd) {
  // Ports at points 1 and 2 only, and a branch on point 2: points 3 and 4 are plain, and the route still ends at
  // (3000, 0, 0), though without its point 3 in line.
  const OccurrenceHandle pipe = AddFixedAt(Straight(4), {1, 2});
  const OccurrenceHandle branch = AddRoute(Root(), {.points = {{0, 0, 0}, {1250, 0, 900}}});
  BranchFrom(branch, 1, pipe, 2, 250);

  EXPECT_EQ(Route(pipe)->CorrectReferencesAfterEdit(), S_OK);
  EXPECT_TRUE(AreAt(GlobalPoints(pipe), {{0, 0, 0}, {1000, 0, 0}, {3000, 0, 0}}));
  EXPECT_NEAR(CentreLineOf(pipe)->Length(), 3000, kTolerance);
  EXPECT_TRUE(IsAt(Updated(branch)[0], {1250, 0, 0}));
}

}  // namespace
}  // namespace test
