#pragma once

#include <optional>

#include <features/QOTIPVQPoint.h>
#include <math/QOTMathVector.h>
#include <routing/QOTIWqmRoutePoints.h>

// The inputs of a point that may be null, and where it lies; null or nothing when that is not set or cannot be read.
namespace rvx {

QOTISpecObject_var CurveOf(const QOTIPVQPointOnCurve_var& point);
QOTISpecObject_var ReferencePointOf(const QOTIPVQPointOnCurve_var& point);
/// The point that a directional point counts from.
QOTISpecObject_var BasePointOf(const QOTIWqmGeomDirectionalPoint_var& point);

/// In global coordinates, a point on the curve of `route` that counts from a point of it. One that counts from an
/// import lies in the part of the product that imported it; any other, in the route's own part.
std::optional<QOTMathPoint> GlobalPositionOf(const QOTIPVQPointOnCurve_var& branchPoint, QOTBaseUnknown* route);

}  // namespace rvx
