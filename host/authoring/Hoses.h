#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/authoring/Model.h"
#include "host/cable/FlexCurve.h"

namespace host {

struct HosePoint {
  QOTMathPoint position;
  std::optional<QOTMathVector> direction;  ///< In which the hose runs there.
};

struct HoseSpec {
  std::string name = "Hose";
  std::vector<HosePoint> points;
  std::optional<double> length;  ///< Without one, the hose is built by its slack.
  double slack = 0.0;            ///< In per cent.
  double minBendRadius = 0.0;
  double diameter = 20.0;
  double wallThickness = 3.0;
  FlexSettings settings;
};

/// A route whose section is swept along a flexible curve. It is not updated yet.
OccurrenceHandle AddHose(QOTBaseUnknown* father, const HoseSpec& spec);

QOTISpecObject_var FlexCurveOf(QOTBaseUnknown* hose);
QOTISpecObject_var PassingPoint(QOTBaseUnknown* hose, int index);

/// Sets how the span after a passing point gets its length. `type` is one of the texts that QOTKib names.
void SetSpanRule(QOTBaseUnknown* hose, int index, const char* type, double value);
/// Makes the hose take the shape of a curve of its own part.
void SetCustomCurve(QOTBaseUnknown* hose, QOTBaseUnknown* curve);

/// What the last build recorded, each as "category/key/criticity".
std::vector<std::string> BuildWarningsOf(QOTBaseUnknown* hose);

}  // namespace host
