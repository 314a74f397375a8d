// What counts its place from a route's point, under random edits of random routes. RIDER_SEEDS=17 runs one seed, and
// RIDER_SEEDS=1-10000 a range.
#include <algorithm>
#include <cstdio>

#include <gtest/gtest-spi.h>

#include <features/QOTIPVQPoint.h>
#include <routing/QOTIFluMovable.h>
#include <routing/QOTIRvxManageBranchPosition.h>
#include <routing/QOTRvxGeometryServices.h>
#include <runtime/QOTObject.h>

#include "host/authoring/Insulation.h"
#include "host/geometry/Curve.h"
#include "host/math/Math.h"
#include "support/ParallelRoutes.h"
#include "tests/editing/EditingFixture.h"
#include "tests/support/Dice.h"
#include "tests/support/InsulationFixture.h"
#include "tests/support/Seeds.h"

namespace test {
namespace {

constexpr double kBendRadius = 150;
constexpr double kKept = 0.01;      // Within which a rider keeps its place.
constexpr double kMargin = 20;      // Between a rider and what it must not meet.
constexpr double kPortOffset = 50;  // From the curve to a branch port.

/// The centre line that a route through points has, worked out from the points: a polyline with an arc at each inner
/// corner. A point counts from the middle of its arc.
class Path {
 public:
  Path(Points points, double bendRadius) : points_(std::move(points)) {
    std::vector<Curve::Corner> corners;
    for (const QOTMathPoint& point : points_) corners.push_back({point, bendRadius});
    corners.front().radius = corners.back().radius = 0;
    curve_ = Curve::Filleted(corners);
  }

  double Length() const { return curve_->Length(); }
  double AtPoint(int index) const {
    if (index == 1) return 0;
    if (index == std::ssize(points_)) return Length();
    return curve_->Locate(points_[index - 1]);
  }
  QOTMathPoint PointAt(double along) const { return curve_->PointAt(along); }
  QOTMathVector TangentAt(double along) const { return curve_->TangentAt(along); }
  double Locate(const QOTMathPoint& point) const { return curve_->Locate(point); }
  double DistanceTo(const QOTMathPoint& point) const { return point.DistanceTo(PointAt(Locate(point))); }
  const Points& Nodes() const { return points_; }

 private:
  Points points_;
  Ref<Curve> curve_;
};

/// What counts its place along the route from one of its points.
struct Rider {
  enum Kind { kBranch, kBranchPort, kStart, kEnd };
  Kind kind;
  OccurrenceHandle object;  ///< The branch route or the insulation.
  int port = 0;
  int node = 0;        ///< That it counts from; the segment of a port.
  QOTMathPoint place;  ///< Global, on the route's curve; for a port, where it stands off its branch point.
  double along = 0;    ///< Along the route's curve; for a port, of its branch point.
  double offset = 0;   ///< Of a port, from its branch point.
  double angle = 0;    ///< Of a port, from the route's tangent at its branch point.
  int facing = 1;      ///< Of an insulation end: 1 where it counts along the route from its node, -1 where against.
  std::string what;
};

/// A route, what stays on it through a correction, and what rides on it.
class Layout {
 public:
  explicit Layout(unsigned seed) : dice_(seed) {
    const bool bent = dice_.Toss();
    radius_ = bent && dice_.Toss() ? kBendRadius : 0;
    Points points{{0, 0, 0}};
    for (int count = dice_.Roll(3, 6); count > 0; --count) {
      const QOTMathVector step = bent ? QOTMathVector{1.0 * dice_.Roll(900, 2000), 0, 0} + dice_.Shift(600)
                                      : QOTMathVector{1.0 * dice_.Roll(500, 2000), 0, 0};
      points.push_back(points.back() + step);
    }
    placement_ = dice_.Placement();
    Points local = points;
    for (QOTMathPoint& point : local) point = InverseOfRigid(placement_) * point;
    pipe_ = AddRoute(model_.Root(), {.points = local, .bendRadius = radius_, .placement = placement_});
    Tell(std::string(bent ? "bent" : "straight") + (radius_ > 0 ? " with bends" : "") +
         (placement_.IsIdentity() ? "" : ", placed") + ", " + std::to_string(points.size()) + " points");
  }

  /// Ports, supports and parallel points: what a correction keeps.
  void Fix() {
    const Points points = GlobalPoints(pipe_);
    const int count = static_cast<int>(points.size());
    for (int index = 1; index <= count; ++index) {
      const bool end = index == 1 || index == count;
      if (dice_.OneIn(end ? 2 : 4)) {
        const QOTMathVector outward = index == 1 ? points[0] - points[1] : points[index - 1] - points[index - 2];
        PartSpec part;
        part.ports.push_back({.origin = points[index - 1], .direction = host::UnitOf(outward).value()});
        ConnectToPort(pipe_, index, PlacePart(model_.Root(), part), 1);
        Tell("port at " + std::to_string(index));
      } else if (!end && dice_.OneIn(4)) {
        AddSupport(pipe_, index);
        Tell("support at " + std::to_string(index));
      }
    }
    // A directional point halfway along a segment, which leaves the route as it runs.
    if (dice_.OneIn(4)) {
      const int from = dice_.Roll(1, count - 1);
      QOTMathVector along = points[from] - points[from - 1];
      const double length = along.Norm() / 2;
      QOTRvxGeometryServices::ConvertGlobalToLocal(along, pipe_);
      InsertDirectionalPoint(pipe_, from + 1, from, length, host::UnitOf(along).value());
      Tell("directional point " + std::to_string(length) + " on from " + std::to_string(from));
    }
    if (dice_.OneIn(4)) {
      const int from = dice_.Roll(1, count - 1);
      const int to = dice_.Roll(from + 1, count);
      AddParallelRoute(model_.Root(), pipe_, {.offset = {0, 0, 300}, .from = from, .to = to});
      Tell("parallel on " + std::to_string(from) + " to " + std::to_string(to));
    }
  }

