/*
 * Checks the calculations behind a merge on literal numbers, with no model built. One test follows
 * point indices and branch references from the absorbed route into the merged one. The other asks
 * which junctions between two segments can be cleaned up, and where the corner lies.
 */
#include "tests/support/Fixture.h"
#include "topology/MergeIndices.h"
#include "topology/MergeJunction.h"

namespace test {
namespace {

using rvx::JunctionShape;

// A reference names a segment by its lower point. In the first case the absorbed points go in
// front, turned round, so the segment between old 1 and 2 lies between new 4 and 3 and its
// reference becomes 3. Old 4 starts no segment there and gets 3, as no reference does.
TEST(MergeIndices, MapAndBranchReferencesFollowTheLayout) {
  const struct {
    rvx::MergeLayout layout;
    QOTRawCollint oldIndices;
    QOTRawCollint newIndices;
    // New index of the surviving route's junction point: four absorbed points in front of its
    // start make it 5, while at its end it stays 3.
    int junction1;
    QOTRawCollint references;  // For no reference, then for one at each point of the absorbed route.
  } cases[] = {
      {{3, 4, true, true}, {4, 3, 2, 1}, {1, 2, 3, 4}, 5, {3, 3, 2, 1, 3}},
      {{3, 4, true, false}, {1, 2, 3, 4}, {1, 2, 3, 4}, 5, {1, 1, 2, 3, 4}},
      {{3, 4, false, true}, {1, 2, 3, 4}, {4, 5, 6, 7}, 3, {4, 4, 5, 6, 7}},
      {{3, 4, false, false}, {4, 3, 2, 1}, {4, 5, 6, 7}, 3, {4, 6, 5, 4, 4}},
      {{3, 4, false, true, true}, {1, 2, 3, 4}, {3, 4, 5, 6}, 3, {4, 3, 4, 5, 6}},
      {{3, 4, true, false, true, {2}}, {1, 3, 4}, {1, 2, 3}, 3, {1, 1, 1, 2, 3}},
      {{3, 4, false, false, false, {2}}, {4, 3, 1}, {4, 5, 6}, 3, {4, 5, 5, 4, 4}},
  };
  for (const auto& expected : cases) {
    SCOPED_TRACE(&expected - cases);
    const rvx::MergeIndexMap map = BuildMergeIndexMap(expected.layout);
    EXPECT_EQ(map.oldIndices, expected.oldIndices);
    EXPECT_EQ(map.newIndices, expected.newIndices);
    EXPECT_EQ(expected.layout.MergedJunction1(), expected.junction1);
    QOTRawCollint references;
    for (int old = 0; old <= 4; ++old) references.Append(BranchReferenceIndex(expected.layout, map, old));
    EXPECT_EQ(references, expected.references);
  }
}

TEST(MergeJunction, OnlySegmentsOnOneLineOrThatCrossAreCleaned) {
  const struct {
    const char* name;
    QOTMathPoint later;
    QOTMathPoint after;
    JunctionShape expected;
  } cases[] = {
      {"in line", {5, 0, 0}, {9, 0, 0}, {JunctionShape::kStraight}},
      {"jog", {5, 1, 0}, {9, 1, 0}, {}},
      {"doubling back", {0, 0, 0}, {-4, 0, 0}, {}},
      {"corner", {5, 3, 0}, {5, 13, 0}, {JunctionShape::kCorner, {5, 0, 0}}},
      {"near miss", {5, 3, 0.00005}, {5, 13, 0.00005}, {JunctionShape::kCorner, {5, 0, 0.00005}}},
      {"miss", {5, 3, 0.0002}, {5, 13, 0.0002}, {}},
      {"no direction", {5, 3, 0}, {5, 3, 0}, {}},
  };
  for (const auto& [name, later, after, expected] : cases) {
    const JunctionShape shape = rvx::ShapeOfJunction({{{-10, 0, 0}, {0, 0, 0}, later, after}});
    EXPECT_EQ(shape.kind, expected.kind) << name;
    EXPECT_TRUE(IsAt(shape.corner, expected.corner)) << name;
  }
}

}  // namespace
}  // namespace test
