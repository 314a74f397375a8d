/*
 * Reads the nodes of a route along one of two paths: through its control points when the
 * flexible-migration status is on and the route has the flexible helper, through its route points
 * otherwise. Counting nodes and fetching a node's feature make the same choice, so an index within
 * the count is looked up in the list it was counted from. A position is then read from the
 * feature, and a missing link on the way gives null or no value.
 */
#include "insulation/RouteNodes.h"

#include <routing/QOTIOrzObject.h>

#include "support/Features.h"
#include "support/Routes.h"

namespace rvx {

bool IsSeenThroughControlPoints(QOTBaseUnknown* route) {
  const auto occurrence = MigratedView<QOTIFluRouteOcc>(route);
  return occurrence && occurrence->IsFlexible();
}

QOTIFluFlexibleRoute_var FlexibleRouteOf(QOTBaseUnknown* route) {
  const QOTIFluFlexibleRouteOcc_var occurrence(route);
  QOTIFluFlexibleRoute_var flexible;
  return occurrence && SUCCEEDED(occurrence->GetFlexibleRoute(flexible)) ? flexible : nullptr;
}

// The helper is asked for directly and not through MigratedView, so the list can be filled while
// the status is off. A caller that depends on the status must test it first, as NodeFeatureAt
// does.
QOTListValQOTBaseUnknown_var ControlPointsOf(QOTBaseUnknown* route) {
  const QOTIFluFlexibleRouteOccHelper_var helper(route);
  QOTOmxBaseVector<QOTIEbmControlPoint_var> listed;
  QOTListValQOTBaseUnknown_var controlPoints;
  if (!helper || FAILED(helper->ListControlPoints(listed))) return controlPoints;
  for (const QOTIEbmControlPoint_var& controlPoint : listed) controlPoints.Append(controlPoint);
  return controlPoints;
}

QOTISpecObject_var PointFeatureOf(QOTBaseUnknown* controlPoint) {
  const QOTIEbmControlPoint_var point(controlPoint);
  QOTBaseUnknown_var feature;
  return point && SUCCEEDED(point->GetPointFeature(feature)) ? feature : nullptr;
}

int NodeCountOf(QOTBaseUnknown* route) {
  const auto helper = MigratedView<QOTIFluFlexibleRouteOccHelper>(route);
  return helper ? helper->GetNbControlPoints() : PointCountOf(QOTIRvxRoute_var(route));
}

QOTISpecObject_var NodeFeatureAt(QOTBaseUnknown* route, int index) {
  if (!MigratedView<QOTIFluFlexibleRouteOccHelper>(route)) return PointAt(QOTIRvxRoute_var(route), index);
  const QOTListValQOTBaseUnknown_var controlPoints = ControlPointsOf(route);
  // A failed listing gives an empty list, so the index is tested before the entry is read.
  return controlPoints.HasIndex(index) ? PointFeatureOf(controlPoints[index]) : nullptr;
}

std::optional<QOTMathPoint> NodePositionAt(QOTBaseUnknown* route, int index) {
  return PositionOf(NodeFeatureAt(route, index));
}

// All or nothing: one point without a position drops the whole result, so a place in the list is
// also the index of its point. It reads the route points even where the nodes are control points.
std::optional<QOTListValQOTMathPoint> PointPositionsOf(QOTBaseUnknown* route) {
  const auto points = PointsOf(QOTIRvxRoute_var(route));
  if (!points) return std::nullopt;
  QOTListValQOTMathPoint positions;
  for (const QOTISpecObject_var& point : *points) {
    const std::optional<QOTMathPoint> position = PositionOf(point);
    if (!position) return std::nullopt;
    positions.Append(*position);
  }
  return positions;
}

}  // namespace rvx