  /// Branches, branch ports and insulations, each at a random place.
  void Ride() {
    const Path path = PathNow();
    for (int count = dice_.Roll(1, 4); count > 0; --count) AddBranch(path);
    for (int count = dice_.Roll(0, 2); count > 0; --count) AddBranchPort(path);
    for (int count = dice_.Roll(0, 2); count > 0; --count) AddInsulation(path);
  }

  Path PathNow() const { return {GlobalPoints(pipe_), radius_}; }
  void Insulate(int start, int end) { AddInsulation(PathNow(), start, end); }

  const OccurrenceHandle& Pipe() const { return pipe_; }
  const std::vector<Rider>& Riders() const { return riders_; }
  const std::vector<OccurrenceHandle>& Insulations() const { return insulations_; }
  QOTBaseUnknown* Root() const { return model_.Root(); }
  Dice& Roller() { return dice_; }
  const QOTMathTransformation& Placement() const { return placement_; }
  void Tell(const std::string& text) { story_ += "\n  " + text; }
  const std::string& Story() const { return story_; }

  /// Where each rider is now, in the order of Riders(). A branch that cannot update, or an insulation, fails the test.
  std::vector<QOTMathPoint> Places() const {
    std::vector<QOTMathPoint> places;
    for (const Rider& rider : riders_) places.push_back(PlaceOf(rider));
    return places;
  }

  QOTMathPoint PlaceOf(const Rider& rider) const {
    switch (rider.kind) {
      case Rider::kBranch: {
        EXPECT_EQ(Route(rider.object)->UpdateRoute(nullptr), S_OK) << rider.what << " updates";
        return GlobalPoints(rider.object).front();
      }
      case Rider::kBranchPort:
        return GlobalPosition(PortGeometryOf(pipe_, rider.port));
      default: {
        try {
          Update(rider.object);
        } catch (const QOTRaisedError&) {
          ADD_FAILURE() << rider.what << " cannot be updated";
          return {};
        }
        const Points ends = EndsOf(rider.object);
        return rider.kind == Rider::kStart ? ends.front() : ends.back();
      }
    }
  }

  /// Where a branch port's branch point lies now.
  QOTMathPoint FootOf(const Rider& port) const {
    const QOTISpecObject_var branchPoint = BranchPointOfPort(pipe_, port.port);
    if (!branchPoint) {
      ADD_FAILURE() << port.what << ": its branch point cannot be read";
      return {};
    }
    return GlobalPosition(branchPoint);
  }

  /// Both ends of an insulation, the first one nearer the route's start.
  Points EndsOf(QOTBaseUnknown* insulation) const {
    const Ref<Curve> curve = CentreLineOf(insulation);
    Points ends{curve->PointAt(0), curve->PointAt(curve->Length())};
    const Path path = PathNow();
    if (path.Locate(ends[0]) > path.Locate(ends[1])) std::ranges::reverse(ends);
    return ends;
  }

 private:
  /// Sets an end of an insulation that far out of its span, by the point's own length and direction. Gives whether
  /// the length could be set.
  static bool TurnOutward(const QOTIPVQPointOnCurve_var& end, double outward) {
    QOTILmvParm_var length;
    QOTPVQOrientation orientation = kSameOrientation;
    if (FAILED(end->GetLength(length)) || FAILED(end->GetOrientation(orientation))) return false;
    if (FAILED(length->SetRealValue(outward / 1000))) return false;
    end->SetOrientation(orientation == kSameOrientation ? kInvertedOrientation : kSameOrientation);
    return true;
  }

  /// How far an end may reach out of its span, with `room` before the route's end; 0 for not at all.
  double Outward(double room) {
    const double reach = std::min(500.0, room - kMargin);
    return reach > 1 ? dice_.Roll(1, static_cast<int>(reach)) : 0;
  }

  /// A place on the curve, away from its ends.
  double Somewhere(const Path& path) { return kMargin + dice_.Roll(0, 1000) / 1000.0 * (path.Length() - 2 * kMargin); }

