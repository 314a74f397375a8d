#pragma once

#include <optional>
#include <vector>

#include <math/QOTMathVector.h>

namespace rvx {

/// A point constrains the cable when its type is above 0.
enum PointType {
  kClosePoint = -1,  ///< Close behind a point of the type kRigidStart.
  kOrdinaryPoint = 1,
  kRigidStart = 2,      ///< The span after it has no slack.
  kStraightStart = 4,   ///< The same, and that span is long enough to give both its ends its direction.
  kHeldClosePoint = 6,  ///< What a close point is from kClosePointVersion on.
};

constexpr bool IsConstrained(int type) { return type >= kOrdinaryPoint; }

/// What the model says of a passing point, in millimetres.
struct PassingPoint {
  std::optional<QOTMathPoint> asPoint;   ///< Where the feature is a point itself.
  std::optional<QOTMathPoint> asVertex;  ///< The first vertex of its body.
  double localSlack = 0.0;
  bool hasBody = true;
  QOTMathVector tangent;                        ///< As the spline gives it, or zero.
  std::optional<QOTMathVector> alignedTangent;  ///< Of a point of the curve's own part that has a direction.
};

/// What the solver is told of it.
struct CablePoint {
  int type = kOrdinaryPoint;
  QOTMathPoint position;
  QOTMathVector tangent;
  QOTMathVector orientation;
};

/// For two points or more. A tangent that is shorter than `tolerance` is not made a unit vector.
std::vector<CablePoint> CablePointsOf(const std::vector<PassingPoint>& points, double tolerance, short version);

}  // namespace rvx
