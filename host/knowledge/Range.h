/*
 * Tests a number against two independent bounds, each reduced to a margin that is positive on the
 * inner side.
 */
#pragma once

#include <knowledge/QOTILmvParm.h>

#include "host/runtime/Class.h"

namespace host {

/// The values that a parameter may be given. It starts without bounds.
class Range final : public Class<Range, Object, QOTIParmManipulator> {
 public:
  bool Admits(double value) const {
    // With 0 included and 10 excluded, 0 passes on a zero margin, 10 fails on one, and 4 has
    // margins 4 and 6.
    return IsWithin(value - lower_, lowerBound_) && IsWithin(upper_ - value, upperBound_);
  }

  HRESULT SetRange(double lower, Bound lowerBound, double upper, Bound upperBound) override {
    lower_ = lower;
    lowerBound_ = lowerBound;
    upper_ = upper;
    upperBound_ = upperBound;
    return S_OK;
  }

 private:
  static bool IsWithin(double margin, Bound bound) {
    return bound == kUnbounded || margin > 0.0 || (bound == kIncluded && margin == 0.0);
  }

  double lower_ = 0.0;
  double upper_ = 0.0;
  Bound lowerBound_ = kUnbounded;
  Bound upperBound_ = kUnbounded;
};

}  // namespace host
