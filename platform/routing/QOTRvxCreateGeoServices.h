#pragma once

#include <features/QOTISpecObject.h>
#include <knowledge/QOTILmvParm.h>

/// A POF point is a point by coordinates that stands off a place by half the size of its route's section, so that the
/// outside of the route touches that place.
class QOTRvxCreateGeoServices {
 public:
  static bool IsPOFPoint(const QOTISpecObject_var& point);
  /// Makes `point`, a point by coordinates in the part of `father`, stand off the same coordinates as the POF point
  /// `model`, by half of `size`.
  static HRESULT UpdateAsPOFPoint(const QOTISpecObject_var& father, const QOTISpecObject_var& model,
                                  const QOTISpecObject_var& point, const QOTILmvParm_var& size);
};
