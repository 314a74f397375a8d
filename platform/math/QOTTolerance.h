#pragma once

/// A number b counts as equal to a when it differs from it by less than (|a| + floor) * ratio.
struct QOTTolerance {
  double floor;
  double ratio;
};

constexpr QOTTolerance QOTGetDefaultTolerance() { return {.floor = 1000.0, .ratio = 1e-9}; }
