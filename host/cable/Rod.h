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

/// A shape from which to look for the rod's rest: it meets the supports and goes around the obstacles. Empty when
/// nothing holds the rod or there is no way around.
std::vector<QOTMathPoint> StartingShapeOf(const Rod& rod);

/// The nodes of the rod in a stable rest, each element within `tolerance` of its due length. Nothing when no such rest
/// is found, and when the rod would be stretched or squeezed beyond what is elastic.
std::optional<std::vector<Curve::Station>> RestShapeOf(const Rod& rod, double tolerance);

}  // namespace host
