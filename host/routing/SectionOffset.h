#pragma once

#include "host/features/Points.h"

namespace host {

/// Makes the point a POF point: it stands off `place` along the unit vector `direction`, by half of `size`.
void StandOff(CoordinatePoint& point, const QOTMathPoint& place, const QOTMathVector& direction, Parameter& size);

}  // namespace host
