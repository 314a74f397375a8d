#pragma once

#include <vector>

#include "host/features/Points.h"
#include "host/product/Product.h"

namespace host {

/// A point on the curve of a route, or on an import of that curve.
struct RidingPoint {
  enum Kind { kBranch, kRigidBranch, kInsulationEnd };

  PointOnCurve* point;
  Occurrence* holder;  ///< The product in whose part the point lies.
  Kind kind;
};

std::vector<RidingPoint> PointsRidingOn(Occurrence& route);

/// Makes the point count from the route's point at the index, and leaves it where it last stood. Without an index, that
/// is the route point that it has passed last.
HRESULT CountFrom(Occurrence& route, const RidingPoint& riding, std::optional<int> index = std::nullopt);

}  // namespace host
