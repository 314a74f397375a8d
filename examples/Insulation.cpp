#include "host/authoring/Insulation.h"

#include <cstdio>

#include <routing/QOTIRvxInsulated.h>
#include <routing/QOTIRvxInsulationRoute.h>

#include "examples/Scene.h"
#include "host/authoring/Measure.h"
#include "host/authoring/Routes.h"

namespace plant {
namespace {

void PrintLayer(const QOTIRvxInsulationRoute_var& layer) {
  QOTUnicodeString type;
  int start = 0;
  int end = 0;
  Check(layer->GetInsulationType(type), "read the insulation's type");
  Check(layer->GetSpan(start, end), "read the insulation's span");
  std::printf("  %s on points %d to %d: %.0f mm across, %.1f mm long\n", type.ConvertToChar(), start, end,
              host::SweepOf(layer)->Section().width, host::CentreLineOf(layer)->Length());
}

}  // namespace

void InsulateAPipe(QOTBaseUnknown* site) {
  std::puts("A steam pipe in two layers of insulation");
  const host::OccurrenceHandle pipe = host::AddRoute(
      site, {.name = "Steam", .points = {{0, 3000, 0}, {2000, 3000, 0}, {2000, 4500, 0}}, .bendRadius = 300});
  const host::OccurrenceHandle wool = host::Insulate(pipe, {.start = 1, .end = 3, .thickness = 50});
  const host::OccurrenceHandle jacket =
      host::Insulate(pipe, {.start = 1, .end = 3, .thickness = 10, .setBack1 = 200, .setBack2 = 200, .type = "Jacket"});
  PrintLayer(wool);
  PrintLayer(jacket);

  std::puts("  with 80 mm of wool in place of 50:");
  Check(QOTIRvxInsulated_var(pipe)->SetInsulationAttributes(wool, "Mineral wool", 0.08), "thicken the wool");
  PrintLayer(wool);
  PrintLayer(jacket);
}

}  // namespace plant
