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
    int index;
    HRESULT result;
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
    QOTUnicodeString orientation = "stale";
    EXPECT_EQ(Route(AddRoute(Root(), spec))->GetOrientationAtPoint(&index, orientation), result);
    EXPECT_EQ(orientation, expected);
  }
}

}  // namespace
}  // namespace test
