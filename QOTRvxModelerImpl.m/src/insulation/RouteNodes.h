#pragma once

#include <optional>

#include <math/QOTMathVector.h>
#include <routing/QOTIFluFlexibleRoute.h>

// The nodes of a route are its points. Only under the flexible-migration status are those of a flexible route its
// control points. Each reader takes any view of a route occurrence.
namespace rvx {

bool IsSeenThroughControlPoints(QOTBaseUnknown* route);

/// The flexible view I of a route; null while the flexible-migration status is off.
template <class I>
QOTHandle<I> MigratedView(QOTBaseUnknown* route) {
  return QOTOrzNewFlexMigration::GetVariableStatus() ? route : nullptr;
}

QOTIFluFlexibleRoute_var FlexibleRouteOf(QOTBaseUnknown* route);
/// Empty when they cannot be listed.
QOTListValQOTBaseUnknown_var ControlPointsOf(QOTBaseUnknown* route);
QOTISpecObject_var PointFeatureOf(QOTBaseUnknown* controlPoint);

/// 0 when the nodes cannot be counted.
int NodeCountOf(QOTBaseUnknown* route);
/// The point feature of a node; null when there is none.
QOTISpecObject_var NodeFeatureAt(QOTBaseUnknown* route, int index);
/// In the coordinates of the route's part.
std::optional<QOTMathPoint> NodePositionAt(QOTBaseUnknown* route, int index);
/// The same of all the route's points.
std::optional<QOTListValQOTMathPoint> PointPositionsOf(QOTBaseUnknown* route);

}  // namespace rvx
