// Random layouts under random edits. SEQUENCE_SEEDS=17 runs one seed, and SEQUENCE_SEEDS=1-10000 a range.
#include <algorithm>
#include <cstdio>

#include <routing/QOTIOrzRoute.h>
#include <routing/QOTIRvxMerge.h>
#include <routing/QOTIRvxSplit.h>
#include <routing/QOTRvxGeometryServices.h>

#include "host/authoring/Branches.h"
#include "host/math/Math.h"
#include "support/ParallelRoutes.h"
#include "tests/support/Dice.h"
#include "tests/support/FaultSweep.h"
#include "tests/support/InsulationFixture.h"
#include "tests/support/Seeds.h"

namespace test {
namespace {

constexpr double kBendRadius = 150;
constexpr double kStayed = 0.001;  // What the module takes for the same place.

/// What an edit is to leave of one pipe.
struct Run {
  Points points;
  std::vector<int> layers;  ///< How many insulations cover each segment.

  int Count() const { return static_cast<int>(points.size()); }
  Run Reversed() const { return {{points.rbegin(), points.rend()}, {layers.rbegin(), layers.rend()}}; }
  /// From one point to another, both 1-based.
  Run Slice(int first, int last) const {
    return {{points.begin() + first - 1, points.begin() + last},
            {layers.begin() + first - 1, layers.begin() + last - 1}};
  }
};

/// Also holds each insulation's solid against the span that it reports.
Run RunOf(QOTBaseUnknown* pipe) {
  Run run{GlobalPoints(pipe)};
  run.layers.resize(run.points.size() - 1);
  for (const QOTBaseUnknown_var& insulation : InsulationsOn(pipe)) {
    const Nodes span = SpanOf(insulation);
    const auto [low, high] = std::minmax(span.first, span.second);
    if (low < 1 || low == high || high > run.Count()) {
      ADD_FAILURE() << "An insulation has the span " << low << " to " << high;
      continue;
    }
    for (int segment = low; segment < high; ++segment) ++run.layers[segment - 1];

    // At a bend, an insulation ends in the middle of the arc.
    Points faces = FacesOf(insulation);
    if (!IsAt(faces[0], run.points[low - 1], kBendRadius)) std::ranges::reverse(faces);
    EXPECT_TRUE(AreAt(faces, {run.points[low - 1], run.points[high - 1]}, kBendRadius));
  }
  return run;
}

void ExpectRun(QOTBaseUnknown* pipe, const Run& expected) {
  const Run actual = RunOf(pipe);
  EXPECT_TRUE(AreAt(actual.points, expected.points, kStayed));
  EXPECT_EQ(actual.layers, expected.layers);
}

/// Even an edit that fails loses no point.
void ExpectHeld(const Points& points, std::initializer_list<QOTBaseUnknown*> routes) {
  Points held;
  for (QOTBaseUnknown* route : routes) {
    if (!IsDeleted(route)) std::ranges::copy(GlobalPoints(route), std::back_inserter(held));
  }
  for (const QOTMathPoint& point : points) {
    EXPECT_TRUE(std::ranges::any_of(held, [&](const QOTMathPoint& other) { return bool{IsAt(other, point, kStayed)}; }))
        << point;
  }
}

HRESULT WithoutFault(const std::function<HRESULT()>& operation) {
  const HRESULT result = operation();
  EXPECT_EQ(result, S_OK);
  return result;
}

constexpr double kStraight = 0.001;  // The angle, in radians, that the module takes for none.

/// Whether the last segment of one run and the first of the next, which starts where it ends, lie in one line.
bool RunsStraightThrough(const Run& head, const Run& tail) {
  const QOTMathVector before = head.points.end()[-1] - head.points.end()[-2];
  const QOTMathVector after = tail.points[1] - tail.points[0];
  const double angle = before.GetAngleTo(after);
  return angle <= kStraight || QOTPI - angle <= kStraight;
}

bool RunsForward(const Points& points) { return points.front().x < points.back().x; }

std::set<int> PointsWithParallels(const QOTIRvxRoute_var& pipe) {
  rvx::ParallelRoutes routes;
  EXPECT_EQ(routes.ListOn(*pipe), S_OK);
  return routes.ReferredIndices().value_or(std::set<int>());
}

/// Pipes that follow one another along X, each in a placement and a direction of its own, and what hangs on them.
class Line {
 public:
  explicit Line(unsigned seed) : dice_(seed) {
    QOTMathPoint end;
    for (int count = dice_.Roll(2, 4); count > 0; --count) {
      Points points{end};
      for (int segments = dice_.Roll(2, 6); segments > 0; --segments) {
        points.push_back(end = end + QOTMathVector{3000, 0, 0} + dice_.Shift(1000));
      }
      if (dice_.Toss()) std::ranges::reverse(points);
      pipes_.push_back(AddRouteThrough(points, dice_.Toss() ? kBendRadius : 0));
      Dress(pipes_.back());
    }
  }

