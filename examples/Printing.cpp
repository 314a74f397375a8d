/*
 * Turns routes, points and failed calls into text for the console. PrintRoute writes the name and
 * points, then hands each insulation to PrintLayer; failures that reach Check become exceptions,
 * which end in the handler of `main`.
 */
#include <cstdio>
#include <stdexcept>

#include <routing/QOTIOrzInsulation.h>
#include <routing/QOTIRvxInsulationRoute.h>
#include <runtime/QOTError.h>
#include <runtime/QOTIAlias.h>

#include "examples/Plant.h"
#include "host/authoring/Measure.h"

namespace plant {
namespace {

void PrintLayer(const QOTIRvxInsulationRoute_var& layer) {
  QOTUnicodeString type;
  int start = 0;
  int end = 0;
  Check(layer->GetInsulationType(type), "read the insulation's type");
  Check(layer->GetSpan(start, end), "read the insulation's span");
  std::printf("    %s on points %d to %d: %.0f mm across, %.0f mm long\n", type.ConvertToChar(), start, end,
              host::SweepOf(layer)->Section().width, host::CentreLineOf(layer)->Length());
}

}  // namespace

// Passes every success code, not just S_OK. The reason comes from the last error, so nothing may
// replace that error between the failing call and this one; with no error recorded, only the task
// is named.
void Check(HRESULT result, const char* task) {
  if (SUCCEEDED(result)) return;
  const QOTHandle<QOTError> error = QOTError::QOTGetLastError();
  throw std::runtime_error(std::string("Could not ") + task + ". " + (error ? error->GetNLSMessage().Utf8() : ""));
}

// Rounds to whole units, halves away from zero: 2.5 prints as 3, and -0.4 as 0 without a sign.
std::string Text(const QOTMathVector& vector) {
  const auto number = [](double value) { return std::to_string(std::lround(value)); };
  return "(" + number(vector.x) + ", " + number(vector.y) + ", " + number(vector.z) + ")";
}

// Subtracting the origin gives a vector with the same coordinates, so both kinds share one format.
std::string Text(const QOTMathPoint& point) { return Text(point - QOTMathPoint{}); }

void PrintRoute(QOTBaseUnknown* route) {
  std::printf("  %s:", QOTIAlias_var(route)->GetAlias().ConvertToChar());
  for (const QOTMathPoint& point : host::GlobalPoints(route)) std::printf(" %s", Text(point).c_str());
  std::printf("\n");

  QOTCountedList layers;
  QOTIOrzInsulatedPart_var(route)->ListInsulations(layers);
  for (QOTBaseUnknown* layer : layers) PrintLayer(layer);
}

}  // namespace plant
