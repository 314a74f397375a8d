#pragma once

#include <optional>
#include <vector>

#include "host/geometry/Curve.h"

namespace host {

/// A point that a curve must pass, along a direction when one is given.
struct Waypoint {
  QOTMathPoint position;
  std::optional<QOTMathVector> tangent;
};

/// The quintic spline through the waypoints, over their chord lengths: of all curves through them, the one with the
/// least third derivative. Null for fewer than two waypoints, for consecutive ones that coincide, and for two without
/// any tangent.
Ref<Curve> QuinticThrough(const std::vector<Waypoint>& waypoints);

}  // namespace host
