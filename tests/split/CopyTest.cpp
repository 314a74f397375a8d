/*
 * Checks the state that a split leaves on the copy itself, and on a route connected to its end.
 * The tests make the copy with CopyRoute and pass it to Split, instead of using SplitOff, so that
 * they can alter the copy beforehand and look at the result code.
 */
#include <cmath>

#include <features/QOTIPrtPart.h>
#include <routing/QOTOrzPLMServices.h>

#include "tests/split/SplitFixture.h"

namespace test {
namespace {

using SplitCopyTest = ModelTest;

TEST_F(SplitCopyTest, TheCopysPartWorksOnTheCopysRoute) {
  const OccurrenceHandle route = AddRoute(Root(), Straight(4));
  const OccurrenceHandle copy = CopyRoute(route);
  const QOTIPrtPart_var part(PartOf(copy));
  // Makes a stray point the current feature, so that the check after the split cannot pass merely
  // because the route was current all along.
  part->SetCurrentFeature(AddPoint(copy, {7, 7, 7}));
  ASSERT_FALSE(part->GetCurrentFeature() == GeomRouteFeatureOf(copy));

  ASSERT_EQ(Split(route, copy, 2, 3), S_OK);
  EXPECT_TRUE(part->GetCurrentFeature() == GeomRouteFeatureOf(copy));
}

TEST_F(SplitCopyTest, TheCopyTakesTheSourcesEffectivityEvenWhereTheSourceHasNone) {
  const struct {
    const char* source;
    const char* copy;
  } cases[] = {{"Winter", ""}, {"", "Summer"}, {"Winter", "Summer"}};
  for (const auto& [source, own] : cases) {
    SCOPED_TRACE(testing::Message() << source << " over " << own);
    const OccurrenceHandle route = AddRoute(Root(), Straight(4));
    if (*source) QOTOrzPLMServices::SetEffectivityExpressionOfInstance(route, source);
    const OccurrenceHandle copy = CopyRoute(route);
    // Set after copying, so that the copy has an expression of its own for the split to replace.
    QOTOrzPLMServices::SetEffectivityExpressionOfInstance(copy, own);

    ASSERT_EQ(Split(route, copy, 2, 3), S_OK);
    // A getter that writes nothing would leave this text and fail the comparison.
    QOTUnicodeString text = "stale";
    QOTOrzPLMServices::GetEffectivityExpressionOfInstance(copy, text);
    EXPECT_EQ(text.Utf8(), source);
  }
}

TEST_F(SplitCopyTest, ACopyThatCannotBeUpdatedLosesADirectionalPointThatNoLongerBelongsToIt) {
  const OccurrenceHandle route = AddRoute(Root(), Straight(5));
  const OccurrenceHandle copy = CopyRoute(route);
  const QOTISpecObject_var directional = InsertDirectionalPoint(copy, 2, 1, 200, QOTMathJ);
  QOTListValQOTISpecObject_var removed;
  QOTListValQOTISpecObject_var portReferences;
  // Takes the point off the route but keeps its feature, as the next check confirms. The copy has
  // five points again, plus a leftover.
  ASSERT_EQ(Route(copy)->RemoveRoutePointsKeepSpecs({2}, removed, portReferences, nullptr, true), S_OK);
  ASSERT_FALSE(IsDeleted(directional));
  // Its half can no longer bend at (3000, 1000, 0) with that radius.
  MovePoint(RoutePoint(copy, 4), {3000, 1000, 0});
  // The turn at (3000, 1000, 0) is a right angle between legs of about 1414, and a bend of radius
  // 5000 would need 5000 of each leg. The split therefore fails, but must still delete the
  // leftover and leave the source its five points.
  QOTIWqmGeomRoute_var(GeomRouteFeatureOf(copy))->SetDefaultBendRadius(5000);

  EXPECT_EQ(Split(route, copy, 2, 3), E_FAIL);
  EXPECT_TRUE(IsDeleted(directional));
  EXPECT_EQ(Updated(route).size(), 5U);
}

TEST_F(SplitCopyTest, ARouteThatLeavesTheEndPortAlongAFixedDirectionFollowsTheCopysPort) {
  const OccurrenceHandle route = AddRoute(Root(), Straight(5));
  const OccurrenceHandle after = AddRoute(Root(), {.points = {{4000, 0, 0}, {7000, 0, 0}}});
  ConnectToPort(after, 1, route, 2);
  InsertDirectionalPoint(after, 2, 1, 500, QOTMathI);
  const Points points{{4000, 0, 0}, {4500, 0, 0}, {7000, 0, 0}};
  ASSERT_TRUE(AreAt(Updated(after), points));
  const OccurrenceHandle copy = CopyRoute(route);

  ASSERT_EQ(Split(route, copy, 3, 4), S_OK);
  EXPECT_TRUE(AreAt(Updated(after), points));
  // From now on it leaves along the copy's port, which turns with the copy's last leg.
  MovePoint(RoutePoint(copy, 2), {4000, 1000, 0});
  // The copy's last leg now runs from (3000, 0, 0) to (4000, 1000, 0), at 45 degrees. The 500
  // along it come to about 353.6 in x and in y, although the point was inserted along the x axis.
  const double along = 500 * std::sqrt(0.5);
  EXPECT_TRUE(AreAt(Updated(after), {{4000, 1000, 0}, {4000 + along, 1000 + along, 0}, {7000, 0, 0}}));
}

}  // namespace
}  // namespace test
