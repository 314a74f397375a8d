#pragma once

#include "host/authoring/Routes.h"

namespace benchmarks {

/// A pipe that climbs a staircase in the XY plane, with a bend at every inner point.
inline host::RouteSpec Staircase(int pointCount, const QOTMathPoint& start = {}) {
  host::RouteSpec spec{.bendRadius = 150};
  for (int i = 0; i < pointCount; ++i) {
    const int across = (i + 1) / 2;
    const int up = i / 2;
    spec.points.push_back(start + QOTMathVector{1000.0 * across, 1000.0 * up, 0});
  }
  return spec;
}

}  // namespace benchmarks
