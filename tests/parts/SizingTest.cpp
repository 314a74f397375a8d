/*
 * Checks the functions that derive insulation sizes from edges, port directions and diameters,
 * with plain numbers and no model.
 */
#include "insulation/QOTERvxInsulatedPartSizing.h"
#include "tests/support/Fixture.h"

namespace test {
namespace {

TEST(PartSizingTest, TheEnvelopeIsTheLongestEdgeInLineAndElseTheShortestThatIsNotFlat) {
  EXPECT_EQ(rvx::EnvelopeSize({150, 400, 150}, true), 400);
  EXPECT_EQ(rvx::EnvelopeSize({300, 114.3, 300}, false), 114.3);
  // An edge of 0.0005 counts as flat, so 80 is the shortest one left.
  EXPECT_EQ(rvx::EnvelopeSize({120, 0.0005, 80}, false), 80);
  EXPECT_EQ(rvx::EnvelopeSize({0, 120, 0}, false), 120);
  EXPECT_EQ(rvx::EnvelopeSize({0, 0, 0}, false), 0);
}

TEST(PartSizingTest, ParallelPortsAreGroupedInTheOrderOfTheirFirstMember) {
  const std::vector<QOTMathVector> directions{QOTMathJ, QOTMathK, QOTMathI, -QOTMathI, {0.0005, -1, 0}, QOTMathJ};
  // Members are numbered from 1 and opposite directions count as parallel. The second vector,
  // parallel to no other, is in no group.
  EXPECT_TRUE(rvx::GroupParallel(directions) == (std::vector<QOTRawCollint>{{1, 5, 6}, {3, 4}}));
  EXPECT_TRUE(rvx::GroupParallel({QOTMathI, QOTMathJ}) == std::vector<QOTRawCollint>{});
}

TEST(PartSizingTest, AnArcWidensAsItsLegsOpen) {
  // The radius is 100 times the tangent of half the angle: tan(67.5 degrees) = 1 + sqrt(2).
  EXPECT_NEAR(rvx::ArcRadius(100, 0.75 * QOTPI), 100 * (1 + std::sqrt(2)), kTolerance);
  EXPECT_EQ(rvx::ArcRadius(100, 0.0019), 0);
}

TEST(PartSizingTest, AReducerWithoutAFirstSizeIsACylinder) {
  EXPECT_EQ(rvx::ReducerRadii(0, 50, 120), (std::array{60.0, 60.0}));
}

TEST(PartSizingTest, TheLargerEndOfAReducerHasTheDiameterAndTheOtherItsShare) {
  struct Case {
    double first;
    double second;
    std::array<double, 2> radii;
  };
  // The larger end gets 120 / 2 = 60, the other 60 * 50 / 100 = 30. A negative size counts as
  // missing.
  for (const Case& c : {Case{100, 50, {60, 30}}, {50, 100, {30, 60}}, {100, 100, {60, 60}}, {-25, 50, {60, 60}}}) {
    EXPECT_EQ(rvx::ReducerRadii(c.first, c.second, 120), c.radii) << c.first << " to " << c.second;
  }
}

TEST(PartSizingTest, ABallReachesTheRimsOfItsPortsButIsNeverNarrowerThanTheEnvelope) {
  // Half of 200 and half of 100 are the legs of a right triangle, giving about 111.8; half the
  // envelope, 75, is the least allowed.
  EXPECT_NEAR(rvx::SphereRadius(200, 100, 150), std::sqrt(50 * 50 + 100 * 100), kTolerance);
  EXPECT_NEAR(rvx::SphereRadius(20, 50, 150), 75, kTolerance);
  EXPECT_NEAR(rvx::SphereRadius(300, 0, 100), 150, kTolerance);
}

}  // namespace
}  // namespace test
