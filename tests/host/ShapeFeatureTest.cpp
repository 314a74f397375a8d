/*
 * Builds planes, lines, points and a sketch through the feature factories, and checks them by the
 * result of an update and by the global position they reach. The fixture supplies the factories
 * and a floor plane that the tests intersect, project onto, offset and draw on. Where an input
 * changes, the test computes the feature again before it reads the position.
 */
#include <features/QOTIPVQFactory.h>
#include <features/QOTISketch.h>
#include <knowledge/QOTILmvParmFactory.h>

#include "host/features/Copier.h"
#include "tests/support/Fixture.h"

namespace test {
namespace {

class ShapeFeatureTest : public ModelTest {
 protected:
  QOTISpecObject_var Point(const QOTMathPoint& at) const { return AddPoint(Root(), at); }
  QOTISpecObject_var Line(const QOTMathPoint& from, const QOTMathPoint& to) const {
    return factory_->CreateLinePointPoint(Point(from), Point(to));
  }
  static HRESULT Compute(const QOTISpecObject_var& feature) { return QOTOrzSpecUpdate::UpdateSP(feature, true, ""); }

  // Members are initialised in this order: the parameter factory is taken from factory_, and
  // floor_ is made through it.
  const QOTIPVQFactory_var factory_ = ContainerOf(Root());
  const QOTILmvParmFactory_var parameters_ = factory_;
  // The plane lies at z = 10. The y = 7 of its point shows where floor and wall meet, at (30, 7,
  // 10).
  const QOTISpecObject_var floor_ = factory_->CreatePlaneFromPointAndVectors({0, 7, 10}, QOTMathI, QOTMathJ);
};

TEST_F(ShapeFeatureTest, ElementsThatDoNotMeetAsDrawnMeetWhenExtended) {
  const QOTISpecObject_var wall = factory_->CreatePlaneFromPointAndVectors({30, 0, 0}, QOTMathJ, QOTMathK);
  // The first line climbs along x = z and ends at z = 1, so it reaches the floor at z = 10 only
  // when extended. In the last pair, one line stops at x = 1 and the other crosses at x = 5.
  for (const auto& [first, second, expected] : {std::tuple{floor_, Line({0, 0, 0}, {1, 0, 1}), QOTMathPoint{10, 0, 10}},
                                                {floor_, Point({4, 5, 6}), {4, 5, 10}},
                                                {floor_, wall, {30, 7, 10}},
                                                {Line({0, 0, 0}, {1, 0, 0}), Line({5, 1, 0}, {5, -1, 0}), {5, 0, 0}}}) {
    const QOTIPVQIntersect_var meeting = factory_->CreateFromTwoElements(first, second);
    EXPECT_EQ(Compute(meeting), E_FAIL);
    meeting->SetElementMode(QOTIPVQIntersect::kExtended);
    ASSERT_EQ(Compute(meeting), S_OK);
    EXPECT_TRUE(IsAt(GlobalPosition(meeting), expected));
  }
}

TEST_F(ShapeFeatureTest, APointBetweenKeepsToItsSupport) {
  // The inverted orientation measures the ratio from the second point: 100 - 0.25 * 100 = 75.
  const QOTIPVQPointBetween_var point = factory_->CreatePointBetween(
      Point({0, 0, 0}), Point({100, 0, 0}), parameters_->CreateReal("Ratio", 0.25), kInvertedOrientation);
  EXPECT_TRUE(IsAt(GlobalPosition(point), {75, 0, 0}));
  for (const auto& [support, expected] :
       {std::pair{floor_, QOTMathPoint{75, 0, 10}}, {Line({0, 5, 0}, {200, 5, 0}), {75, 5, 0}}}) {
    // With a support, the point at x = 75 is moved onto it: up to z = 10 on the floor, across to y
    // = 5 on the line.
    point->SetInput3(support);
    ASSERT_EQ(Compute(point), S_OK);
    EXPECT_TRUE(IsAt(GlobalPosition(point), expected));
  }
}

TEST_F(ShapeFeatureTest, ACopyOfAPointBringsItsConstructionAlong) {
  const auto metres = [&](double value) { return parameters_->CreateLength("Length", value); };
  // An offset of 0.02 m lifts the shelf 20 mm above the floor, to z = 30. The ramp climbs along x
  // = z and meets it at (30, 0, 30), which the wall then projects to y = 40.
  const QOTISpecObject_var shelf = factory_->CreateOffsetPlane(floor_, metres(0.02), kSameOrientation);
  const QOTISpecObject_var ramp = factory_->CreateLinePointDirection(
      Point({0, 0, 0}), factory_->CreateDirectionFromComponents(metres(1), metres(0), metres(1)), metres(0),
      metres(0.1), kSameOrientation);
  const QOTIPVQIntersect_var meeting = factory_->CreateFromTwoElements(shelf, ramp);
  meeting->SetElementMode(QOTIPVQIntersect::kExtended);
  const QOTISpecObject_var wall = factory_->CreatePlaneNormalToCurve(Line({0, 0, 0}, {0, 100, 0}), Point({0, 40, 0}));
  const QOTISpecObject_var point = factory_->CreateProjection(meeting, wall, nullptr);

  Feature* copy = Copier(*As<Container>(ContainerOf(PlacePart(Root(), {}))))(As<Feature>(point));
  ASSERT_EQ(Compute(copy), S_OK);
  EXPECT_TRUE(IsAt(GlobalPosition(copy), {30, 40, 30}));
}

TEST_F(ShapeFeatureTest, ASketchNeedsAClosedProfileThatMeetsItsConstraints) {
  const QOTISketch_var sketch = QOTISketchFactory_var(factory_)->CreateSketch(floor_);
  const QOTI2DWFFactory_var draw(sketch);
  // Nothing can be drawn until the edition is open, so this gives a null point.
  EXPECT_FALSE(draw->CreatePoint({}));
  sketch->OpenEdition();
  const std::array sides{draw->CreateLine({0, 0}, {4, 0}), draw->CreateLine({4, 0}, {4, 2}),
                         draw->CreateLine({4, 2}, {0, 2}), draw->CreateLine({0, 2}, {0, 0})};
  EXPECT_EQ(Compute(sketch), E_FAIL);
  // Neighbouring sides have equal corner coordinates but separate end points, so the profile
  // counts as open until they share them. The remainder wraps side 3 round to side 0.
  for (int i = 0; i < 4; ++i) sides[(i + 1) % 4]->SetStartPoint(sides[i]->GetEndPoint());
  EXPECT_EQ(Compute(sketch), S_OK);
  // Sides 0 and 1 are at right angles and joined in a closed profile, so this constraint cannot
  // hold as drawn.
  QOTI2DConstraintFactory_var(sketch)->CreateConstraint(QOTI2DConstraintFactory::kParallel, {sides[0], sides[1]});
  EXPECT_EQ(Compute(sketch), E_FAIL);
}

}  // namespace
}  // namespace test
