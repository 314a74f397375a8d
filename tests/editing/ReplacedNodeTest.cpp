// An insulation that ends at a point which another point replaces, or which is isolated, ends at the point that then
// stands there, and follows it.
#include "host/authoring/Insulation.h"
#include "tests/editing/EditingFixture.h"
#include "tests/support/InsulationFixture.h"

namespace test {
namespace {

class ReplacedNodeTest : public ModelTest {};

TEST_F(ReplacedNodeTest, AnInsulationEndGoesOntoThePointThatTakesThePlaceOfItsNode) {
  // A straight pipe of four points, 1000 apart, insulated from point 2, set back 100, to point 3. The edited point then
  // moves 300 along the pipe, and the end on it goes along: the set-back stays.
  const struct {
    const char* what;
    int index;
    bool isolate;
    QOTMathPoint movedTo;
    Points ends;
  } cases[] = {
      {"point 3 replaced", 3, false, {2300, 0, 0}, {{1100, 0, 0}, {2300, 0, 0}}},
      {"point 3 isolated", 3, true, {2300, 0, 0}, {{1100, 0, 0}, {2300, 0, 0}}},
      {"point 2 replaced", 2, false, {1300, 0, 0}, {{1400, 0, 0}, {2000, 0, 0}}},
  };
  for (const auto& [what, index, isolate, movedTo, ends] : cases) {
    SCOPED_TRACE(what);
    const OccurrenceHandle pipe = AddRoute(Root(), Straight(4));
    const OccurrenceHandle insulation = host::Insulate(pipe, {.start = 2, .end = 3, .thickness = 20, .setBack1 = 100});
    int edited = index;
    const HRESULT result =
        isolate ? Route(pipe)->IsolatePoint(&edited)
                : Route(pipe)->ReplacePoint(AddPoint(pipe, GlobalPoints(pipe)[index - 1]), index, nullptr, true, false);
    ASSERT_TRUE(SUCCEEDED(result));
    EXPECT_EQ(SpanOf(insulation), std::pair(2, 3));
    MovePoint(RoutePoint(pipe, index), movedTo);
    Update(pipe);
    EXPECT_TRUE(AreAt(EndsOf(insulation), ends));
  }
}

TEST_F(ReplacedNodeTest, AReplacedNodeLeavesTheOtherInsulationsOfTheRouteToBeFound) {
  // Had the replaced point taken its insulation's node away, no insulation of the route could be looked up, and point
  // 4 would go from under the other.
  const OccurrenceHandle pipe = AddRoute(Root(), Straight(5));
  host::Insulate(pipe, {.start = 1, .end = 2, .thickness = 20});
  host::Insulate(pipe, {.start = 4, .end = 5, .thickness = 20});
  ASSERT_TRUE(SUCCEEDED(Route(pipe)->ReplacePoint(AddPoint(pipe, {1000, 0, 0}), 2, nullptr, true, false)));

  int index = 4;
  int blocking = 0;
  QOTRawCollint removed;
  EXPECT_EQ(Route(pipe)->RemoveRoutePoint(&index, nullptr, nullptr, false, &blocking, &removed, true), S_OK);
  EXPECT_EQ(blocking, 4);
  EXPECT_EQ(GlobalPoints(pipe).size(), 5);
}

}  // namespace
}  // namespace test
