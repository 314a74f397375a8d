#pragma once

#include <vector>

#include <cable/QOTIFluKRDObstacles.h>
#include <cable/QOTIRvxKRDCableServices.h>

namespace rvx {

/// The obstacles of one build. They are defined when there is a definition.
struct Obstacles {
  QOTIFluKRDObstacles_var provider;
  QOTIKRDObstacleDefinition_var definition;
  bool hasPath = false;
};

/// Solves a simulation that has its state and its boundary conditions, with other parameters for as long as it fails.
struct CableSolve {
  bool Run();

  QOTIKRDCableSimulation_var simulation;
  QOTIKRDCableState_var state;  ///< A solve may replace it.
  QOTIKRDCableDefinition_var definition;
  QOTIRvxKRDCableServices_var services;
  Obstacles obstacles;
  std::vector<int> elementsPerSpan;
  short version = 0;
  bool lengthLetOut = false;  ///< A retry gave the cable more length than the curve asks for.
};

}  // namespace rvx
