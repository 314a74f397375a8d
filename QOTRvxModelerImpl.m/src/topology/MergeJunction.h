#pragma once

#include <array>
#include <vector>

#include <math/QOTMathVector.h>

namespace rvx {

/// What can take the place of the two points at which two routes meet.
struct JunctionShape {
  enum Kind { kAsItIs, kStraight, kCorner };

  Kind kind = kAsItIs;
  QOTMathPoint corner;
};

/// The points are the two junction points between their outer neighbours, in the order of the route.
JunctionShape ShapeOfJunction(const std::array<QOTMathPoint, 4>& points);

/// What a vector on the last segment of a polyline becomes when it is carried to the first without twist.
QOTMathVector CarryToStart(QOTMathVector vector, const std::vector<QOTMathPoint>& polyline);

}  // namespace rvx
