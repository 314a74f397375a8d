#include "host/cable/Detour.h"
#include "host/cable/Rod.h"
#include "host/geometry/Quintic.h"
#include "tests/support/Fixture.h"

namespace test {
namespace {

constexpr int kElements = 100;
constexpr double kWeight = 1e-4;
constexpr double kLimp = 1e-3;

Rod RodOf(double length, double bendingStiffness, double weight, std::vector<Rod::Support> supports) {
  return {std::vector(kElements, length / kElements), std::move(supports), bendingStiffness, 1e5, {0, 0, -weight}};
}

TEST(RodTest, RestsWithinHalfAPerCentOfTheExactShape) {
  struct Case {
    const char* name;
    Rod rod;
    double deflection;  ///< The largest, from the X axis.
  };
  const Case cases[] = {
      {"catenary", RodOf(1200, kLimp, kWeight, {{0, {}}, {kElements, {1000, 0, 0}}}), 292.34},
      // a sinh(500 / a) = sqrt(1300² - 300²) / 2, with the vertex at 500 - a atanh(3 / 13).
      {"uneven catenary", RodOf(1300, kLimp, kWeight, {{0, {}}, {kElements, {1000, 0, -300}}}), 300 + 213.98},
      {"pinned elastica", RodOf(1000, 1e4, 0, {{0, {}}, {kElements, {800, 0, 0}}}), 266.32},
      // Four quarter waves of the pinned one at half its size, so twice half its bow.
      {"clamped elastica", RodOf(1000, 1e4, 0, {{0, {}, QOTMathI}, {kElements, {800, 0, 0}, QOTMathI}}), 266.32},
      // w L³ / EI = 1, for which beam theory gives 125.
      {"cantilever", RodOf(1000, 1e5, kWeight, {{0, {}, QOTMathI}}), 123.47},
      {"cantilever held at its end", RodOf(1000, 1e5, kWeight, {{kElements, {}, QOTMathI}}), 123.47},
      // 5 w L⁴ / 384 EI.
      {"beam on a roller",
       RodOf(1000, 1e6, kWeight, {{0, {}}, {kElements, {1000, 0, 0}, std::nullopt, {false, true, true}}}), 1.30208},
      // The straight strut is in balance too, but not stable. The bow is (2 / pi) sqrt(L dL).
      {"strut", RodOf(1000, 1e4, 0, {{0, {}}, {kElements, {999.9, 0, 0}}}), 6.3662},
  };
  for (const Case& c : cases) {
    const auto nodes = RestShapeOf(c.rod, 1e-7);
    ASSERT_TRUE(nodes) << c.name;
    double deflection = 0.0;
    for (const Curve::Station& node : *nodes)
      deflection = std::max(deflection, std::hypot(node.position.y, node.position.z));
    EXPECT_NEAR(deflection, c.deflection, 0.005 * c.deflection) << c.name;
  }
}

TEST(RodTest, AMastThatIsTooTallFallsOver) {
  // It stands up to w L³ / EI = 7.84.
  EXPECT_NEAR(RestShapeOf(RodOf(1000, 1e5 / 7, kWeight, {{0, {}, QOTMathK}}), 1e-7)->back().position.z, 1000, 0.01);
  EXPECT_LT(RestShapeOf(RodOf(1000, 1e5 / 9, kWeight, {{0, {}, QOTMathK}}), 1e-7)->back().position.z, 900);
}

TEST(RodTest, FindsNoRestWhereThereIsNone) {
  const std::vector<Rod::Support> pins{{0, {}}, {kElements, {1000, 0, 0}}};
  Rod walledIn = RodOf(1200, 1e3, kWeight, pins);
  walledIn.obstacles = {{{-10, -10, -10}, {10, 10, 10}}};
  const Rod rods[] = {
      RodOf(900, 1e3, kWeight, pins),
      // So stiff that it would stay straight, squeezed by a tenth, rather than bow.
      RodOf(1111.1, 1e10, 0, pins),
      RodOf(1200, 0, kWeight, pins),
      RodOf(1200, 1e3, NAN, pins),
      RodOf(1200, 1e3, kWeight, {}),
      RodOf(1200, 1e3, kWeight, {{0, {}}, {kElements, {INFINITY, 0, 0}}}),
      RodOf(1200, 1e3, kWeight, {{0, {}}, {kElements + 1, {1000, 0, 0}}}),
      RodOf(1200, 1e3, kWeight, {{0, {}, std::nullopt, {true, true, false}}}),
      walledIn,
  };
  for (const Rod& rod : rods) EXPECT_FALSE(RestShapeOf(rod, 1e-7)) << &rod - rods;
}

TEST(RodTest, TheLoadMayComeInRelaxedStepsButNotInMoreThanTwoThousand) {
  const Rod thread = RodOf(1200, kLimp, kWeight, {{0, {}}, {kElements, {1000, 0, 0}}});
  for (const Solution& plan : {Solution{1e-7, 4, 4, 0.5}, Solution{1e-7, 8, 4, 0.8}, Solution{1e-7, 500, 4, 1.0}}) {
    const auto nodes = RestShapeOf(thread, plan);
    ASSERT_TRUE(nodes) << plan.steps;
    EXPECT_NEAR((*nodes)[kElements / 2].position.z, -292.34, 0.005 * 292.34) << plan.steps;
  }
  for (const Solution& plan : {Solution{1e-7, 0, 4, 1.0}, Solution{1e-7, 4, 0, 1.0}, Solution{1e-7, 501, 4, 1.0},
                               Solution{1e-7, 4, 4, 0.0}, Solution{1e-7, 4, 4, 1.5}, Solution{1e-7, 4, 4, 1.0, 0.0}}) {
    EXPECT_FALSE(RestShapeOf(thread, plan)) << plan.steps << " " << plan.relaxation;
  }
}

TEST(RodTest, TheLoadMustComeInIncrementsThatTheNewtonStepsCanFollow) {
  // The hose that snaps through in SolveTest: 1050 mm clamped rising 0.3 at both ends 1000 apart, with EI = 10 MPa
  // x 5968 mm⁴, EA = 10 MPa x 160.2 mm² and w = 2000 x 9.81 x 160.2 mm² = 3.143 N/m, so that w L³ / EI = 61.
  const auto arch = [](double bendingStiffness) {
    const QOTMathVector rising = Normalized({1, 0, 0.3});
    const QOTMathVector falling = Normalized({1, 0, -0.3});
    return Rod{std::vector(40, 1050.0 / 40),
               {{0, {}, rising}, {40, {1000, 0, 0}, falling}},
               bendingStiffness,
               1602,
               {0, 0, -3.143e-3}};
  };
  // Its weight takes it from the arch that it starts as to hang, less deep than a chain's 139.3 mm: farther than
  // the fifteen Newton steps of one increment reach.
  std::optional<double> depth;
  for (const Solution& plan :
       {Solution{1e-7, 4, 4, 0.5, 1, 15}, Solution{1e-7, 8, 4, 0.8, 1, 15}, Solution{1e-7, 1, 1, 1.0, 1, 1000}}) {
    const auto nodes = RestShapeOf(arch(59683), plan);
    ASSERT_TRUE(nodes) << plan.steps;
    const double z = (*nodes)[20].position.z;
    EXPECT_TRUE(z < 0 && z > -139.3) << z;
    EXPECT_NEAR(z, depth.value_or(z), 1e-4) << plan.steps;
    depth = z;
  }
  for (const Solution& plan : {Solution{1e-7, 1, 1, 1.0, 1, 15}, Solution{1e-7, 1, 4, 0.5, 1, 15}}) {
    EXPECT_FALSE(RestShapeOf(arch(59683), plan)) << plan.substeps;
  }
  // Three times as stiff, it stands, and one increment is enough.
  const auto standing = RestShapeOf(arch(3 * 59683), Solution{1e-7, 1, 1, 1.0, 1, 15});
  ASSERT_TRUE(standing);
  EXPECT_GT((*standing)[20].position.z, 140);
  EXPECT_FALSE(RestShapeOf(arch(59683), Solution{1e-7, 4, 4, 0.5, 1, 0}));
}

TEST(RodTest, APathTakesTheShortWayAroundABox) {
  const std::vector<Box> wall{{{400, -900, -900}, {600, 900, 90}}};
  EXPECT_TRUE(AreAt(PathAround(wall, {}, {1000, 0, 0}, 10), {{0, 0, 0}, {390, 0, 100}, {610, 0, 100}, {1000, 0, 0}}));
  EXPECT_EQ(PathAround(wall, {0, 0, 200}, {1000, 0, 200}, 10).size(), 2U);
  EXPECT_TRUE(PathAround(wall, {}, {500, 0, 0}, 10).empty());
}

TEST(RodTest, AQuinticThroughAFewPointsOfACircleFollowsIt) {
  std::vector<Waypoint> waypoints;
  for (const double angle : {0.0, 0.2, 0.5, 0.7, 1.0, 1.3, QOTPI / 2}) {
    waypoints.push_back({{100 * std::cos(angle), 100 * std::sin(angle), 0}});
  }
  waypoints.front().tangent = QOTMathJ;
  waypoints.back().tangent = -5.0 * QOTMathI;
  const Ref<Curve> curve = QuinticThrough(waypoints);
  EXPECT_NEAR(curve->Length(), 50 * QOTPI, 0.01);
  EXPECT_TRUE(IsAt(curve->PointAt(85), {100 * std::cos(0.85), 100 * std::sin(0.85), 0}, 0.01));
  EXPECT_TRUE(PointsAlong(curve->TangentAt(curve->Length()), -QOTMathI));
  EXPECT_FALSE(QuinticThrough({waypoints[0], waypoints[0]}));
}

}  // namespace
}  // namespace test