  void AddBranch(const Path& path) {
    const double along = Somewhere(path);
    const int node = dice_.Roll(1, static_cast<int>(path.Nodes().size()));
    const bool back = dice_.Toss();
    const double length = (back ? -1 : 1) * (along - path.AtPoint(node));
    const QOTMathPoint place = path.PointAt(along);
    const OccurrenceHandle branch = AddRoute(model_.Root(), {.points = {place, place + QOTMathVector{0, 0, 900}}});
    if (back) {
      // Made by the other sign first, so that it lies on the route throughout.
      const QOTIPVQPointOnCurve_var point = BranchFrom(branch, 1, pipe_, node, -length);
      QOTILmvParm_var parameter;
      point->GetLength(parameter);
      parameter->SetRealValue(length / 1000);
      point->SetOrientation(kInvertedOrientation);
      Update(branch);
    } else {
      BranchFrom(branch, 1, pipe_, node, length);
    }
    const std::string what =
        "a branch " + std::to_string(length) + (back ? " back" : " on") + " from point " + std::to_string(node);
    riders_.push_back(
        {.kind = Rider::kBranch, .object = branch, .node = node, .place = place, .along = along, .what = what});
    Tell(what);
  }

  void AddBranchPort(const Path& path) {
    // On the straight part of a segment, which is what a port by offset stands on.
    const int count = static_cast<int>(path.Nodes().size());
    const int segment = dice_.Roll(1, count - 1);
    const double low = path.AtPoint(segment) + (segment > 1 ? kBendRadius + kMargin : kMargin);
    const double high = path.AtPoint(segment + 1) - (segment + 1 < count ? kBendRadius + kMargin : kMargin);
    if (high <= low) return;
    const double along = low + dice_.Roll(0, 1000) / 1000.0 * (high - low);
    QOTMathPoint point = path.PointAt(along);
    QOTRvxGeometryServices::ConvertGlobalToLocal(point, pipe_);
    const int port = host::AddBranchPort(pipe_, {.index = segment, .point = point, .offset = kPortOffset});
    const std::string what = "a branch port on segment " + std::to_string(segment) + " at " + std::to_string(along);
    const QOTMathPoint place = GlobalPosition(PortGeometryOf(pipe_, port));
    const QOTMathVector standOff = place - path.PointAt(along);
    riders_.push_back({.kind = Rider::kBranchPort,
                       .port = port,
                       .node = segment,
                       .place = place,
                       .along = along,
                       .offset = standOff.Norm(),
                       .angle = path.TangentAt(along).GetAngleTo(standOff),
                       .what = what});
    Tell(what);
  }

  /// On a random span, or on the one given.
  void AddInsulation(const Path& path, int start = 0, int end = 0) {
    const int count = static_cast<int>(path.Nodes().size());
    if (!start) {
      start = dice_.Roll(1, count - 1);
      end = dice_.Roll(start + 1, count);
    }
    const double room = path.AtPoint(end) - path.AtPoint(start);
    const double setBack1 = dice_.Roll(0, 3) == 0 ? 0 : dice_.Roll(0, static_cast<int>(room / 3));
    const double setBack2 = dice_.Roll(0, 3) == 0 ? 0 : dice_.Roll(0, static_cast<int>(room / 3));
    const OccurrenceHandle insulation = host::Insulate(pipe_, {.start = start,
                                                               .end = end,
                                                               .thickness = 1.0 * dice_.Roll(10, 40),
                                                               .setBack1 = setBack1,
                                                               .setBack2 = setBack2});
    double from = path.AtPoint(start) + setBack1;
    double to = path.AtPoint(end) - setBack2;
    std::string what = "an insulation on " + std::to_string(start) + " to " + std::to_string(end) + " set back " +
                       std::to_string(setBack1) + " and " + std::to_string(setBack2);
    // Each end counts into the span from its node. An end turned outward, or the first one made to face back at its
    // node, counts the other way.
    int facing1 = 1;
    int facing2 = -1;
    const QOTIRvxInsulationRoute_var route(insulation);
    if (setBack1 == 0 && dice_.OneIn(4)) {
      const QOTIPVQPointOnCurve_var first = EndPointOf(route, 1);
      first->SetOrientation(kInvertedOrientation);
      facing1 = -1;
      what += ", its first end facing back";
    } else if (dice_.OneIn(3)) {
      const double outward = Outward(path.AtPoint(start));
      if (outward && TurnOutward(EndPointOf(route, 1), outward)) {
        from = path.AtPoint(start) - outward;
        facing1 = -1;
        what += ", its first end turned " + std::to_string(outward) + " outward";
      }
    }
    if (dice_.OneIn(4)) {
      const double outward = Outward(path.Length() - path.AtPoint(end));
      if (outward && TurnOutward(EndPointOf(route, 2), outward)) {
        to = path.AtPoint(end) + outward;
        facing2 = 1;
        what += ", its second end turned " + std::to_string(outward) + " outward";
      }
    }
    Update(insulation);
    insulations_.push_back(insulation);
    riders_.push_back({.kind = Rider::kStart,
                       .object = insulation,
                       .node = start,
                       .place = path.PointAt(from),
                       .along = from,
                       .facing = facing1,
                       .what = what + ": its start"});
    riders_.push_back({.kind = Rider::kEnd,
                       .object = insulation,
                       .node = end,
                       .place = path.PointAt(to),
                       .along = to,
                       .facing = facing2,
                       .what = what + ": its end"});
    Tell(what);
  }

