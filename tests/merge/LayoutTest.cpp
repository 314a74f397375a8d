// One layout with everything on it, merged in every way.
#include <routing/QOTIOrzRoute.h>

#include "tests/merge/MergeFixture.h"

namespace test {
namespace {

// Both routes end at the origin, or 500 short of it. Only `kInLine` lets the absorbed route go on
// along X; in the other two it leaves along Y, so that the lines cross at the origin.
enum class Junction { kTouching, kInLine, kShortOfCorner };

/// The flags atStart1, atStart2 and joinMode, whether the routes are placed differently, and the junction.
using Variant = std::tuple<bool, bool, bool, bool, Junction>;

/// Positions are global. The surviving route comes along X to the origin or towards it. The absorbed one goes on, along
/// X or Y, and ends by two bends at `kFar`.
class MergedLayoutTest : public MergeTest, public testing::WithParamInterface<Variant> {
 protected:
  static constexpr QOTMathPoint kFar{3000, 4000, 3000};

  // Lays out both routes in global points counted from the junction, then turns each round as its
  // flag demands. With atStart1 the surviving route runs away from the junction, without atStart2
  // the absorbed one runs towards it.
  MergedLayoutTest() {
    const auto [atStart1, atStart2, joinMode, unlike, junction] = GetParam();
    options_ = {atStart1, atStart2, joinMode};
    inLine_ = junction == Junction::kInLine;
    const double gap = junction == Junction::kTouching ? 0.0 : 500.0;
    ownPoints_ = {{-3000, -2000, 0}, {-3000, 0, 0}, {-gap, 0, 0}};
    absorbedPoints_ = {Onward(gap), Onward(3000), {3000, 4000, 0}, kFar};
    if (!inLine_) absorbedPoints_[1] = {0, 4000, 0};

    // A placement that is also turned makes equal local coordinates mean different global points
    // and directions, so a merge that forgets to convert between the two parts shows up.
    absorbedPlacement_ = unlike ? QuarterTurnThen({70, -20, 900}) : ownPlacement_;
    survivor_ = Placed(Reversed(ownPoints_, atStart1), ownPlacement_);
    absorbed_ = Placed(Reversed(absorbedPoints_, !atStart2), absorbedPlacement_);
  }

  /// On the first segment of the absorbed route.
  QOTMathPoint Onward(double distance) const {
    return inLine_ ? QOTMathPoint{distance, 0, 0} : QOTMathPoint{0, distance, 0};
  }

  // Undoes the placement, so that a point given globally can be handed to a route or port that
  // expects its own coordinates.
  static QOTMathPoint Local(const QOTMathTransformation& placement, const QOTMathPoint& global) {
    QOTMathTransformation inverse;
    placement.ComputeInverse(inverse);
    return inverse * global;
  }

  OccurrenceHandle Placed(Points points, const QOTMathTransformation& placement) {
    for (QOTMathPoint& point : points) point = Local(placement, point);
    return AddRoute(Root(), {.points = points, .bendRadius = 100, .placement = placement});
  }

  // Indices and segments count from the junction, as if that were the start of the route.
  int Own(int index) const { return options_.atStart1 ? index : 4 - index; }
  int Absorbed(int index) const { return options_.atStart2 ? index : 5 - index; }
  // A segment is named by the lower of its two indices. For the absorbed route joined at its end,
  // segment 1 from the junction lies between points 4 and 3, and so is segment 3.
  int OwnSegment(int segment) const { return std::min(Own(segment), Own(segment + 1)); }
  int AbsorbedSegment(int segment) const { return std::min(Absorbed(segment), Absorbed(segment + 1)); }

  OccurrenceHandle InsulateAbsorbed(int inner, int outer, double outerSetBack, const char* type) {
    SpanSpec spec{.start = Absorbed(inner), .end = Absorbed(outer), .setBack2 = outerSetBack, .type = type};
    // On a route that runs towards the junction the outer point has the lower index, so the ends
    // change places and the set-back moves to the first end with it.
    if (spec.start > spec.end) spec = {.start = spec.end, .end = spec.start, .setBack1 = outerSetBack, .type = type};
    return Insulate(absorbed_, spec);
  }

