#pragma once

#include <vector>

#include <cable/QOTIKRDCableSimulation.h>

#include "host/geometry/Body.h"

namespace host {

/// What the provider of a curve hands to the solver, in millimetres.
struct ObstacleDefinition final : Class<ObstacleDefinition, Object, QOTIKRDObstacleDefinition> {
  std::vector<Box> boxes;
  double clearance = 0.0;
  /// Of the cable between consecutive passing points, as their positions along it give them; empty until the provider
  /// is asked for refined counts.
  std::vector<double> spanLengths;
};

}  // namespace host
