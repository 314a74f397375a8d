/*
 * Feeds plain numbers to the calculations on a cable, with no model set up: the elements per span,
 * the freedoms at each point, the types, tangents and orientation of the points, and the thinning
 * of solved nodes. Each test is a table of input and expected output. Where a version is passed,
 * it selects the rule, so rows that differ only in it pin both behaviours.
 */
#include "flexible/ElementCounts.h"
#include "flexible/PointData.h"
#include "flexible/RelaxedDof.h"
#include "flexible/SolvedNodes.h"
#include "tests/support/Fixture.h"

namespace test {
namespace {

using namespace rvx;
using Counts = std::vector<int>;

TEST(ElementCountsTest, FollowTheLevelTheLengthsAndTheTypes) {
  // Level 3 gives 40 elements in all, shared by length: 500 of 1000 gets 20, 300 gets 12 and 200
  // gets 8. On a cable of only 100 the total drops to 20.
  EXPECT_EQ(ElementCountsOf({500, 300, 200}, 1000, {}, 3), (Counts{20, 12, 8}));
  EXPECT_EQ(ElementCountsOf({50, 50}, 100, {}, 3), (Counts{10, 10}));
  // From level 11 the count goes by length, one element per 250: 20000 gives 80, and 4000 gives
  // the 16 below. Level 21 gives 4 to both lengths.
  EXPECT_EQ(ElementCountsOf({20000}, 20000, {}, 11), (Counts{80}));
  EXPECT_EQ(ElementCountsOf({500, 300, 200}, 1000, {2, 2, 1, 1}, 0), (Counts{4, 1, 4}));
  EXPECT_EQ(ElementCountsOf({20000}, 20000, {}, 21), (Counts{4}));
  EXPECT_EQ(ElementCountsOf({0}, 0, {}, 3), (Counts{4}));
  EXPECT_EQ(OldElementCountsOf({10, 199.95}, 3), (Counts{2, 30}));

  // A span of 4 m is long enough for every level's total, and gets 16 from the levels that leave it to the length.
  Counts byLevel;
  for (int level = 1; level <= 21; ++level) byLevel.push_back(ElementCountsOf({4000}, 4000, {}, level).at(0));
  EXPECT_EQ(byLevel, (Counts{20, 30, 40, 70, 90, 120, 144, 168, 184, 200, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 4}));

  std::vector<double> spans(40, 1000.0 / 39);
  spans[0] = 1000;
  EXPECT_EQ(ElementCountsOf(spans, 2000, {}, 10)[0], 10);
  // Four per span makes 600 here, above the 200 that level 10 gives in all; with 500 spans it
  // falls to one each.
  EXPECT_EQ(ElementCountsOf(std::vector(150, 10000.0 / 150), 10000, {}, 10), Counts(150, 4));
  EXPECT_EQ(ElementCountsOf(std::vector(500, 2000.0), 1e6, {}, 10), Counts(500, 1));
  // 200 m left to the length asks for 800, and one span takes at most 400.
  EXPECT_EQ(ElementCountsOf({200000}, 200000, {}, 11), Counts{400});
}

/// T has a tangent and o has none; t and x are the same, but not constrained.
std::vector<Constraint> ConstraintsOf(std::string_view pattern) {
  std::vector<Constraint> constraints;
  for (const char c : pattern) constraints.push_back({c == 'T' || c == 'o' ? 1 : -1, c == 'T' || c == 't'});
  return constraints;
}

/// Clamped, free to twist, pinned or loose.
std::string Letters(const RelaxedDof& list) {
  std::string letters;
  // Any other pattern becomes '?'. The "000010" of version 2150 is one, which is why that check
  // compares the text instead.
  for (const Freedom f : list)
    letters += f == "000000" ? 'C' : f == "000100" ? 'W' : f == "000111" ? 'P' : f == "111111" ? 'L' : '?';
  return letters;
}

TEST(RelaxedDofTest, FollowTheRuleTables) {
  const char* const cases[][3] = {
      {"oo", "CP", "PP"},
      {"xoo", "PP", "PP"},
      {"TT", "CC", "CW"},
      {"oT", "PC", "PW"},
      {"TTTT", "CCLC", "WCWW"},
      {"TTtTT", "CCCL", "WCWW"},
      {"ToTo", "CLLL", "CPWP"},
      {"TTTo", "LLCL", "WWCP"},
      {"ToT", "CLL", "CPW"},
      {"oToo", "LLLC", "PWPC"},
      {"ooToo", "LLCLL", "PPCPP"},
      {"Toooo", "CLLLL", "CPPPP"},
      {"oToooo", "PCLLLP", "PCPPPP"},
      {"oTooTo", "LCLLCL", "PWPPWP"},
      {"oTTTTT", "LCLCLL", "PWWCWW"},
      {"TTToTT", "LLCLLL", "WWCPWW"},
      {"ToTTTT", "LLLCLL", "WPWCWW"},
      {"ToToTT", "CLCLLC", "WPCPWW"},
      {"oTToTT", "LLCLLL", "PWCPWW"},
      {"ooTTTTTT", "LLLLCLLL", "PPWWCWWW"},
      {"ToTTTo", "CLLCLL", "WPWCWP"},
      {"ToTToT", "LLCLLL", "WPWCPW"},
      {"ooooooxt", "CLCLLC", "PPPPPP"},
      {"TTTTTTx", "CLCLLC", "WWWCWW"},
  };
  // Points that are not constrained get no letter: "TTtTT" has five points and four letters. They
  // still count for the initial list, as "oo" gives CP and "xoo" PP. In the final lists a point
  // with a tangent is W and one without is P, except for at most one that is clamped; none is
  // loose.
  for (const auto& [pattern, initial, final] : cases) {
    EXPECT_EQ(Letters(InitialRelaxedDofOf(ConstraintsOf(pattern), 2149, false)), initial) << pattern;
    EXPECT_EQ(Letters(FinalRelaxedDofOf(ConstraintsOf(pattern))), final) << pattern;
  }
  EXPECT_EQ(ToText(InitialRelaxedDofOf(ConstraintsOf("TT"), 2150, false)), "000010 000010 ");
  EXPECT_EQ(Letters(InitialRelaxedDofOf(ConstraintsOf("ToTo"), 2150, true)), "CLWL");
}

/// Points along X, each with its local slack.
std::vector<PassingPoint> Along(const std::vector<std::pair<double, double>>& places) {
  std::vector<PassingPoint> points;
  for (const auto& [x, slack] : places) points.push_back({.asPoint = QOTMathPoint{x, 0, 0}, .localSlack = slack});
  return points;
}

TEST(PointDataTest, SpansWithoutSlackTypeAndDirectTheirEnds) {
  struct Case {
    std::vector<PassingPoint> points;
    short version;
    Counts types;
    std::vector<double> tangents;
  };
  // A negative slack marks the span after its point, so on the last point it does nothing. The
  // tangent is the span's chord, not a unit vector: from 100 to 110 it is 10. A first span of 20
  // directs both its ends, one of 19.99 only its start, and the type at the far end then changes
  // from -1 to 6 with version 2141.
  const Case cases[] = {
      {Along({{0, -1}, {20, 0}, {500, -1}}), 2150, {4, 1, 1}, {20, 20, 0}},
      {Along({{0, -2}, {19.99, 0}, {500, 0}}), 2140, {2, -1, 1}, {19.99, 0, 0}},
      {Along({{0, -1}, {19.99, 0}, {500, -1.5}}), 2141, {2, 6, 1}, {19.99, 0, 0}},
      {Along({{0, -1}, {100, -1}, {300, 0}}), 2150, {2, 4, 1}, {100, 0, 0}},
      {Along({{0, 0}, {100, 0}, {200, -1}, {350, -1}, {600, 0}}), 2150, {1, 1, 4, 1, 1}, {0, 0, 150, 0, 0}},
      {Along({{0, 0}, {100, -1}, {110, -1}, {500, 0}}), 2150, {1, 2, 6, 1}, {0, 10, 0, 0}},
      // Held only once the chords are laid, so that the later pass does not take it for a point after a span.
      {Along({{0, 0}, {100, 0}, {200, -1}, {210, 0}, {600, 0}}), 2141, {1, 1, 2, 6, 1}, {0, 0, 10, 0, 0}},
  };
  for (const Case& c : cases) {
    Counts types;
    std::vector<double> tangents;
    for (const CablePoint& point : CablePointsOf(c.points, 0.01, c.version)) {
      types.push_back(point.type);
      tangents.push_back(point.tangent.x);
    }
    EXPECT_EQ(types, c.types) << &c - cases;
    EXPECT_EQ(tangents, c.tangents) << &c - cases;
  }
}

TEST(PointDataTest, TheReferenceVectorIsParallelToNoTangent) {
  // Columns are the end point, the tangent at the start and the expected vector. Without a tangent
  // it is Z × chord, unscaled: (500, 0, 0) gives (0, 500, 0). A chord along Z would make that
  // null, so Y takes its place.
  const std::tuple<QOTMathPoint, QOTMathVector, QOTMathVector> cases[] = {
      {{500, 0, 0}, {}, {0, 500, 0}},     {{0, 0, 500}, {}, {0, 1, 0}},        {{500, 1e-5, 0}, {}, {-1e-5, 500, 0}},
      {{0, 0, 500}, QOTMathJ, {1, 0, 0}}, {{500, 0, 0}, QOTMathJ, {2, 1, -1}}, {{0, 0, 0}, QOTMathJ, {1, 0, 0}},
  };
  for (const auto& [end, tangent, expected] : cases) {
    const auto cable = CablePointsOf({{.asPoint = QOTMathPoint{}, .tangent = tangent}, {.asPoint = end}}, 0.01, 2150);
    EXPECT_EQ(cable[1].orientation, expected) << end;
  }
}

TEST(PointDataTest, APointWithoutABodyLeavesTheCableUnoriented) {
  std::vector<PassingPoint> points = Along({{0, -1}, {100, 0}, {200, 0}});
  points[0].tangent = {0, 0, 0.005};
  points[1].tangent = {0, 3, 0};
  points[2] = {.hasBody = false, .tangent = QOTMathI};
  const std::vector<CablePoint> cable = CablePointsOf(points, 0.01, 2150);
  EXPECT_EQ(cable[0].tangent, (QOTMathVector{0, 0, 0.005}));
  // A tangent as long as the tolerance is not shorter than it.
  points[0].tangent = {0, 0, 0.01};
  // The tolerance is taken from the tangent's own Norm so that the two are exactly equal. Only
  // this line uses the new result; the checks below still read the first cable.
  EXPECT_EQ(CablePointsOf(points, points[0].tangent.Norm(), 2150)[0].tangent, QOTMathK);
  EXPECT_EQ(cable[1].tangent, QOTMathJ);
  EXPECT_EQ(cable[2].tangent, QOTMathVector{});
  EXPECT_EQ(cable[0].orientation, QOTMathVector{});
  // The point without a body is put where the one before it stands.
  EXPECT_TRUE(IsAt(cable[2].position, {100, 0, 0}));
}

TEST(SolvedNodesTest, RepeatsAreDroppedByTheRuleOfTheVersion) {
  struct Case {
    std::vector<double> solved;
    short version;
    std::vector<double> kept;
    double endTangentOf;
  };
  const Case cases[] = {
      {{0, 5, 5, 9}, 2140, {0, 5, 9}, 3},
      {{0, 5, 5, 9}, 2139, {0, 5, 9}, 2},
      {{0, 5, 5.0005}, 2140, {0, 5.0005}, 2},
      {{0, 5, 5.0005}, 2139, {0, 5}, 1},
      {{0, 0.001, 0.0018, 0.0026, 0.005, 9}, 2140, {0, 0.005, 9}, 5},
      {{0, 0}, 2140, {0}, 1},
  };
  for (const Case& c : cases) {
    std::vector<SolvedNode> nodes;
    // The tangent carries the node's index from 0, so the end tangent tells which solved node it
    // came from.
    for (const double x : c.solved) nodes.push_back({{x, 0, 0}, {0, static_cast<double>(nodes.size()), 0}});
    std::vector<double> kept;
    for (const SolvedNode& node : KeptNodesOf(nodes, c.version)) kept.push_back(node.position.x);
    // Version 2140 holds on to the last node: of 5 and 5.0005 it keeps the latter with its own
    // tangent, where 2139 keeps 5. In the run of small steps everything up to 0.0026 goes.
    EXPECT_EQ(kept, c.kept) << &c - cases;
    EXPECT_EQ(KeptNodesOf(nodes, c.version).back().tangent.y, c.endTangentOf) << &c - cases;
  }
}

}  // namespace
}  // namespace test
