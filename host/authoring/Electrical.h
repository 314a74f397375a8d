#pragma once

#include <string>
#include <vector>

#include <routing/QOTIWqmSection.h>

#include "host/authoring/Model.h"

namespace host {

struct HarnessSpec {
  struct Segment {
    std::string content;
    std::vector<QOTMathPoint> points;  ///< Those after its start. The last is a branch point when a segment follows.
  };

  std::string subtype = "Cableway";
  QOTMathPoint start;
  std::vector<Segment> segments;
  double bendRadius = 0.0;
  QOTWqmProfile profile;
  QOTMathTransformation placement;
};

struct Harness {
  OccurrenceHandle product;
  QOTISpecObject_var branch;
  QOTListValQOTISpecObject_var segments;
};

/// An electrical product with one branch.
Harness AddHarness(QOTBaseUnknown* father, const HarnessSpec& spec);

}  // namespace host
