#pragma once

#include "host/authoring/Routes.h"

namespace host {

/// The features of another product that a route point is built on.
struct PointSupports {
  QOTBaseUnknown* product = nullptr;
  QOTISpecObject_var first;
  QOTISpecObject_var second;
};

enum class PointConstruction {
  kImported,     ///< The point `first` itself.
  kDirectional,  ///< 100 mm from the point `first`, along the line `second`.
  kBetween,      ///< Halfway between two points.
  kOnPlane,      ///< On the plane `first`, 100 mm along the line `second` from the plane's origin.
  kOnSurface,    ///< The foot of the point `second` on the plane `first`.
  kCentre,       ///< Of the first bend of the curve `first`.
  kTangent,      ///< Where a bend of the curve `first` runs along the line `second`.
};

// Each of these puts a new point in the place of the route's point at the index, updates the route and gives the point.

/// The supports are imported.
QOTISpecObject_var BuildRoutePoint(QOTBaseUnknown* route, int index, PointConstruction construction,
                                   const PointSupports& supports);
/// A POF point, which stands off the place of the old point along the unit vector, by half the size of the section.
QOTISpecObject_var StandOffRoutePoint(QOTBaseUnknown* route, int index, const QOTMathVector& direction);

}  // namespace host
