#pragma once

#include <optional>
#include <vector>

#include "host/geometry/Quintic.h"

namespace host {

/// The stretch of a flexible curve between two waypoints, as a family of shapes. At a fullness of 1 it is the plain
/// cubic. Below that it turns more sharply at its tangents and gets shorter; above, it bellies out, the way that its
/// tangents lean or else downward.
struct SlackSpan {
  static constexpr double kPlain = 1.0;

  Waypoint from;
  Waypoint to;

  std::vector<Curve::Station> StationsAt(double fullness) const;
  double LengthAt(double fullness) const;
};

/// An inner waypoint without a tangent gets the one that halves its corner. None when consecutive waypoints coincide.
std::vector<SlackSpan> SpansThrough(std::vector<Waypoint> waypoints);

/// The one fullness at which the spans are together that long; nothing when there is none.
std::optional<double> FullnessFor(const std::vector<SlackSpan>& spans, double length);

}  // namespace host
