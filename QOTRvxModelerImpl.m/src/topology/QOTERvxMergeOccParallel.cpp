// Carries over what the absorbed route is parallel to, and what is parallel to it.
#include <algorithm>

#include "support/Imports.h"
#include "support/ListIndex.h"
#include "support/ParallelRoutes.h"
#include "support/Routes.h"
#include "topology/QOTERvxMergeOcc.h"

namespace rvx {

/// In ascending order. A point that follows no master any more has nothing to carry over but its place.
std::vector<QOTERvxMergeOcc::ParallelPoint> QOTERvxMergeOcc::CollectParallelPoints(const Side& side) {
  // A list of points that cannot be read counts as empty, so the result is then empty too.
  const QOTListValQOTISpecObject_var points = PointsOf(side.route).value_or(QOTListValQOTISpecObject_var());
  std::vector<ParallelPoint> found;
  for (int index = 1; index <= points.Size(); ++index) {
    const QOTIWqmParallelPoint_var point(points[index]);
    if (point && SourceOf(FirstReferenceOf(point), side.occurrence)) found.push_back({index, point});
  }
  if (found.empty()) return found;

  // The order of all points is indexed only once a parallel point is known to exist, and then
  // serves each of them.
  const ListIndex order(points);
  for (auto& [index, point, inOrder] : found) inOrder = IsChainedInOrder(point, index, order);
  return found;
}

// Needs `points` in ascending order for the binary search; the entries of the map may run either
// way. With parallel points 2 and 4 and old indices 4, 3, 2, entry 3 lands on point 4, does not
// match and is skipped.
HRESULT QOTERvxMergeOcc::RelinkParallelPoints(const Job& job, const std::vector<ParallelPoint>& points) {
  HRESULT result = S_OK;
  QOTIWqmParallelPoint_var createdLast;
  for (int entry = 1; entry <= job.map.oldIndices.Size(); ++entry) {
    const auto old = std::ranges::lower_bound(points, job.map.oldIndices[entry], {}, &ParallelPoint::index);
    QOTIWqmParallelPoint_var created;
    if (old != points.end() && old->index == job.map.oldIndices[entry] &&
        FAILED(job.survivor.route->UpdateParallelPoint(old->point, createdLast, &job.map.newIndices[entry], created,
                                                       old->inOrder == job.layout.SameDirection()))) {
      // A failure is remembered, but the remaining points are still relinked.
      result = E_FAIL;
    }
    // Becomes null after an entry without a parallel point, so a chain is not continued across a
    // gap.
    createdLast = created;
  }
  return result;
}

HRESULT QOTERvxMergeOcc::TransferParallelRoutes(const Job& job) {
  ParallelRoutes routes;
  if (FAILED(routes.ListOn(*job.absorbed.route))) return E_FAIL;
  return routes.IsEmpty() ? S_OK : routes.RebuildOn(*job.survivor.route, job.map.oldIndices, job.map.newIndices);
}

}  // namespace rvx