  Dice dice_;
  Model model_;
  double radius_ = 0;
  QOTMathTransformation placement_;
  OccurrenceHandle pipe_;
  std::vector<Rider> riders_;
  std::vector<OccurrenceHandle> insulations_;
  std::string story_;
};

/// For each point of a route before an edit, its index after it, or 0 where it went. The edit only removes points.
std::vector<int> Survivors(const Points& before, const Points& after) {
  std::vector<int> survivors(before.size());
  std::size_t next = 0;
  for (std::size_t index = 0; index < before.size() && next < after.size(); ++index) {
    if (IsAt(after[next], before[index], kKept)) survivors[index] = static_cast<int>(++next);
  }
  EXPECT_EQ(next, after.size()) << "the edit moved a point that it had no cause to move";
  return survivors;
}

/// Holds the riders to their places after an edit that took the route from `before` to `after`. `survivors` gives,
/// for each point before, its index after, or 0 for a point that went or whose place the edit changed.
class Keeper {
 public:
  Keeper(const Layout& layout, Path before, Path after, std::vector<int> survivors)
      : layout_(layout), before_(std::move(before)), after_(std::move(after)), survivors_(std::move(survivors)) {}

  /// Where the rider is and where it was: unchanged where its old place still lies on the route between the points
  /// around it that stay, else on the route between them. A branch port stands where its branch point takes it: off
  /// that point by its length, at its angle from the route.
  void Expect(const Rider& rider, const QOTMathPoint& now) const {
    SCOPED_TRACE(rider.what);
    if (rider.kind != Rider::kBranchPort) {
      ExpectOnRoute(rider, now, rider.place);
      return;
    }
    const QOTMathPoint foot = layout_.FootOf(rider);
    if (ExpectOnRoute(rider, foot, before_.PointAt(rider.along))) {
      EXPECT_TRUE(IsAt(now, rider.place, kKept)) << "the port's stretch is as it was";
      return;
    }
    const QOTMathVector standOff = now - foot;
    EXPECT_NEAR(standOff.Norm(), rider.offset, kKept) << now << " is not as far from its branch point " << foot;
    EXPECT_NEAR(after_.TangentAt(after_.Locate(foot)).GetAngleTo(standOff), rider.angle, kKept / rider.offset)
        << now << " leaves its branch point " << foot << " at another angle";
  }

  void ExpectAll(const std::vector<QOTMathPoint>& places) const {
    const std::vector<Rider>& riders = layout_.Riders();
    for (std::size_t index = 0; index < riders.size(); ++index) Expect(riders[index], places[index]);
    // An insulation keeps its ends in their order.
    for (std::size_t index = 0; index + 1 < riders.size(); ++index) {
      if (riders[index].kind != Rider::kStart) continue;
      EXPECT_LT(after_.Locate(places[index]), after_.Locate(places[index + 1])) << riders[index].what;
    }
  }

 private:
  /// Holds a place on the route, that was at `was`. Gives whether its stretch is as it was, which keeps it there.
  bool ExpectOnRoute(const Rider& rider, const QOTMathPoint& now, const QOTMathPoint& was) const {
    int low = 0;
    int high = 0;
    for (int index = 1; index <= std::ssize(survivors_); ++index) {
      if (!survivors_[index - 1]) continue;
      const double at = before_.AtPoint(index);
      if (at <= rider.along + kTolerance) low = index;
      if (at >= rider.along - kTolerance && !high) high = index;
    }
    if (!low || !high) {
      ADD_FAILURE() << "no point that stays lies on either side of it, which the edit should have kept";
      return false;
    }
    const double from = after_.AtPoint(survivors_[low - 1]) - kKept;
    const double to = after_.AtPoint(survivors_[high - 1]) + kKept;
    const double wasNow = after_.Locate(was);
    if (after_.DistanceTo(was) < kTolerance && from <= wasNow && wasNow <= to) {
      EXPECT_TRUE(IsAt(now, was, kKept)) << "its stretch is as it was";
      return true;
    }
    EXPECT_NEAR(after_.DistanceTo(now), 0, kKept) << now << " is off the route";
    const double along = after_.Locate(now);
    EXPECT_TRUE(from <= along && along <= to)
        << now << " is not between points " << low << " and " << high << ", which stay";
    return false;
  }

