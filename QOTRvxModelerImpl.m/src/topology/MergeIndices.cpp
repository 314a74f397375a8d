/*
 * Numbers the absorbed route's points as they stand in the merged route, then uses that map to
 * find the point from which a transferred branch point counts.
 */
#include "topology/MergeIndices.h"

#include <set>

namespace rvx {

int MergeIndexMap::NewIndexOf(int oldIndex) const {
  const int entry = oldIndices.Locate(oldIndex);
  return entry > 0 ? newIndices[entry] : 0;
}

MergeIndexMap BuildMergeIndexMap(const MergeLayout& layout) {
  const std::set<int> skipped(layout.skippedPointIndices.begin(), layout.skippedPointIndices.end());
  // With count1 4, count2 3, both junctions at the ends and the junction dropped, old points 3, 2,
  // 1 become 4, 5, 6.
  const int firstAppended = layout.junctionDropped ? layout.count1 : layout.count1 + 1;
  int newIndex = layout.junctionAtStart1 ? 1 : firstAppended;

  MergeIndexMap map;
  for (int step = 0; step < layout.count2; ++step) {
    const int oldIndex = layout.SameDirection() ? 1 + step : layout.count2 - step;
    if (step > 0 && skipped.contains(oldIndex)) continue;
    map.oldIndices.Append(oldIndex);
    map.newIndices.Append(newIndex++);
  }
  return map;
}

int BranchReferenceIndex(const MergeLayout& layout, const MergeIndexMap& map, int oldReference) {
  const bool same = layout.SameDirection();
  // When the order is reversed, the old successor becomes the predecessor, so the search starts
  // one higher and climbs past points without an entry.
  for (int old = same ? oldReference : oldReference + 1; oldReference > 0 && old >= 1 && old <= layout.count2;
       old += same ? -1 : 1) {
    if (const int index = map.NewIndexOf(old)) return index;
  }
  if (!layout.junctionAtStart1) return layout.count1 + 1;
  return same ? 1 : layout.KeptCount2() - 1;
}

}  // namespace rvx
