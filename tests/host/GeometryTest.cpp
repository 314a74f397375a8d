#include <math/QOTRvxMathServices.h>

#include "host/math/Math.h"
#include "tests/support/Fixture.h"

namespace test {
namespace {

constexpr double kQuarterArc = QOTPI * 100 / 2;

Ref<Curve> Elbow() { return Curve::Filleted({{{0, 0, 0}}, {{1000, 0, 0}, 100}, {{1000, 0, 0}}, {{1000, 500, 0}}}); }

TEST(CurveTest, RunsAlongItsBendAndCountsTheCornerFromMidArc) {
  const Ref<Curve> curve = Elbow();
  EXPECT_NEAR(curve->Length(), 900 + kQuarterArc + 400, kTolerance);
  EXPECT_NEAR(curve->Locate({1000, 0, 0}), 900 + kQuarterArc / 2, kTolerance);
  EXPECT_NEAR(curve->Locate({1010, 300, 7}), 900 + kQuarterArc + 200, kTolerance);
  EXPECT_NEAR(curve->Locate({900 + 25, 100 - 25 * std::sqrt(3), 0}), 900 + kQuarterArc / 3, kTolerance);
  EXPECT_TRUE(IsAt(curve->PointAt(900 + kQuarterArc / 3), {950, 100 - 50 * std::sqrt(3), 0}));

  const Ref<Curve> rest = curve->Trimmed(900 + kQuarterArc / 3, curve->Length() - 100);
  EXPECT_NEAR(rest->Length(), kQuarterArc * 2 / 3 + 300, kTolerance);
  EXPECT_TRUE(IsAt(rest->PointAt(kQuarterArc * 2 / 3), {1000, 100, 0}));
}

TEST(CurveTest, RefusesWhatCannotExist) {
  EXPECT_FALSE(Curve::Filleted({{{0, 0, 0}}, {{0, 0, 0}}}));
  EXPECT_FALSE(Curve::Filleted({{{0, 0, 0}}, {{99, 0, 0}, 100}, {{99, 500, 0}}}));
  EXPECT_FALSE(Curve::Filleted({{{0, 0, 0}}, {{500, 0, 0}, 10}, {{100, 0, 0}}}));
  EXPECT_FALSE(Curve::Filleted({{{0, 0, 0}}, {{NAN, 0, 0}}}));
}

TEST(CurveTest, ThroughStationsOfACircleIsThatCircle) {
  const Ref<Curve> half =
      Curve::Through({{{100, 0, 0}, {0, 1, 0}}, {{0, 100, 0}, {-1, 0, 0}}, {{-100, 0, 0}, {0, -1, 0}}});
  EXPECT_NEAR(half->Length(), 2 * kQuarterArc, kTolerance);
  EXPECT_TRUE(IsAt(half->PointAt(kQuarterArc * 5 / 3), {-50 * std::sqrt(3), 50, 0}));
}

TEST(SolidTest, ASweepCarriesItsSectionWithoutTwist) {
  const Ref<Curve> riser = Curve::Filleted({{{0, 0, 0}}, {{1000, 0, 0}, 200}, {{1000, 0, 800}}});
  const Ref<SweptSolid> duct = SweptSolid::Make({Outline::kRectangle, 400, 200}, riser, {0, 0, 1});
  EXPECT_TRUE(PointsAlong(duct->EndFaces()[0].frame.first, {-1, 0, 0}));
  EXPECT_TRUE(PointsAlong(duct->EndFaces()[1].frame.first, {0, 0, 1}));
  EXPECT_TRUE(PointsAlong(duct->EndFaces()[1].frame.third, {-1, 0, 0}));
  EXPECT_TRUE(Spans(duct->Bounds(), {0, -200, -100}, {1100, 200, 800}));
}

TEST(SolidTest, BoundsReachTheOutsideOfAnArc) {
  // The arc about (0, 1000 - 100 sqrt 2) is outermost in its middle.
  const Ref<Curve> roof = Curve::Filleted({{{-1000, 0, 0}}, {{0, 1000, 0}, 100}, {{1000, 0, 0}}});
  const Box bounds = SweptSolid::Make(Outline::Circle(40), roof, {0, 0, 1})->Bounds();
  EXPECT_NEAR(bounds.high.y, 1000 - 100 * std::sqrt(2) + 120, kTolerance);
}

TEST(MathTest, InvertsAPlacementAndFindsWhereLinesComeClosest) {
  const QOTMathTransformation placement = QuarterTurnThen({1, 2, 3}) * QOTMathTransformation::Rotation({1, 1, 0}, 0.7);
  EXPECT_TRUE((InverseOfRigid(placement) * placement).IsIdentity());

  double own = 0;
  double other = 0;
  EXPECT_NEAR(QOTMathLine({0, 0, 0}, {2, 0, 0}).DistanceTo({{5, 3, 4}, {0, 1, 0}}, own, other), 4, kTolerance);
  EXPECT_NEAR(own, 5, kTolerance);
  EXPECT_NEAR(other, -3, kTolerance);
}

TEST(MathTest, ABendFitsOnlyWhereBothItsLegsHoldIt) {
  // A quarter bend of radius 150 begins and ends 150 from the corner at (1000, 0, 0).
  const struct {
    QOTMathPoint start;
    QOTMathPoint end;
    double radius;
    QOTRvxMathServices::TurnStatus status;
  } cases[] = {
      {{0, 0, 0}, {1000, 1000, 0}, 150, QOTRvxMathServices::kBendFits},
      {{0, 0, 0}, {1000, 150, 0}, 150, QOTRvxMathServices::kBendFits},
      {{900, 0, 0}, {1000, 1000, 0}, 150, QOTRvxMathServices::kBendDoesNotFit},
      {{0, 0, 0}, {1000, 100, 0}, 150, QOTRvxMathServices::kBendDoesNotFit},
      {{0, 0, 0}, {2000, 0, 0}, 150, QOTRvxMathServices::kNoBend},
      {{0, 0, 0}, {1000, 1000, 0}, 0, QOTRvxMathServices::kNoBend},
  };
  const QOTMathPoint corner{1000, 0, 0};
  for (const auto& [start, end, radius, status] : cases) {
    SCOPED_TRACE(testing::Message() << end.y << " after a leg from " << start.x);
    QOTMathLine before;
    QOTMathLine after;
    ASSERT_EQ(before.Set(start, corner), S_OK);
    ASSERT_EQ(after.Set(corner, end), S_OK);
    QOTMathPoint first;
    QOTMathPoint second;
    double arc = -1;
    EXPECT_EQ(QOTRvxMathServices::CheckTurnRadius(before, after, radius, first, second, false, arc), status);
    if (status != QOTRvxMathServices::kBendFits) continue;
    EXPECT_TRUE(IsAt(first, {850, 0, 0}) && IsAt(second, {1000, 150, 0}));
    EXPECT_NEAR(arc, QOTPI * 150 / 2, kTolerance);
  }
}

}  // namespace
}  // namespace test
