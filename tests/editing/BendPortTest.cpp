// A branch port made at a bend goes with that bend when a point of the route moves along its line: it counts along the
// bend from its node, whatever the move does to the bend.
#include <routing/QOTIRvxManageBranchPosition.h>
#include <runtime/QOTObject.h>

#include "tests/editing/EditingFixture.h"

namespace test {
namespace {

class BendPortTest : public ModelTest {
 protected:
  /// Where a port at the bend of point 3 stands after point `moved` went from `from` to `to` and its branches were
  /// kept in place, and where the port stands when only the route is updated: the bend carries it there.
  std::pair<QOTMathPoint, QOTMathPoint> PortAfterMove(const Points& points, int moved, const QOTMathPoint& to) {
    QOTMathPoint places[2];
    const QOTMathPoint from = points[moved - 1];
    for (const bool kept : {true, false}) {
      const OccurrenceHandle pipe = AddRoute(Root(), {.points = points, .bendRadius = 100});
      const int port = AddBranchPort(pipe, {.mode = kBranchAtNode, .index = 3, .direction = QOTMathI});
      MovePoint(RoutePoint(pipe, moved), to);
      if (kept) {
        const QOTBaseUnknown_var route(pipe);
        EXPECT_EQ(manager_->UpdateBranchPointsAfterMove(&route, &moved, &from, &to), S_OK);
      }
      Update(pipe);
      places[kept ? 0 : 1] = GlobalPosition(PortGeometryOf(pipe, port));
    }
    return {places[0], places[1]};
  }

  const QOTIRvxManageBranchPosition_var manager_{QOTMake<QOTObject>("ManageBranchPos")};
};

TEST_F(BendPortTest, APortAtABendGoesWithTheBendWhenAPointMovesAlongItsLine) {
  // Point 3 moves up its second leg, which turns its first leg and the bend; point 2 moves along its first leg, which
  // turns the leg into point 3 and so the bend there.
  const struct {
    Points points;
    int moved;
    QOTMathPoint to;
  } cases[] = {
      {{{0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}, {2000, 1000, 0}}, 3, {2000, 300, 0}},
      {{{0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}, {2000, 1000, 0}}, 3, {2000, -300, 0}},
      {{{0, 0, 0}, {1000, -500, 0}, {2000, 0, 0}, {2000, 1000, 0}}, 2, {800, -400, 0}},
      {{{0, 0, 0}, {1000, -500, 0}, {2000, 0, 0}, {2000, 1000, 0}}, 2, {1200, -600, 0}},
  };
  for (const auto& [points, moved, to] : cases) {
    SCOPED_TRACE(testing::Message() << "point " << moved << " moved to " << to);
    const auto [kept, carried] = PortAfterMove(points, moved, to);
    EXPECT_TRUE(IsAt(kept, carried));
  }
}

}  // namespace
}  // namespace test
