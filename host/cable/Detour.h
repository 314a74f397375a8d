#pragma once

#include <vector>

#include "host/geometry/Body.h"

namespace host {

/// From the nearest point of the box to `point`; zero for a point inside.
QOTMathVector OffsetFrom(const Box& box, const QOTMathPoint& point);

/// A short polyline from one point to the other that stays `distance` away from every box. It is the two points alone
/// when nothing is in the way, and empty when there is no way.
std::vector<QOTMathPoint> PathAround(const std::vector<Box>& boxes, const QOTMathPoint& from, const QOTMathPoint& to,
                                     double distance);

}  // namespace host
