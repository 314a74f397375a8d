#pragma once

#include <optional>

#include <routing/QOTIRvxRoute.h>
#include <routing/QOTIWqmGeomRoute.h>

// The readers take a route that may be null, and give null or nothing when it does not answer.
namespace rvx {

inline constexpr QOTIPLMNavOccurrence* kNoOccurrence = nullptr;
inline constexpr bool kMarkDirty = true;
inline constexpr bool kPointOnly = false;

/// 0 when the points cannot be counted.
int PointCountOf(QOTIRvxRoute* route);
QOTISpecObject_var PointAt(QOTIRvxRoute* route, int index);
QOTISpecObject_var PointAt(QOTIWqmGeomRoute* geometry, int index);
std::optional<QOTListValQOTISpecObject_var> PointsOf(QOTIRvxRoute* route);

QOTISpecObject_var GeomRouteOf(QOTIRvxRoute* route);
/// Asks the object's discipline, and so does not switch the object to design mode. A platform error gives E_FAIL.
HRESULT GetGeometricRoute(QOTBaseUnknown* route, QOTIWqmGeomRoute_var& geometry);
QOTISpecObject_var RouteCurveOf(QOTIWqmGeomRoute* geometry);

}  // namespace rvx