  // Joining drops both junction points when the routes are in line, which leaves five points, and
  // otherwise puts the origin in their place, which leaves six. Without joining both stay, seven
  // in all, unless they coincide. The merged route keeps the surviving route's direction.
  Points ExpectedPoints() const {
    Points points{ownPoints_[0], ownPoints_[1]};
    if (options_.joinMode) {
      if (!inLine_) points.push_back({0, 0, 0});
    } else {
      points.push_back(ownPoints_[2]);
      if (ownPoints_[2] != absorbedPoints_[0]) points.push_back(absorbedPoints_[0]);
    }
    points.insert(points.end(), absorbedPoints_.begin() + 1, absorbedPoints_.end());
    return Reversed(points, options_.atStart1);
  }

  MergeOptions options_;
  bool inLine_ = false;
  Points ownPoints_;
  Points absorbedPoints_;
  const QOTMathTransformation ownPlacement_ = QOTMathTransformation::Translation({10, 20, 30});
  QOTMathTransformation absorbedPlacement_;
  OccurrenceHandle survivor_;
  OccurrenceHandle absorbed_;
};

// The insulation that starts at the junction is taken into the surviving route's and deleted. The
// foam does not reach the junction, so it keeps its own object and raises no warning though its
// type differs.
TEST_P(MergedLayoutTest, PointsAndInsulationsStayWhereTheyWere) {
  const OccurrenceHandle joined = Insulate(survivor_, {.start = 1, .end = 3});
  const OccurrenceHandle meeting = InsulateAbsorbed(1, 2, 700, "Mineral wool");
  const OccurrenceHandle apart = InsulateAbsorbed(3, 4, 400, "Foam");

  MergeAndUpdate(survivor_, absorbed_, options_);
  const Points expected = ExpectedPoints();
  EXPECT_TRUE(AreAt(GlobalPoints(survivor_), expected));
  EXPECT_FALSE(incompatible_ || warning_);

  // A set-back counts from the middle of the bend, which a right angle of radius 100 puts 21.46 mm before its corner.
  const double shortening = 100.0 - 25.0 * QOTPI;
  const int count = static_cast<int>(expected.size());
  EXPECT_TRUE(IsDeleted(meeting));
  EXPECT_EQ(InsulationsOn(survivor_), (Objects{joined, apart}));
  // Counted along the unreversed route, the third point from the end is the absorbed route's
  // second, where the joined insulation now ends. With seven points that is node 5, and the foam
  // lies on nodes 6 and 7.
  EXPECT_EQ(SpanOf(joined), options_.atStart1 ? Nodes(3, count) : Nodes(1, count - 2));
  EXPECT_EQ(SpanOf(apart), options_.atStart1 ? Nodes(1, 2) : Nodes(count - 1, count));
  // Along Y this is 4000 - 700 - 21.46 = 3278.54. The foam below is set back from a free end with
  // no bend, so its 400 comes straight off 3000.
  const QOTMathPoint reach = Onward((inLine_ ? 3000 : 4000) - 700 - shortening);
  EXPECT_TRUE(AreAt(FacesOf(joined), Reversed({ownPoints_[0], reach}, options_.atStart1)));
  EXPECT_TRUE(IsAt(Reversed(FacesOf(apart), options_.atStart1).back(), {3000, 4000, 2600}));
}

// Positions are recorded before the merge and compared after it, so each attached object has to
// stay in place whatever happens to the index or side it was attached by.
TEST_P(MergedLayoutTest, BranchesAndTheFarEndStayAndFollowTheMergedRoute) {
  // A route with three points on the absorbed one, and branches with and without a reference on each.
  const OccurrenceHandle ladder = Placed({{0, 0, 5000}, {1, 0, 6000}, {2, 0, 7000}}, QuarterTurnThen({5, 5, 5}));
  Objects branchPoints;
  const auto branch = [&](QOTBaseUnknown* main, int reference, double length) {
    branchPoints.push_back(BranchFrom(Pipe({{0, 0, 0}, {0, 0, -5000}}), 1, main, reference, length));
  };
  for (const int segment : {1, 2, 3}) {
    branchPoints.push_back(BranchFrom(ladder, segment, absorbed_, AbsorbedSegment(segment), 800));
  }
  branch(absorbed_, 0, 4900);
  branch(survivor_, 0, 1000);
  branch(survivor_, OwnSegment(1), 600);

  const int ownPort = AddBranchPort(
      survivor_, {.mode = kBranchByPoint, .index = OwnSegment(1), .point = Local(ownPlacement_, {-1500, 0, 0})});
  const int port =
      AddBranchPort(absorbed_, {.index = AbsorbedSegment(1), .point = Local(absorbedPlacement_, Onward(1500))});
  const OccurrenceHandle tap = Pipe({{0, 0, 0}, {0, 0, 9000}});
  ConnectToPort(tap, 1, absorbed_, port);
  const OccurrenceHandle next = Pipe({kFar, {3000, 4000, 8000}});
  // Port 1 is a route's start and port 2 its end. The far end is the one that does not lie at the
  // junction.
  ConnectToPort(next, 1, absorbed_, options_.atStart2 ? 2 : 1);
  Points positions;
  for (const QOTBaseUnknown_var& point : branchPoints) positions.push_back(GlobalPosition(point));

  MergeAndUpdate(survivor_, absorbed_, options_);
  // Called once after the merge and once after a move, with the shift that everything attached
  // must have made. The 50 in Z is the distance of a branch port from the centre line.
  const auto expectAll = [&](const QOTMathVector& shift) {
    for (std::size_t i = 0; i < positions.size(); ++i) {
      EXPECT_TRUE(IsAt(GlobalPosition(branchPoints[i]), positions[i] + shift)) << "branch point " << i;
    }
    EXPECT_TRUE(IsAt(GlobalPosition(PortGeometryOf(survivor_, ownPort)), QOTMathPoint{-1500, 0, 50} + shift));
    EXPECT_TRUE(IsAt(GlobalPoints(tap).front(), Onward(1500) + QOTMathVector{0, 0, 50} + shift));
    EXPECT_TRUE(IsAt(GlobalPoints(next).front(), kFar + shift));
  };
  expectAll({});

  // Equal positions alone could also come from links that were cut. Only objects that really
  // follow the merged route move with it.
  QOTIMovable_var(survivor_)->Move(QOTMathTransformation::Translation({0, 0, 10}), nullptr);
  Update(Root());
  expectAll({0, 0, 10});
}

TEST_P(MergedLayoutTest, ParallelRoutesFollowTheMergedRoute) {
  // Runs beside the absorbed route's middle segment, which the junction does not touch. Its two
  // points are given in the order seen from the junction, so `from` may be the higher one.
  const OccurrenceHandle parallel =
      AddParallelRoute(Root(), absorbed_, {.offset = {0, 0, 0.5}, .from = Absorbed(2), .to = Absorbed(3)});
  const Points before = GlobalPoints(parallel);

  MergeAndUpdate(survivor_, absorbed_, options_);
  EXPECT_TRUE(AreAt(GlobalPoints(parallel), before, 1.0));
  QOTIMovable_var(survivor_)->Move(QOTMathTransformation::Translation({0, 0, 50}), nullptr);
  Update(Root());
  EXPECT_TRUE(IsAt(GlobalPoints(parallel).front(), before.front() + QOTMathVector{0, 0, 50}));
}

// Four flags and three junctions make 48 variants.
INSTANTIATE_TEST_SUITE_P(EveryWay, MergedLayoutTest,
                         testing::Combine(testing::Bool(), testing::Bool(), testing::Bool(), testing::Bool(),
                                          testing::Values(Junction::kTouching, Junction::kInLine,
                                                          Junction::kShortOfCorner)));

}  // namespace
}  // namespace test
