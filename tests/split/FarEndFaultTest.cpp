#include <functional>

#include "tests/split/SplitFixture.h"
#include "tests/support/FaultSweep.h"

namespace test {
namespace {

/// Splits a straight route of six points at 3 and 4 under each edit and read that fails, with a route at the far end
/// that `join` connects to it. The copy's last point then moves to (4000,1000,0), and a success leaves the route at the
/// far end where `follows` says.
void SweepSplitsWithAFarEnd(const std::function<void(QOTBaseUnknown* route, QOTBaseUnknown* after)>& join,
                            const std::function<Points()>& follows) {
  TheModule();
  int successes = 0;
  SweepFaults(
      [&](const Attempt& attempt) {
        const Model model;
        const OccurrenceHandle route = AddRoute(model.Root(), Straight(6));
        const OccurrenceHandle after = AddRoute(model.Root(), {.points = {{5000, 1000, 0}, {5000, 0, 0}}});
        join(route, after);
        const OccurrenceHandle copy = CopyRoute(route);

        if (FAILED(attempt([&] { return Split(route, copy, 3, 4); }))) return;
        ++successes;
        MovePoint(RoutePoint(copy, 3), {4000, 1000, 0});
        EXPECT_TRUE(AreAt(Updated(after), follows()));
      },
      {.kinds = {host::ArmedFault::kEdit, host::ArmedFault::kRead}});
  EXPECT_GT(successes, 0);
}

/// The route at the far end leaves the source's end port along it. Whatever edit or read fails below the split, a split
/// that succeeds leaves that route on the copy's end port and leaving along it, as the copy turns. A lookup that finds
/// nothing is an object of another kind, which the split cannot tell from one that answers otherwise.
TEST(SplitFarEndFaults, ASuccessLeavesTheRouteAtTheFarEndLeavingAlongTheCopy) {
  SweepSplitsWithAFarEnd(
      [](QOTBaseUnknown* route, QOTBaseUnknown* after) {
        ConnectToPort(after, 2, route, 2);
        InsertDirectionalPoint(after, 2, 2, 300);
      },
      [] {
        return Points{{5000, 1000, 0}, {4000, 1300, 0}, {4000, 1000, 0}};
      });
}

/// The route at the far end ends on an import of the source's last point, not on its port. Whatever edit or read fails
/// below the split, a split that succeeds leaves that route ending on the copy's last point, so that it follows it; but
/// where the source of that import cannot be read, the route is not seen to be connected, and is left where it stood.
TEST(SplitFarEndFaults, ASuccessLeavesTheRouteOnAnImportOfTheLastPointFollowingTheCopy) {
  SweepSplitsWithAFarEnd(
      [](QOTBaseUnknown* route, QOTBaseUnknown* after) {
        Route(after)->ReplacePoint(ImportFeature(RoutePoint(route, 6), route, after), 2, nullptr, true, false);
      },
      [] {
        const bool sourceUnread = LastAttempt().kind == host::ArmedFault::kRead && LastAttempt().call == 74;
        return Points{{5000, 1000, 0}, sourceUnread ? QOTMathPoint{5000, 0, 0} : QOTMathPoint{4000, 1000, 0}};
      });
}

}  // namespace
}  // namespace test
