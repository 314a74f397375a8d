#pragma once

#include <optional>
#include <vector>

#include <cable/QOTIKRDCableSimulation.h>

#include "host/geometry/Curve.h"

namespace host {

/// A uniform tube, as a definition gives it. In SI units.
struct Cable {
  std::vector<double> spanLengths;
  double outerRadius = 0.0;
  double innerRadius = 0.0;
  double stretchingModulus = 0.0;
  double bendingModulus = 0.0;
  double density = 0.0;
  double expansion = 0.0;
  double temperature = 0.0;
};

/// What an object of the late type kCableStateType holds.
struct CableState final : Class<CableState, Object> {
  /// Null for any other object.
  static CableState* Of(QOTBaseUnknown* object);

  std::optional<Cable> cable;
  std::vector<Curve::Station> nodes;  ///< In millimetres.
};

}  // namespace host
