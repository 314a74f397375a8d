#include <cmath>
#include <functional>

#include <routing/QOTIFluMovable.h>

#include "tests/editing/EditingFixture.h"

namespace test {
namespace {

const Points kStairs{{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {2000, 1000, 0}, {2000, 2000, 0}};

/// The route to watch, and the move of what its points follow.
struct Scene {
  OccurrenceHandle watched;
  std::function<void()> move;
};

/// An edit that a point which stays must outlive: where the route's points are after it, and after what they follow
/// has moved.
struct KeptLinkCase {
  const char* name;
  std::function<Scene(QOTBaseUnknown* root)> edit;
  Points afterEdit;
  Points afterMove;
};

std::ostream& operator<<(std::ostream& out, const KeptLinkCase& row) { return out << row.name; }

/// A master route and a route 100 mm to its left whose point `lost` is gone; then the master point `replaced`, which
/// only a second reference uses now, is replaced by a point at `to`, or isolated and moved there.
Scene ParallelAfterMasterEdit(QOTBaseUnknown* root, int lost, int replaced, const QOTMathPoint& to, bool isolate,
                              const QOTMathPoint& later) {
  const OccurrenceHandle master = AddRoute(root, {.points = kStairs});
  const OccurrenceHandle parallel = AddParallelRoute(root, master, {.offset = {0, 100, 0}});
  Remove(parallel, {lost});
  if (isolate) {
    EXPECT_EQ(Route(master)->IsolatePoint(&replaced), S_OK);
  } else {
    EXPECT_TRUE(SUCCEEDED(Route(master)->ReplacePoint(AddPoint(master, to), replaced, nullptr, true, false)));
  }
  const auto move = [master, replaced](const QOTMathPoint& position) {
    MovePoint(RoutePoint(master, replaced), position);
  };
  if (isolate) move(to);
  return {parallel, [=] { move(later); }};
}

/// A pipe of five points a metre apart with points 2 and 3 on the two ports of a valve, and a directional point at
/// index 4 that leaves 200 mm from the port of point 3; then the valve moves 100 mm up.
Scene PipeWithValve(QOTBaseUnknown* root, const std::function<void(QOTBaseUnknown* pipe)>& edit) {
  const OccurrenceHandle pipe = AddRoute(root, Straight(5));
  const OccurrenceHandle valve = PartWithPortsAt(root, {{1000, 0, 0}, {1300, 0, 0}});
  ConnectToPort(pipe, 2, valve, 1);
  ConnectToPort(pipe, 3, valve, 2);
  InsertDirectionalPoint(pipe, 4, 3, 200);
  edit(pipe);
  return {pipe, [valve] {
            QOTIFluMovable_var(valve)->SetAbsPosition(QOTMathTransformation::Translation({0, 0, 100}));
          }};
}

/// Moves every point of the route 100 mm up.
void Lift(QOTBaseUnknown* route) {
  const Points points = GlobalPoints(route);
  for (int index = 1; index <= std::ssize(points); ++index) {
    MovePoint(RoutePoint(route, index), points[index - 1] + QOTMathVector{0, 0, 100});
  }
}

// 100 mm off a leg that runs along (2, -1) or (2, 1), from a master point at the origin.
const double kAcross = 100 / std::sqrt(5.0);
// 100 mm off the leg along X, at the mitre of a turn of 45 degrees to the right.
const double kMitre = 100 * std::tan(std::numbers::pi / 8);
// 100 mm off the leg along (2, 1), at the mitre of the turn of 63.43 degrees onto the leg along Y.
const double kGoldenMitre = 100 * (std::sqrt(5.0) - 1) / 2;

const KeptLinkCase kKeptLinkCases[] = {
    {"a replaced last master point that only a second reference still uses",
     [](QOTBaseUnknown* root) {
       return ParallelAfterMasterEdit(root, 5, 5, {3000, 1000, 0}, false, {3000, 0, 0});
     },
     {{0, 100, 0}, {900, 100, 0}, {900, 1100, 0}, {2000, 1100, 0}},
     {{0, 100, 0}, {900, 100, 0}, {900, 1100, 0}, {2000 + kMitre, 1100, 0}}},
    {"an isolated last master point that only a second reference still uses",
     [](QOTBaseUnknown* root) {
       return ParallelAfterMasterEdit(root, 5, 5, {3000, 1000, 0}, true, {3000, 0, 0});
     },
     {{0, 100, 0}, {900, 100, 0}, {900, 1100, 0}, {2000, 1100, 0}},
     {{0, 100, 0}, {900, 100, 0}, {900, 1100, 0}, {2000 + kMitre, 1100, 0}}},
    {"a replaced master point whose parallel point is gone, which the first one's second reference still uses",
     [](QOTBaseUnknown* root) {
       return ParallelAfterMasterEdit(root, 2, 2, {1000, -500, 0}, false, {1000, 500, 0});
     },
     {{kAcross, 2 * kAcross, 0}, {1000, 1100, 0}, {1900, 1100, 0}, {1900, 2000, 0}},
     {{-kAcross, 2 * kAcross, 0}, {1000, 1100, 0}, {1900, 1100, 0}, {1900, 2000, 0}}},
    {"an isolated master point whose parallel point is gone, which the first one's second reference still uses",
     [](QOTBaseUnknown* root) {
       return ParallelAfterMasterEdit(root, 2, 2, {1000, -500, 0}, true, {1000, 500, 0});
     },
     {{kAcross, 2 * kAcross, 0}, {1000, 1100, 0}, {1900, 1100, 0}, {1900, 2000, 0}},
     {{-kAcross, 2 * kAcross, 0}, {1000, 1100, 0}, {1900, 1100, 0}, {1900, 2000, 0}}},
    {"a removed master corner, whose parallel point goes onto the parallel of the leg that closes the gap",
     [](QOTBaseUnknown* root) {
       const OccurrenceHandle master = AddRoute(root, {.points = kStairs});
       const OccurrenceHandle parallel = AddParallelRoute(root, master, {.offset = {0, 100, 0}});
       EXPECT_TRUE(SUCCEEDED(Remove(master, {3})));
       return Scene{parallel, [master] { Lift(master); }};
     },
     // The leg from (1000,0,0) to (2000,1000,0) has its parallel 100 mm to its left. The point that stood at the
     // corner, (-100,100,0) off it, keeps that offset turned by 45 degrees from the corner's place on the leg,
     // (1500,500,0).
     {{0, 100, 0},
      {1000 - kMitre, 100, 0},
      {1500 - 100 * std::sqrt(2.0), 500, 0},
      {1900, 1000 + kMitre, 0},
      {1900, 2000, 0}},
     {{0, 100, 100},
      {1000 - kMitre, 100, 100},
      {1500 - 100 * std::sqrt(2.0), 500, 100},
      {1900, 1000 + kMitre, 100},
      {1900, 2000, 100}}},
    {"two removed master corners in a row, whose parallel points go onto the parallel of the leg that closes the gap",
     [](QOTBaseUnknown* root) {
       const OccurrenceHandle master = AddRoute(root, {.points = kStairs});
       const OccurrenceHandle parallel = AddParallelRoute(root, master, {.offset = {0, 100, 0}});
       EXPECT_TRUE(SUCCEEDED(Remove(master, {2, 3})));
       return Scene{parallel, [master] { Lift(master); }};
     },
     // The leg from (0,0,0) to (2000,1000,0) has its parallel 100 mm to its left. The corners fall on it at
     // (800,400,0) and (1200,600,0); the points that stood at them, (-100,100,0) off, keep that offset turned by
     // -63.43 and 26.57 degrees. The turn onto the last leg is 63.43 degrees, whose mitre is 61.80 mm on.
     {{-kAcross, 2 * kAcross, 0},
      {800 + kAcross, 400 + 3 * kAcross, 0},
      {1200 - 3 * kAcross, 600 + kAcross, 0},
      {1900, 1000 + kGoldenMitre, 0},
      {1900, 2000, 0}},
     {{-kAcross, 2 * kAcross, 100},
      {800 + kAcross, 400 + 3 * kAcross, 100},
      {1200 - 3 * kAcross, 600 + kAcross, 100},
      {1900, 1000 + kGoldenMitre, 100},
      {1900, 2000, 100}}},
    {"a removed port point whose port a directional point leaves from",
     [](QOTBaseUnknown* root) { return PipeWithValve(root, [](QOTBaseUnknown* pipe) { Remove(pipe, {3}); }); },
     {{0, 0, 0}, {1000, 0, 0}, {1500, 0, 0}, {3000, 0, 0}, {4000, 0, 0}},
     {{0, 0, 0}, {1000, 0, 100}, {1500, 0, 100}, {3000, 0, 0}, {4000, 0, 0}}},
    {"a port point replaced by a plain point, whose port a directional point leaves from",
     [](QOTBaseUnknown* root) {
       return PipeWithValve(root, [](QOTBaseUnknown* pipe) {
         EXPECT_TRUE(SUCCEEDED(Route(pipe)->ReplacePoint(AddPoint(pipe, {1300, 0, 0}), 3, nullptr, true, false)));
       });
     },
     {{0, 0, 0}, {1000, 0, 0}, {1300, 0, 0}, {1500, 0, 0}, {3000, 0, 0}, {4000, 0, 0}},
     {{0, 0, 0}, {1000, 0, 100}, {1300, 0, 0}, {1500, 0, 100}, {3000, 0, 0}, {4000, 0, 0}}},
    {"an isolated port point whose port a directional point leaves from",
     [](QOTBaseUnknown* root) {
       return PipeWithValve(root, [](QOTBaseUnknown* pipe) {
         const int isolated = 3;
         EXPECT_EQ(Route(pipe)->IsolatePoint(&isolated), S_OK);
       });
     },
     {{0, 0, 0}, {1000, 0, 0}, {1300, 0, 0}, {1500, 0, 0}, {3000, 0, 0}, {4000, 0, 0}},
     {{0, 0, 0}, {1000, 0, 100}, {1300, 0, 0}, {1500, 0, 100}, {3000, 0, 0}, {4000, 0, 0}}},
    {"an isolated point that a branch counts from",
     [](QOTBaseUnknown* root) {
       const OccurrenceHandle pipe = AddRoute(root, Straight(5));
       const OccurrenceHandle branch = AddRoute(root, {.points = {{0, 0, 0}, {1400, 900, 0}}});
       BranchFrom(branch, 1, pipe, 2, 400);
       const int isolated = 2;
       EXPECT_EQ(Route(pipe)->IsolatePoint(&isolated), S_OK);
       return Scene{branch, [pipe] { MovePoint(RoutePoint(pipe, 2), {1500, 0, 0}); }};
     },
     {{1400, 0, 0}, {1400, 900, 0}},
     {{1900, 0, 0}, {1400, 900, 0}}},
    {"a replaced point that a branch counts from",
     [](QOTBaseUnknown* root) {
       const OccurrenceHandle pipe = AddRoute(root, Straight(5));
       const OccurrenceHandle branch = AddRoute(root, {.points = {{0, 0, 0}, {1400, 900, 0}}});
       BranchFrom(branch, 1, pipe, 2, 400);
       EXPECT_TRUE(SUCCEEDED(Route(pipe)->ReplacePoint(AddPoint(pipe, {1000, 0, 0}), 2, nullptr, true, false)));
       return Scene{branch, [pipe] { MovePoint(RoutePoint(pipe, 2), {1500, 0, 0}); }};
     },
     {{1400, 0, 0}, {1400, 900, 0}},
     {{1900, 0, 0}, {1400, 900, 0}}},
    {"the second point of a parallel route that runs against its master, which leaves the first nothing to follow",
     [](QOTBaseUnknown* root) {
       const OccurrenceHandle master = AddRoute(root, {.points = kStairs});
       const OccurrenceHandle parallel = AddParallelRoute(root, master, {.offset = {0, 100, 0}, .reversed = true});
       Remove(parallel, {2});
       EXPECT_FALSE(QOTIWqmParallelPoint_var(RoutePoint(parallel, 1)));
       return Scene{parallel, [master] { MovePoint(RoutePoint(master, 5), {2000, 3000, 0}); }};
     },
     {{1900, 2000, 0}, {900, 1100, 0}, {900, 100, 0}, {0, 100, 0}},
     {{1900, 2000, 0}, {900, 1100, 0}, {900, 100, 0}, {0, 100, 0}}},
};

class KeptLinksTest : public ModelTest, public testing::WithParamInterface<KeptLinkCase> {};

TEST_P(KeptLinksTest, APointThatStaysGoesOnFollowingWhatItFollowed) {
  const Scene scene = GetParam().edit(Root());
  EXPECT_TRUE(AreAt(Updated(scene.watched), GetParam().afterEdit, 0.01)) << "after the edit";
  scene.move();
  EXPECT_TRUE(AreAt(Updated(scene.watched), GetParam().afterMove, 0.01)) << "after the move";
}

INSTANTIATE_TEST_SUITE_P(Edits, KeptLinksTest, testing::ValuesIn(kKeptLinkCases));

}  // namespace
}  // namespace test
