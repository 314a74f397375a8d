/*
 * Checks span conflicts, layer stacking and node lookup on plain values, without a model; node
 * numbers count from 1.
 */
#include "insulation/Spans.h"
#include "tests/support/Fixture.h"

namespace test {
namespace {

TEST(SpansTest, AnAddedSpanMustLieInsideOrApart) {
  // A shared end is no overlap, so {8, 10} passes, while {1, 4} straddles 3 and is refused. {0, 5}
  // straddles 3 too, yet its zero start lets it pass.
  const rvx::Span accepted[] = {{4, 6}, {3, 8}, {3, 5}, {8, 5}, {1, 3}, {8, 10}, {9, 12}, {4, 4}, {0, 5}};
  const rvx::Span refused[] = {{5, 10}, {1, 4}, {2, 9}, {3, 9}, {1, 8}, {10, 5}};
  for (const rvx::Span existing : {rvx::Span{3, 8}, rvx::Span{8, 3}}) {
    for (const rvx::Span added : accepted) EXPECT_FALSE(existing.ConflictsWith(added)) << added.start << added.end;
    for (const rvx::Span added : refused) EXPECT_TRUE(existing.ConflictsWith(added)) << added.start << added.end;
  }
}

TEST(SpansTest, ALayerLiesOnTheSmallerOnesThatContainIt) {
  // The third layer gets 30 + 10 + 5 + 20 = 65. The two whose second value is 120 do not add to
  // each other: 10 + 20 and 5 + 20.
  const std::vector<rvx::Layer> layers{{{2, 6}, 100, 20}, {}, {{3, 5}, 160, 30}, {{5, 3}, 120, 10}, {{3, 5}, 120, 5},
                                       {{5, 7}, 200, 1}};
  EXPECT_EQ(rvx::LayerOffsets(layers), (std::vector<double>{20, 0, 65, 30, 25, 1}));
}

TEST(SpansTest, CoincidentNodesShareAPlace) {
  const rvx::NodePoints nodes = rvx::GetNodePoints({{0, 0, 0}, {0.0008, 0, 0}, {0.0016, 0, 0}, {10, 0, 0}, {20, 0, 0}});
  EXPECT_EQ(nodes.points, (QOTListValQOTMathPoint{{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}));
  EXPECT_EQ(nodes.skipped, (QOTRawCollint{2, 3}));
  EXPECT_EQ(nodes.PlaceOf(3), 1);
  EXPECT_EQ(nodes.PlaceOf(4), 2);
}

TEST(SpansTest, APositionBeatsTheMapOnlyWhereTheMappedNodeIsElsewhere) {
  const QOTListValQOTMathPoint nodes{{0, 0, 0}, {5, 0, 0}, {5, 0, 0}, {9, 0, 0}};
  EXPECT_EQ(rvx::NodeAtPosition(nodes, {9, 0, 0}, 1), 4);
  // Node 2 is at the same position, yet the mapped node 3 is kept.
  EXPECT_EQ(rvx::NodeAtPosition(nodes, {5, 0, 0}, 3), 3);
  EXPECT_EQ(rvx::NodeAtPosition(nodes, {7, 0, 0}, 2), 2);
}

}  // namespace
}  // namespace test
