/*
 * Wraps the calls that read a route and its geometry, so that a null route or a failed call gives
 * 0, null or nothing and callers need no result codes. GetGeometricRoute is the exception, and
 * reports a code.
 */
#include "support/Routes.h"

#include "support/Domain.h"
#include "support/Guarded.h"

namespace rvx {

int PointCountOf(QOTIRvxRoute* route) {
  int count = 0;
  return route && SUCCEEDED(route->GetNbPoints(&count)) ? count : 0;
}

QOTISpecObject_var PointAt(QOTIRvxRoute* route, int index) {
  QOTBaseUnknown_var point;
  return route && SUCCEEDED(route->GetPoint(&index, point.Put())) ? point : nullptr;
}

QOTISpecObject_var PointAt(QOTIWqmGeomRoute* geometry, int index) {
  QOTBaseUnknown_var point;
  return geometry && SUCCEEDED(geometry->GetPoint(index, point.Put())) ? point : nullptr;
}

std::optional<QOTListValQOTISpecObject_var> PointsOf(QOTIRvxRoute* route) {
  QOTListValQOTISpecObject_var points;
  // Nothing stands for a failed reading, which a caller can so tell from a route that lists no
  // points.
  if (!route || FAILED(route->ListPoints(points))) return std::nullopt;
  return points;
}

QOTISpecObject_var GeomRouteOf(QOTIRvxRoute* route) {
  QOTISpecObject_var geometry;
  return route && SUCCEEDED(route->GetGeomRoute(geometry)) ? geometry : nullptr;
}

// Callers must go by the result: a null route is refused before `geometry` is touched, and a
// platform error can also leave its former value in place.
HRESULT GetGeometricRoute(QOTBaseUnknown* route, QOTIWqmGeomRoute_var& geometry) {
  if (!route) return E_INVALIDARG;
  return Guarded([&] {
    geometry = GeomRouteOf(DisciplineInterface<QOTIRvxRoute>(route));
    return geometry ? S_OK : E_FAIL;
  });
}

QOTISpecObject_var RouteCurveOf(QOTIWqmGeomRoute* geometry) {
  QOTISpecObject_var curve;
  return geometry && SUCCEEDED(geometry->GetRouteCurve(curve, /*withBends=*/true)) ? curve : nullptr;
}

}  // namespace rvx
