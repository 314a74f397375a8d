/*
 * Checks the name that GetOrientationAtPoint gives to the bend at a route point, on routes that
 * turn left, climb, level out and drop. One test runs a table of disciplines, profiles and indices
 * over the same six points, with a new route for each row. The other asks one raceway about points
 * that coincide in pairs.
 */
#include "tests/editing/EditingFixture.h"

namespace test {
namespace {

using OrientationTest = ModelTest;

TEST_F(OrientationTest, ClassifiesEachBendByDisciplineAndSection) {
  // Left, up, level again, and then down.
  const Points points{{0, 0, 0},          {1000, 0, 0},       {1000, 1000, 0},
                      {1000, 1000, 1000}, {1000, 2000, 1000}, {1000, 2000, 0}};
  const struct {
    const char* discipline;
    std::optional<QOTWqmProfileType> type;
    // Counts from 1. The ends, 1 and 6, give S_OK with an empty text, while 0 and 7 lie outside
    // the six points and give E_FAIL.
    int index;
    HRESULT result;
    // A raceway's name tells which way the bend turns, not whether the route climbs: at point 4
    // the rise levels out, which is VerticalDown like the drop at point 5.
    const char* orientation;
  } cases[] = {
      {kRacewayDiscipline, kUProfile, 2, S_OK, "Horizontal"},
      {kRacewayDiscipline, kUProfile, 3, S_OK, "VerticalUp"},
      {kRacewayDiscipline, kUProfile, 4, S_OK, "VerticalDown"},
      {kRacewayDiscipline, kUProfile, 5, S_OK, "VerticalDown"},
      {kHvacDiscipline, kRectangleProfile, 2, S_OK, "Horizontal"},
      {kHvacDiscipline, kRectangleProfile, 3, S_OK, "Vertical"},
      {kHvacDiscipline, kRectangleProfile, 1, S_OK, ""},
      {kHvacDiscipline, kRectangleProfile, 6, S_OK, ""},
      {kHvacDiscipline, kRectangleProfile, 0, E_FAIL, ""},
      {kHvacDiscipline, kRectangleProfile, 7, E_FAIL, ""},
      {kHvacDiscipline, kCircleProfile, 3, S_OK, ""},
      {kHvacDiscipline, kUserProfile, 3, E_FAIL, ""},
      {kHvacDiscipline, std::nullopt, 3, E_FAIL, ""},
      {kPipingDiscipline, kRectangleProfile, 3, E_FAIL, ""},
  };
  for (const auto& [discipline, type, index, result, expected] : cases) {
    SCOPED_TRACE(testing::Message() << discipline << " at " << index);
    RouteSpec spec{.discipline = discipline, .points = points};
    if (type) spec.profile = {.type = *type, .firstDim = 200, .secondDim = 100};
    // Starts non-empty, so that the rows with an empty text prove that the call clears it, also
    // when it fails.
    QOTUnicodeString orientation = "stale";
    EXPECT_EQ(Route(AddRoute(Root(), spec))->GetOrientationAtPoint(&index, orientation), result);
    EXPECT_EQ(orientation, expected);
  }
}

TEST_F(OrientationTest, ARacewayTellsUpFromDownAlsoAtADoubledPoint) {
  // Up at the doubled point 3 and 4, level again at 5, and down at the doubled point 6 and 7. The second point of a
  // pair has the bend.
  const Points points{{0, 0, 0},          {1000, 0, 0},       {1000, 1000, 0},    {1000, 1000, 0},
                      {1000, 1000, 1000}, {1000, 2000, 1000}, {1000, 2000, 1000}, {1000, 2000, 0}};
  const OccurrenceHandle tray = AddRoute(Root(), {.discipline = kRacewayDiscipline,
                                                  .points = points,
                                                  .profile = {{.type = kUProfile, .firstDim = 200, .secondDim = 100}}});
  // The first point of a pair reads Horizontal, although the route goes on vertically from that
  // place.
  const std::pair<int, const char*> expected[] = {{2, "Horizontal"},   {3, "Horizontal"}, {4, "VerticalUp"},
                                                  {5, "VerticalDown"}, {6, "Horizontal"}, {7, "VerticalDown"}};
  for (auto [index, orientation] : expected) {
    SCOPED_TRACE(index);
    QOTUnicodeString text;
    EXPECT_EQ(Route(tray)->GetOrientationAtPoint(&index, text), S_OK);
    EXPECT_EQ(text, orientation);
  }
}

}  // namespace
}  // namespace test
