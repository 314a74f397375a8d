// The parallel points of a route that is split.
#include <routing/QOTIOrzPorts.h>
#include <routing/QOTIWqmRoutePoints.h>

#include "support/Features.h"
#include "support/Insulations.h"
#include "support/ListIndex.h"
#include "support/ParallelRoutes.h"
#include "support/Routes.h"
#include "topology/QOTERvxSplitOccSteps.h"

namespace rvx {
namespace {

using Features = QOTListValQOTISpecObject_var;

/// Left to the route, a point that loses the one before it in its chain would be moved square to its master.
void EndChainAt(QOTIWqmParallelPoint* point) {
  if (const QOTIWqmParallelPoint_var next{NextPointOf(point)}) next->ResetPreviousPoint();
}

HRESULT ReplaceParallelSplitPoint(const RouteSplit::Half& source, const QOTIWqmParallelPoint_var& point, int index) {
  QOTMathPoint position;
  if (FAILED(point->GetCoordinates(position.x, position.y, position.z))) return E_FAIL;

  const QOTISpecObject_var plain = CreateCoordPoint(position, source.geometry);
  if (!plain) return E_FAIL;
  EndChainAt(point);
  if (FAILED(point->ReleaseDefinition())) return E_FAIL;
  return ReplaceInsulatedPoint(*source.route, plain, index);
}

struct MovedParallelPoints {
  struct Point {
    int index;
    QOTIWqmParallelPoint_var point;
    bool inOrder = true;
  };

  std::vector<Point> points;
  Features references;
  Features keptReferences;
};

MovedParallelPoints CollectMovedParallelPoints(const RouteSplit& split) {
  MovedParallelPoints moved;
  for (int index = 1; index <= split.pointCount; ++index) {
    const QOTIWqmParallelPoint_var point(PointAt(split.source.geometry, index));
    if (!point) continue;
    const bool moves = index >= split.firstCopyIndex;
    for (const QOTISpecObject_var& reference : {FirstReferenceOf(point), SecondReferenceOf(point)}) {
      if (reference) (moves ? moved.references : moved.keptReferences).Append(reference);
    }
    if (moves) moved.points.push_back({index, point});
  }
  if (moved.points.empty()) return moved;

  const Features points = PointsOf(split.source.route).value_or(Features());
  const ListIndex order(points);
  for (auto& [index, point, inOrder] : moved.points) inOrder = IsChainedInOrder(point, index, order);
  return moved;
}

void RecreateOn(QOTIRvxRoute& copy, const std::vector<MovedParallelPoints::Point>& points) {
  QOTIWqmParallelPoint_var previous;
  int previousIndex = 0;
  for (const auto& [index, point, inOrder] : points) {
    if (index != previousIndex + 1) previous = nullptr;
    QOTIWqmParallelPoint_var created;
    const HRESULT result = copy.UpdateParallelPoint(point, previous, &index, created, inOrder);
    previous = SUCCEEDED(result) ? created : nullptr;
    previousIndex = index;
  }
}

}  // namespace

void CutParallelPoints(const RouteSplit& split) {
  // The source's new end is the point before the copy's first: the split point only where the copy starts after it.
  const int end = split.firstCopyIndex - 1;
  if (const QOTIWqmParallelPoint_var point{PointAt(split.source.route, end)}) {
    ReplaceParallelSplitPoint(split.source, point, end);
  }
  const MovedParallelPoints moved = CollectMovedParallelPoints(split);
  if (moved.points.empty()) return;

  // No chain may cross the cut, or the removal of the moved points would drag along those that stay.
  if (const MovedParallelPoints::Point& first = moved.points.front(); first.inOrder) {
    first.point->ResetPreviousPoint();
  } else {
    EndChainAt(first.point);
  }
  RecreateOn(*split.copy.route, moved.points);

  // Not before: the new points find their masters through these links.
  const ListIndex kept(moved.keptReferences);
  for (const QOTISpecObject_var& reference : moved.references) {
    if (!kept.Contains(reference)) QOTRvxPortServices::BreakLink(reference);
  }
}

}  // namespace rvx
