#pragma once

#include <features/QOTIPVQPoint.h>
#include <routing/QOTIWqmRoutePoints.h>

// The inputs of a point that may be null; each is null when it is not set or cannot be read.
namespace rvx {

QOTISpecObject_var CurveOf(const QOTIPVQPointOnCurve_var& point);
QOTISpecObject_var ReferencePointOf(const QOTIPVQPointOnCurve_var& point);
/// The point that a directional point counts from.
QOTISpecObject_var BasePointOf(const QOTIWqmGeomDirectionalPoint_var& point);

}  // namespace rvx
