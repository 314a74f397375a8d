#pragma once

#include <array>
#include <optional>
#include <vector>

#include "host/geometry/Curve.h"

namespace host {

/// An elastic rod that bends and stretches and is free to twist, in newtons and millimetres. Element i joins the
/// nodes i and i + 1.
struct Rod {
  struct Support {
    int node = 0;
    QOTMathPoint position;
    std::optional<QOTMathVector> tangent;        ///< A unit vector, where the rod is clamped.
    std::array<bool, 3> held{true, true, true};  ///< Along X, Y and Z.
  };

  std::vector<double> lengths;    ///< Of the elements, unloaded.
  std::vector<Support> supports;  ///< In the order of their nodes.
  double bendingStiffness = 0.0;
  double axialStiffness = 0.0;
  QOTMathVector weight;  ///< Per length.
  std::vector<Box> obstacles;
  double clearance = 0.0;  ///< Between the centre line and every obstacle.
};

/// How a solve goes from the shape that it starts from to the rest under the full load.
struct Solution {
  double tolerance = 1e-8;  ///< Of each element's length, relative.
  /// The load grows in `steps` equal steps, after each of which the rod is brought to a balance. Within a step it
  /// grows in `substeps`, and the rod follows each by one Newton step.
  int steps = 1;
  int substeps = 1;
  double relaxation = 1.0;    ///< The share of a Newton step that is taken, at most.
  double contactScale = 1.0;  ///< Of the stiffness with which the obstacles push back, at first.
  /// The Newton steps that each increment of load allows, for all of them together.
  int iterations = 1000;
};

/// A shape from which to look for the rod's rest: it meets the supports and goes around the obstacles. Empty when
/// nothing holds the rod or there is no way around.
std::vector<QOTMathPoint> StartingShapeOf(const Rod& rod);

/// The nodes of the rod in a stable rest, each element within the tolerance of its due length. Nothing when no such
/// rest is found, and when the rod would be stretched or squeezed beyond what is elastic.
std::optional<std::vector<Curve::Station>> RestShapeOf(const Rod& rod, const Solution& solution);
inline std::optional<std::vector<Curve::Station>> RestShapeOf(const Rod& rod, double tolerance) {
  return RestShapeOf(rod, Solution{.tolerance = tolerance});
}

}  // namespace host