  const Layout& layout_;
  Path before_;
  Path after_;
  std::vector<int> survivors_;
};

/// Every rider stands where the layout put it, which holds the model of this test.
bool IsLaidAsMeant(const Layout& layout) {
  const std::vector<QOTMathPoint> places = layout.Places();
  bool laid = true;
  for (std::size_t index = 0; index < places.size(); ++index) {
    const testing::AssertionResult there = IsAt(places[index], layout.Riders()[index].place, kKept);
    EXPECT_TRUE(there) << layout.Riders()[index].what;
    laid = laid && there;
  }
  return laid;
}

/// A failure's message without its trace, on one line.
std::string OneLine(std::string message) {
  message = message.substr(0, message.find("\nGoogle Test trace:"));
  std::ranges::replace(message, '\n', ' ');
  return message;
}

/// Runs the edit on the layout of each seed, and goes on past a seed that fails, so that a range tells how many do.
/// The first few failing seeds are told in full with their layouts, the others by a line each.
template <class Edit>
void ForEachSeed(unsigned byDefault, Edit edit) {
  constexpr int kToldInFull = 5;
  TheModule();
  int failing = 0;
  const auto [first, last] = Seeds("RIDER_SEEDS", byDefault);
  for (unsigned seed = first; seed <= last; ++seed) {
    testing::TestPartResultArray failures;
    std::string story;
    {
      const testing::ScopedFakeTestPartResultReporter reporter(
          testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
      Layout layout(seed);
      try {
        edit(layout);
      } catch (const QOTRaisedError& error) {
        ADD_FAILURE() << "a platform error came out: " << error.what();
      }
      story = layout.Story();
    }
    if (failures.size() == 0) continue;
    const std::string line = "RIDER_SEEDS=" + std::to_string(seed);
    if (++failing > kToldInFull) {
      std::printf("%s fails: %s\n", line.c_str(), OneLine(failures.GetTestPartResult(0).message()).c_str());
      continue;
    }
    for (int index = 0; index < failures.size(); ++index) {
      const testing::TestPartResult& failure = failures.GetTestPartResult(index);
      ADD_FAILURE_AT(failure.file_name() ? failure.file_name() : "", failure.line_number())
          << line << ": " << failure.message();
    }
    ADD_FAILURE() << line << " with" << story;
  }
  if (failing) ADD_FAILURE() << failing << " of " << last - first + 1 << " seeds fail";
}

/// Updates what the edit changed. A model that cannot be updated fails the test.
void Settle(const Layout& layout) {
  try {
    Update(layout.Root());
  } catch (const QOTRaisedError& error) {
    ADD_FAILURE() << "after the edit, the model cannot be updated: " << error.what();
  }
}

TEST(RiderTest, TheCorrectionAfterAnEditKeepsEveryRiderInPlace) {
  ForEachSeed(300, [](Layout& layout) {
    layout.Fix();
    layout.Ride();
    if (!IsLaidAsMeant(layout)) return;
    const Path before = layout.PathNow();
    EXPECT_EQ(Route(layout.Pipe())->CorrectReferencesAfterEdit(), S_OK);
    Settle(layout);
    const Path after = layout.PathNow();
    const Keeper keeper(layout, before, after, Survivors(before.Nodes(), after.Nodes()));
    keeper.ExpectAll(layout.Places());
  });
}

TEST(RiderTest, APointMovedAlongItsLineLeavesEveryBranchInPlace) {
  ForEachSeed(300, [](Layout& layout) {
    layout.Ride();
    if (!IsLaidAsMeant(layout)) return;
    const Path before = layout.PathNow();
    const Points& points = before.Nodes();
    const int count = static_cast<int>(points.size());
    Dice& dice = layout.Roller();

    // Most often a point that a branch counts from. Along the segment before it or after it, by as much as leaves room
    // for the bends.
    const Rider& branch = layout.Riders()[dice.Roll(0, static_cast<int>(layout.Riders().size()) - 1)];
    const int index = branch.kind == Rider::kBranch && !dice.OneIn(4) ? branch.node : dice.Roll(1, count);
    const bool alongBefore = index == count || (index > 1 && dice.Toss());
    const QOTMathVector line = alongBefore ? points[index - 1] - points[index - 2] : points[index] - points[index - 1];
    const double room = line.Norm() - 2 * kBendRadius - 4 * kMargin;
    const double reach = std::min(400.0, room);
    if (reach < 10) return;
    const double distance = (dice.Toss() ? 1 : -1) * dice.Roll(10, static_cast<int>(reach));
    // It passes no rider, which would then lie on the other side of it.
    const double at = before.AtPoint(index);
    for (const Rider& rider : layout.Riders()) {
      if (std::min(at, at + distance) - kBendRadius - kMargin < rider.along &&
          rider.along < std::max(at, at + distance) + kBendRadius + kMargin) {
        return;
      }
    }
    // Towards the far end of the segment shortens it; away lengthens it, and the other segment too must keep room.
    const QOTMathPoint moved = points[index - 1] + distance * host::UnitOf(line).value();
    Points after = points;
    after[index - 1] = moved;
    for (int segment = 1; segment < count; ++segment) {
      if (after[segment - 1].DistanceTo(after[segment]) < 2 * kBendRadius + 4 * kMargin) return;
    }
    layout.Tell("point " + std::to_string(index) + " moved " + std::to_string(distance) + " along the segment " +
                (alongBefore ? "before" : "after") + " it");

    // The call takes positions as read with the route as context, which are global.
    const QOTMathPoint from = points[index - 1];
    const QOTMathPoint to = moved;
    QOTMathPoint local = moved;
    QOTRvxGeometryServices::ConvertGlobalToLocal(local, layout.Pipe());
    MovePoint(RoutePoint(layout.Pipe(), index), local);
    const QOTBaseUnknown_var route(layout.Pipe());
    const QOTIRvxManageBranchPosition_var manager(QOTMake<QOTObject>("ManageBranchPos"));
    EXPECT_EQ(manager->UpdateBranchPointsAfterMove(&route, &index, &from, &to), S_OK);
    Settle(layout);

    std::vector<int> survivors(count);
    for (int point = 1; point <= count; ++point) survivors[point - 1] = point;
    const Path now = layout.PathNow();
    EXPECT_TRUE(AreAt(now.Nodes(), after, kKept));
    const Keeper keeper(layout, before, now, survivors);
    const std::vector<Rider>& riders = layout.Riders();
    for (std::size_t rider = 0; rider < riders.size(); ++rider) {
      if (riders[rider].kind == Rider::kBranch) keeper.Expect(riders[rider], layout.PlaceOf(riders[rider]));
    }
  });
}

/// Everything but what the edit was asked to change stays where it was.
void ExpectOthersHeld(const Layout& layout, const std::vector<QOTMathPoint>& places, QOTBaseUnknown* changed) {
  const std::vector<Rider>& riders = layout.Riders();
  for (std::size_t index = 0; index < riders.size(); ++index) {
    if (riders[index].object == changed) continue;
    EXPECT_TRUE(IsAt(places[index], riders[index].place, kKept)) << riders[index].what;
  }
}

TEST(RiderTest, ACutOfInsulationsAtANodeKeepsTheirOuterEndsAndTheirBuildUp) {
  ForEachSeed(300, [](Layout& layout) {
    layout.Ride();
    const int count = static_cast<int>(layout.PathNow().Nodes().size());
    Dice& dice = layout.Roller();
    // One layer or two on a span of three nodes at least, cut inside it, given to the cut in either order.
    const int start = dice.Roll(1, count - 2);
    const int end = dice.Roll(start + 2, count);
    const int nodeA = dice.Roll(start + 1, end - 1);
    const int nodeB = nodeA + 1 < end && dice.Toss() ? nodeA + 1 : nodeA;
    if (nodeB >= count) return;
    const std::size_t first = layout.Riders().size();
    for (int layer = dice.Roll(1, 2); layer > 0; --layer) layout.Insulate(start, end);
    if (!IsLaidAsMeant(layout)) return;
    // Of the start of each insulation cut, in the order given. Each runs past both nodes.
    std::vector<std::size_t> cut;
    const Path path = layout.PathNow();
    for (std::size_t rider = first; rider < layout.Riders().size(); rider += 2) {
      if (layout.Riders()[rider].along > path.AtPoint(nodeA) - kMargin ||
          layout.Riders()[rider + 1].along < path.AtPoint(nodeB) + kMargin) {
        return;
      }
      cut.push_back(rider);
    }
    if (dice.Toss()) std::ranges::reverse(cut);
    layout.Tell("a cut at " + std::to_string(nodeA) + " and " + std::to_string(nodeB) +
                (cut.size() > 1 && cut.front() > cut.back() ? ", the later layer given first" : ""));

    QOTListPtrQOTBaseUnknown insulations;
    for (const std::size_t rider : cut) insulations.Append(layout.Riders()[rider].object);
    int a = nodeA;
    int b = nodeB;
    QOTCountedList created;
    EXPECT_EQ(QOTIRvxInsulatedRoute_var(layout.Pipe())->SplitInsulationsAtNode(&insulations, &a, &b, &created), S_OK);
    Settle(layout);
    ASSERT_EQ(created.Size(), insulations.Size());

    // The old piece keeps its first end and ends on node A; the new one starts on node B and ends where the old did.
    std::vector<QOTMathPoint> places = layout.Places();
    for (std::size_t index = 0; index < cut.size(); ++index) {
      const std::size_t rider = cut[index];
      SCOPED_TRACE(layout.Riders()[rider].what);
      places[rider + 1] = layout.Riders()[rider + 1].place;
      EXPECT_TRUE(IsAt(layout.EndsOf(layout.Riders()[rider].object)[1], path.PointAt(path.AtPoint(nodeA)), kKept));
      const Objects pieces = ObjectsIn(created);
      const Points ends = layout.EndsOf(pieces[index]);
      EXPECT_TRUE(AreAt(ends, {path.PointAt(path.AtPoint(nodeB)), layout.Riders()[rider + 1].place}, kKept));
    }
    // What was cut above lies above in its continuation too. Other layers around them may be sized in between, which
    // leaves their order open.
    if (cut.size() == 2 && layout.Insulations().size() == 2) {
      const Objects pieces = ObjectsIn(created);
      const bool firstOutside = DiameterOf(layout.Riders()[cut[0]].object) > DiameterOf(layout.Riders()[cut[1]].object);
      EXPECT_EQ(DiameterOf(pieces[0]) > DiameterOf(pieces[1]), firstOutside) << "the new pieces lie the other way";
    }
    const Keeper keeper(layout, path, layout.PathNow(), Survivors(path.Nodes(), layout.PathNow().Nodes()));
    keeper.ExpectAll(places);
  });
}

TEST(RiderTest, ARelinkPutsTheEndAtItsLengthOrFails) {
  ForEachSeed(300, [](Layout& layout) {
    layout.Ride();
    const Path path = layout.PathNow();
    const int count = static_cast<int>(path.Nodes().size());
    Dice& dice = layout.Roller();
    if (layout.Insulations().empty()) layout.Insulate(dice.Roll(1, count - 1), count);
    if (!IsLaidAsMeant(layout)) return;

    // An end of an insulation to a node on its side of the other end, at a length that either clearly fits or clearly
    // does not: off the route, or across the other end.
    std::vector<std::size_t> ends;
    for (std::size_t rider = 0; rider < layout.Riders().size(); ++rider) {
      if (layout.Riders()[rider].kind == Rider::kStart || layout.Riders()[rider].kind == Rider::kEnd) {
        ends.push_back(rider);
      }
    }
    const std::size_t moved = ends[dice.Roll(0, static_cast<int>(ends.size()) - 1)];
    const Rider& end = layout.Riders()[moved];
    const bool first = end.kind == Rider::kStart;
    const Rider& other = layout.Riders()[first ? moved + 1 : moved - 1];
    const int node = first ? dice.Roll(1, other.node - 1) : dice.Roll(other.node + 1, count);
    // A negative length counts against the route; a positive one the way the end counted before.
    const double length = dice.Roll(-1500, 1500);
    const double along = path.AtPoint(node) + (length < 0 ? length : end.facing * length);
    const double beyond = first ? along - other.along : other.along - along;
    // It fits where it lies on the route before the other end, and the insulation still covers some of its span.
    const auto [low, high] = std::minmax({path.AtPoint(node), path.AtPoint(other.node)});
    const auto [from, to] = std::minmax({along, other.along});
    const bool fits = kMargin <= along && along <= path.Length() - kMargin && beyond < -kMargin &&
                      from < high - kMargin && to > low + kMargin;
    const bool fails = along < -kMargin || along > path.Length() + kMargin || beyond > kMargin;
    if (!fits && !fails) return;
    layout.Tell("relink of " + end.what + " to " + std::to_string(node) + " at " + std::to_string(length) +
                (fits ? "" : ", which cannot be"));

    const QOTIRvxInsulationRoute_var insulation(end.object);
    const double metres = length / 1000;
    const HRESULT result = insulation->RelinkEnd(EndPointOf(insulation, first ? 1 : 2), RoutePoint(layout.Pipe(), node),
                                                 layout.Pipe(), &metres);
    if (fails) {
      EXPECT_TRUE(FAILED(result)) << "the end cannot lie " << length << " from point " << node;
      Settle(layout);
      ExpectOthersHeld(layout, layout.Places(), end.object);
      return;
    }
    EXPECT_EQ(result, S_OK);
    Settle(layout);
    std::vector<QOTMathPoint> places = layout.Places();
    EXPECT_TRUE(IsAt(places[moved], path.PointAt(along), kKept))
        << "the end is not " << length << " from point " << node;
    ExpectOthersHeld(layout, places, end.object);
    EXPECT_TRUE(IsAt(places[first ? moved + 1 : moved - 1], other.place, kKept)) << "the other end moved";
  });
}

/// Moves every point of an unplaced route by the same shift.
void Shift(QOTBaseUnknown* route, const QOTMathVector& shift) {
  const Points points = GlobalPoints(route);
  for (int index = 1; index <= std::ssize(points); ++index) {
    MovePoint(RoutePoint(route, index), points[index - 1] + shift);
  }
}

bool IsOnRoute(const QOTISpecObject_var& point, QOTBaseUnknown* route) {
  QOTListValQOTISpecObject_var points;
  Route(route)->ListPoints(points);
  return points.Locate(point) > 0;
}

QOTMathVector SomeShift(Dice& dice, int reach) {
  QOTMathVector shift = dice.Shift(reach);
  if (shift.Norm() < 1) shift.z = reach;
  return shift;
}

/// A parallel route beside a master that has its point replaced, isolated and moved, or removed: the parallel route
/// still follows every point that it counts from, so a shift of the whole master shifts it alike.
void FollowTheMaster(Layout& layout, bool removal) {
  Dice& dice = layout.Roller();
  Points points{{0, 0, 0}};
  for (int count = dice.Roll(3, 5); count > 0; --count) {
    points.push_back(points.back() +
                     QOTMathVector{1.0 * dice.Roll(1000, 2000), dice.OneIn(3) ? 0.0 : dice.Roll(-1500, 1500), 0});
  }
  const int count = static_cast<int>(points.size());
  const OccurrenceHandle master = AddRoute(layout.Root(), {.name = "Master", .points = points});
  const OccurrenceHandle parallel = AddParallelRoute(
      layout.Root(), master, {.offset = {0, 100, 0}, .reversed = dice.Toss(), .placement = layout.Placement()});
  layout.Tell("a master through " + testing::PrintToString(points) + ", a parallel route beside it");
  if (count > 3 && dice.Toss()) {
    const int lost = dice.Toss() ? 2 : count;
    ASSERT_TRUE(SUCCEEDED(Remove(parallel, {lost})));
    layout.Tell("the parallel route loses its point " + std::to_string(lost));
  }

  int index = dice.Roll(1, count);
  const QOTMathPoint moved =
      points[index - 1] + QOTMathVector{1.0 * dice.Roll(-300, 300), 1.0 * dice.Roll(-300, 300), 0};
  switch (removal ? 3 : dice.Roll(1, 2)) {
    case 1:
      layout.Tell("master point " + std::to_string(index) + " replaced by one at " + testing::PrintToString(moved));
      EXPECT_TRUE(SUCCEEDED(Route(master)->ReplacePoint(AddPoint(master, moved), index, nullptr, true, false)));
      break;
    case 2:
      layout.Tell("master point " + std::to_string(index) + " isolated and moved to " + testing::PrintToString(moved));
      EXPECT_EQ(Route(master)->IsolatePoint(&index), S_OK);
      MovePoint(RoutePoint(master, index), moved);
      break;
    default:
      if (index == 1 || index == count) return;
      layout.Tell("master point " + std::to_string(index) + " removed");
      EXPECT_TRUE(SUCCEEDED(Remove(master, {index})));
  }
  Settle(layout);
  EXPECT_EQ(Route(parallel)->UpdateRoute(nullptr), S_OK);
  const Points before = GlobalPoints(parallel);

  const QOTMathVector shift = SomeShift(dice, 500);
  Shift(master, shift);
  Settle(layout);
  // What follows points of the master shifts with it. A point that has nothing left to follow is a plain one, and
  // stays where it is; one that only follows its neighbours in the chain goes where they take it.
  const Points now = GlobalPoints(parallel);
  ASSERT_EQ(now.size(), before.size());
  for (int point = 1; point <= std::ssize(now); ++point) {
    SCOPED_TRACE(testing::Message() << "parallel point " << point << " after the master moved by " << shift);
    const QOTIWqmParallelPoint_var follower(RoutePoint(parallel, point));
    if (!follower) {
      EXPECT_TRUE(IsAt(now[point - 1], before[point - 1], kKept));
      continue;
    }
    const QOTISpecObject_var first = Followed(rvx::FirstReferenceOf(follower));
    const QOTISpecObject_var second = Followed(rvx::SecondReferenceOf(follower));
    if (!first) continue;
    EXPECT_TRUE(IsOnRoute(first, master)) << "its first reference follows a point that the master no longer has";
    EXPECT_TRUE(!second || IsOnRoute(second, master)) << "its second reference follows a point that the master "
                                                         "no longer has";
    EXPECT_TRUE(IsAt(now[point - 1], before[point - 1] + shift, kKept));
  }
}

/// A route through a valve, whose point after the valve leaves the valve's port along it. The point on that port is
/// removed or replaced by a plain one: the point that leaves from the port still follows the valve.
void FollowThePort(Layout& layout, bool removed) {
  Dice& dice = layout.Roller();
  Points points{{0, 0, 0}};
  for (int count = 4; count > 0; --count)
    points.push_back(points.back() + QOTMathVector{1.0 * dice.Roll(1000, 2000), 0, 0});
  const OccurrenceHandle pipe = AddRoute(layout.Root(), {.name = "Through", .points = points});
  PartSpec valve{.name = "Valve"};
  valve.ports = {{.origin = points[1], .direction = -QOTMathI}, {.origin = points[2], .direction = QOTMathI}};
  const OccurrenceHandle part = PlacePart(layout.Root(), valve);
  ConnectToPort(pipe, 2, part, 1);
  ConnectToPort(pipe, 3, part, 2);
  const double length = dice.Roll(100, 600);
  InsertDirectionalPoint(pipe, 4, 3, length);
  const QOTMathPoint leaving = points[2] + QOTMathVector{length, 0, 0};
  ASSERT_TRUE(IsAt(GlobalPoints(pipe)[3], leaving, kKept));

  layout.Tell(std::string("a valve on points 2 and 3 of ") + testing::PrintToString(points) + ", a point " +
              std::to_string(length) + " out of its port at 3, then point 3 " +
              (removed ? "removed" : "replaced by a plain one"));
  if (removed) {
    EXPECT_TRUE(SUCCEEDED(Remove(pipe, {3})));
  } else {
    EXPECT_TRUE(SUCCEEDED(Route(pipe)->ReplacePoint(AddPoint(pipe, points[2]), 3, nullptr, true, false)));
  }
  Settle(layout);

  const QOTMathVector shift = SomeShift(dice, 300);
  EXPECT_EQ(QOTIFluMovable_var(part)->SetAbsPosition(QOTMathTransformation::Translation(shift)), S_OK);
  Settle(layout);
  Points expected{points[0], points[1] + shift, leaving + shift, points[3], points[4]};
  if (!removed) expected.insert(expected.begin() + 2, points[2]);
  EXPECT_TRUE(AreAt(GlobalPoints(pipe), expected, kKept)) << "after the valve moved by " << shift;
}

void FollowAfter(bool removal) {
  ForEachSeed(300, [removal](Layout& layout) {
    layout.Tell("(that route is left alone)");
    if (layout.Roller().Toss()) {
      FollowTheMaster(layout, removal);
    } else {
      FollowThePort(layout, removal);
    }
  });
}

TEST(RiderTest, WhatFollowsAReplacedOrIsolatedPointGoesOnFollowing) { FollowAfter(false); }

TEST(RiderTest, WhatFollowsARemovedPointGoesOnFollowing) { FollowAfter(true); }

}  // namespace
}  // namespace test