  void Edit() {
    const int pipe = dice_.Roll(0, static_cast<int>(pipes_.size()) - 1);
    switch (dice_.Roll(1, 6)) {
      case 1:
        return Remove(pipes_[pipe]);
      case 2:
        return Replace(pipes_[pipe]);
      case 3:
      case 4:
        return Split(pipe, WithoutFault);
      default:
        return Merge(pipe, WithoutFault);
    }
  }

  void SplitFirst(const Attempt& attempt) { Split(0, attempt); }
  void MergeFirst(const Attempt& attempt) { Merge(0, attempt, /*underFault=*/true); }

  bool HasParallelRoutes() const { return !parallels_.empty(); }

  const std::string& Story() const { return story_; }

 private:
  OccurrenceHandle AddRouteThrough(Points points, double bendRadius) {
    const QOTMathTransformation placement = dice_.Placement();
    for (QOTMathPoint& point : points) point = InverseOfRigid(placement) * point;
    return AddRoute(model_.Root(), {.points = points, .bendRadius = bendRadius, .placement = placement});
  }

  void Dress(QOTBaseUnknown* pipe) {
    const Points points = GlobalPoints(pipe);
    const int count = static_cast<int>(points.size());
    for (int layer = dice_.Roll(0, 2); layer > 0; --layer) {
      const int start = dice_.Toss() ? 1 : dice_.Roll(1, count - 1);
      Insulate(pipe, {.start = start, .end = dice_.Toss() ? count : dice_.Roll(start + 1, count)});
    }
    for (int branch = dice_.Roll(0, 2); branch > 0; --branch) {
      const int from = dice_.Roll(1, count - 1);
      branches_.push_back(AddRouteThrough({points[from - 1], points[from - 1] + QOTMathVector{0, 0, 9000}}, 0));
      BranchFrom(branches_.back(), 1, pipe, from, dice_.Roll(700, 1300));
    }
    if (dice_.Roll(1, 3) == 1) {
      const int from = dice_.Roll(1, count - 1);
      parallels_.push_back(AddParallelRoute(model_.Root(), pipe,
                                            {.offset = {100, 120, 140},
                                             .from = from,
                                             .to = dice_.Roll(from + 1, count),
                                             .reversed = dice_.Toss(),
                                             .placement = dice_.Placement()}));
    }
  }

  void Remove(const QOTIRvxRoute_var& pipe) {
    Run run = RunOf(pipe);
    if (run.Count() < 3) return;
    const int index = dice_.Roll(2, run.Count() - 1);
    // That would leave a parallel route with a corner that its master no longer has.
    if (PointsWithParallels(pipe).contains(index)) return;
    Tell("remove", {index});
    int blocking = 0;
    const bool vetoed = EndsInsulation(pipe, index);
    ASSERT_TRUE(SUCCEEDED(pipe->RemoveRoutePoint(&index, nullptr, nullptr, true, &blocking, nullptr, true)));
    ASSERT_EQ(blocking, vetoed ? index : 0);
    if (!blocking) {
      run.points.erase(run.points.begin() + index - 1);
      run.layers.erase(run.layers.begin() + index - 1);
    }
    Settle();
    ExpectRun(pipe, run);
  }

  void Replace(const QOTIRvxRoute_var& pipe) {
    Run run = RunOf(pipe);
    const int index = dice_.Roll(1, run.Count());
    if (EndsInsulation(pipe, index)) return;
    Tell("replace", {index});
    QOTMathPoint position = run.points[index - 1] = run.points[index - 1] + dice_.Shift(100);
    QOTRvxGeometryServices::ConvertGlobalToLocal(position, pipe);
    const QOTISpecObject_var point = AddPoint(pipe, position);
    ASSERT_TRUE(SUCCEEDED(pipe->ReplacePoint(point, index, nullptr, true, true)));
    Settle();
    ExpectRun(pipe, run);
  }

