#pragma once

#include <string>

#include "host/authoring/Model.h"

namespace host {

/// An empty insulation occurrence beside a route or a part, of the same discipline and at its father's origin.
OccurrenceHandle AddInsulation(QOTBaseUnknown* carrier, const std::string& name = "Insulation");

struct SpanSpec {
  int start = 1;
  int end = 2;
  double thickness = 20.0;
  double setBack1 = 0.0;  ///< From the start node into the span.
  double setBack2 = 0.0;  ///< From the end node into the span.
  std::string type = "Mineral wool";
};

/// Lays a new insulation on a span of a route, through the module. CentreLineOf and SweepOf measure it.
OccurrenceHandle Insulate(QOTBaseUnknown* route, const SpanSpec& spec);

}  // namespace host
