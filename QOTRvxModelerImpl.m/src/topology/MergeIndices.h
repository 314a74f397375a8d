#pragma once

#include <runtime/QOTList.h>

namespace rvx {

/// How the points of the two routes of a merge come to stand in one. Route 1 survives, and route 2 is absorbed.
struct MergeLayout {
  int count1 = 0;  ///< Before the merge, like `count2`.
  int count2 = 0;
  bool junctionAtStart1 = false;
  bool junctionAtStart2 = false;

  // Known once the points are transferred.
  bool junctionDropped = false;       ///< Route 1's junction point stands for both.
  QOTRawCollint skippedPointIndices;  ///< The computed points of route 2, which are not copied.

  int Junction1() const { return junctionAtStart1 ? 1 : count1; }
  int Junction2() const { return junctionAtStart2 ? 1 : count2; }
  /// Whether the points of route 2 keep their order.
  bool SameDirection() const { return junctionAtStart1 != junctionAtStart2; }
  int KeptCount2() const { return count2 - skippedPointIndices.Size(); }
  /// Route 1's junction point in the merged route.
  int MergedJunction1() const { return junctionAtStart1 ? KeptCount2() + (junctionDropped ? 0 : 1) : count1; }
};

/// The indices of the absorbed route's points, and those that they have in the merged route, in ascending order.
struct MergeIndexMap {
  QOTRawCollint oldIndices;
  QOTRawCollint newIndices;

  /// 0 for a point that did not come along.
  int NewIndexOf(int oldIndex) const;
};

MergeIndexMap BuildMergeIndexMap(const MergeLayout& layout);

/// The point of the merged route from which to count a branch point that counted from `oldReference` of the absorbed
/// route: the nearest that precedes it in the new direction. `oldReference` is 0 when there was none.
int BranchReferenceIndex(const MergeLayout& layout, const MergeIndexMap& map, int oldReference);

}  // namespace rvx