  void Split(int position, const Attempt& attempt) {
    const OccurrenceHandle pipe = pipes_[position];
    const Run run = RunOf(pipe);
    if (run.Count() < 4) return;
    const int last = dice_.Roll(2, run.Count() - 2);
    if (HasBranchBetween(run.points[last - 1], run.points[last])) return;
    Tell("split", {position, last});

    const Points followers = FollowerPoints();
    const OccurrenceHandle copy = CopyRoute(pipe);
    if (FAILED(attempt([&] { return QOTIRvxSplit_var(pipe)->SplitRoute(copy, last, last + 1); }))) {
      return ExpectHeld(run.points, {pipe, copy});
    }
    pipes_.insert(pipes_.begin() + position + (RunsForward(run.points) ? 1 : 0), copy);
    Settle();
    ExpectRun(pipe, run.Slice(1, last));
    ExpectRun(copy, run.Slice(last + 1, run.Count()));
    EXPECT_TRUE(AreAt(FollowerPoints(), followers, kStayed));
  }

  /// With the next pipe. Either may be the one that stays. Under a fault, the junction may stay as it was, and a check
  /// that cannot be made refuses the merge.
  void Merge(int position, const Attempt& attempt, bool underFault = false) {
    if (position + 1 == std::ssize(pipes_)) return;
    const bool keepsNext = dice_.Toss();
    const OccurrenceHandle kept = pipes_[position + keepsNext];
    const OccurrenceHandle absorbed = pipes_[position + !keepsNext];
    Run head = RunOf(kept);
    Run tail = RunOf(absorbed);
    const bool atStart1 = RunsForward(head.points) == keepsNext;
    const bool atStart2 = RunsForward(tail.points) != keepsNext;
    if (atStart1) head = head.Reversed();
    if (!atStart2) tail = tail.Reversed();
    const bool touch = IsAt(head.points.back(), tail.points.front());
    if (!touch && IsAt(head.points.back(), tail.points.front(), 4 * kBendRadius)) return;  // No room for two bends.
    const bool join = touch && dice_.Toss();
    const bool check = !PointsWithParallels(absorbed).empty() || dice_.Toss();
    const bool transfer = dice_.Toss();
    Tell("merge", {position, keepsNext, atStart1, atStart2, touch, join, check, transfer});

    const Points followers = FollowerPoints();
    QOTBoolean incompatible = 0;
    QOTBoolean warning = 0;
    const HRESULT result = attempt([&] {
      return QOTIRvxMerge_var(kept)->Merge(QOTIOrzRoute_var(absorbed), atStart1, atStart2, join, check, transfer,
                                           nullptr, &incompatible, &warning);
    });
    if (FAILED(result)) {
      ExpectHeld(head.points, {kept});
      return ExpectHeld(tail.points, {kept, absorbed});
    }
    if (underFault && incompatible) {
      EXPECT_FALSE(IsDeleted(absorbed));
      ExpectRun(kept, atStart1 ? head.Reversed() : head);
      return ExpectRun(absorbed, atStart2 ? tail : tail.Reversed());
    }
    ASSERT_FALSE(incompatible);
    EXPECT_TRUE(IsDeleted(absorbed));
    std::erase(pipes_, absorbed);
    Settle();

    // A gap becomes a segment, which is covered only by insulations that are joined across it. So does a junction that
    // a fault has kept from being cleaned.
    const Run merged = atStart1 ? RunOf(kept).Reversed() : RunOf(kept);
    const bool gap = !touch || (join && underFault && merged.Count() == head.Count() + tail.Count());
    const bool straight = join && !gap && RunsStraightThrough(head, tail) &&
                          !(underFault && merged.Count() == head.Count() + tail.Count() - 1);
    if (gap) head.layers.push_back(transfer || touch ? merged.layers.at(head.layers.size()) : 0);
    head.points.insert(head.points.end(), tail.points.begin() + (gap ? 0 : 1), tail.points.end());
    head.layers.insert(head.layers.end(), tail.layers.begin(), tail.layers.end());
    // Kept junction points where the route runs straight through go, and the segments on either side become one. Where
    // an insulation ends at the junction, one point stays there for it. A transfer joins the layers that end there
    // when there are as many on either side, and then none ends there.
    double straightened = 0;
    if (straight) {
      const std::size_t junction = head.layers.size() - tail.layers.size();
      const int before = head.layers[junction - 1];
      const int after = tail.layers.front();
      if (before == after && (before == 0 || transfer)) {
        // What hangs on the segment that now runs past the junction moves with it, by as much as its turn allows.
        straightened = kStraight * head.points[junction - 1].DistanceTo(head.points[junction + 1]);
        head.points.erase(head.points.begin() + static_cast<std::ptrdiff_t>(junction));
        head.layers.erase(head.layers.begin() + static_cast<std::ptrdiff_t>(junction));
      }
    }
    ExpectRun(kept, atStart1 ? head.Reversed() : head);
    EXPECT_TRUE(AreAt(FollowerPoints(), followers, kStayed + straightened));
  }

  /// Everything updates, and each branch starts on the one pipe that lists it.
  void Settle() const {
    Update(model_.Root());
    Objects listed;
    for (const OccurrenceHandle& pipe : pipes_) {
      QOTCountedList branches;
      QOTIOrzRoute_var(pipe)->ListBranchRoutes(branches);
      const Ref<Curve> curve = CentreLineOf(pipe);
      for (QOTBaseUnknown* branch : branches) {
        const QOTMathPoint start = GlobalPoints(branch).front();
        EXPECT_TRUE(IsAt(start, curve->PointAt(curve->Locate(start)), kStayed));
        listed.emplace_back(branch);
      }
    }
    for (const OccurrenceHandle& branch : branches_) EXPECT_EQ(std::count(listed.begin(), listed.end(), branch), 1);
  }

  Points FollowerPoints() const {
    Points points;
    for (const std::vector<OccurrenceHandle>& routes : {branches_, parallels_}) {
      for (QOTBaseUnknown* route : routes) std::ranges::copy(GlobalPoints(route), std::back_inserter(points));
    }
    return points;
  }

  bool HasBranchBetween(const QOTMathPoint& a, const QOTMathPoint& b) const {
    return std::ranges::any_of(branches_, [&](QOTBaseUnknown* branch) {
      const double x = GlobalPoints(branch).front().x;
      return std::min(a.x, b.x) - kBendRadius < x && x < std::max(a.x, b.x) + kBendRadius;
    });
  }

  static bool EndsInsulation(QOTBaseUnknown* pipe, int index) {
    return std::ranges::any_of(InsulationsOn(pipe), [&](const QOTBaseUnknown_var& insulation) {
      return SpanOf(insulation).first == index || SpanOf(insulation).second == index;
    });
  }

  void Tell(const char* edit, std::initializer_list<int> arguments) {
    story_ += "\n  " + std::string(edit);
    for (const int argument : arguments) story_ += " " + std::to_string(argument);
  }

  Dice dice_;
  Model model_;
  std::vector<OccurrenceHandle> pipes_;  ///< In the order of X.
  std::vector<OccurrenceHandle> branches_;
  std::vector<OccurrenceHandle> parallels_;
  std::string story_;
};

TEST(SequenceTest, TakesOneSeedOrARangeAndNothingElse) {
  EXPECT_EQ(ReadSeeds("17"), std::pair(17U, 17U));
  EXPECT_EQ(ReadSeeds("1-10000"), std::pair(1U, 10000U));
  for (const char* text : {"", "17-", "-17", "1-x", "x", "1--2", "10-1", "1-2-3", " 1", "99999999999"}) {
    EXPECT_EQ(ReadSeeds(text), std::nullopt) << '"' << text << '"';
  }
}

TEST(SequenceTest, EditsKeepWhatTheyAreNotAskedToChange) {
  constexpr int kEdits = 10;
  TheModule();
  for (auto [seed, last] = Seeds("SEQUENCE_SEEDS", 300); seed <= last; ++seed) {
    SCOPED_TRACE("SEQUENCE_SEEDS=" + std::to_string(seed));
    Line line(seed);
    for (int edit = 0; edit < kEdits; ++edit) {
      EXPECT_NO_THROW(line.Edit());
      ASSERT_FALSE(HasFailure()) << "after" << line.Story();
    }
  }
}

TEST(SequenceTest, AMergeOrSplitThatMeetsAFaultFailsOrIsComplete) {
  // Reads and lookups are many more than edits, and so are swept over a few layouts. Those are layouts without parallel
  // routes, whose listing is the route's own and is swept with it.
  constexpr int kFullySwept = 3;
  TheModule();
  int fullySwept = 0;
  for (auto [seed, last] = Seeds("SEQUENCE_SEEDS", 30); seed <= last; ++seed) {
    SCOPED_TRACE("SEQUENCE_SEEDS=" + std::to_string(seed));
    const bool full = fullySwept < kFullySwept && !Line(seed).HasParallelRoutes();
    if (full) ++fullySwept;
    const Sweep sweep = full ? Sweep() : kEditsOnly;
    SweepFaults([seed = seed](const Attempt& attempt) { Line(seed).MergeFirst(attempt); }, sweep);
    SweepFaults([seed = seed](const Attempt& attempt) { Line(seed).SplitFirst(attempt); }, sweep);
  }
}

}  // namespace
}  // namespace test
