#include "host/authoring/Insulation.h"

#include <cstdio>

#include <routing/QOTIRvxInsulated.h>

#include "examples/Plant.h"
#include "host/authoring/Measure.h"

namespace plant {

void InsulateTheMain(Plant& plant) {
  std::puts("\nIt is wrapped in 50 mm of wool, under a jacket that stops 200 mm short of each end.");
  const host::OccurrenceHandle wool = host::Insulate(plant.steam, {.start = 1, .end = 5, .thickness = 50});
  host::Insulate(plant.steam,
                 {.start = 1, .end = 5, .thickness = 10, .setBack1 = 200, .setBack2 = 200, .type = "Jacket"});
  PrintRoute(plant.steam);

  std::puts("\nThe wool is thickened to 80 mm, and the jacket grows with it.");
  Check(QOTIRvxInsulated_var(plant.steam)->SetInsulationAttributes(wool, "Mineral wool", 0.08), "thicken the wool");
  PrintRoute(plant.steam);
}

void InsulateTheValve(Plant& plant) {
  std::puts("\nThe valve gets a shell of its own, which is fitted to its body and its ports.");
  const QOTIRvxInsulated_var valve(plant.valve);
  const host::OccurrenceHandle shell = host::AddInsulation(valve);
  Check(valve->CheckNotAlreadyInsulated(0), "insulate the valve");
  Check(valve->CreateInsulationShape(shell, QOTIRvxInsulatedPart::kRoundShape, QOTIRvxInsulatedPart::kSweptBend,
                                     "Mineral wool", 0.08, nullptr, nullptr, nullptr, nullptr),
        "shape the shell");
  for (const QOTISpecObject_var& shape : host::ShownFeaturesOf(shell)) {
    const std::vector<host::Face> ends = host::GlobalSolid(shape)->EndFaces();
    std::printf("  %.0f mm across, from %s to %s\n", ends[0].outline.width, Text(ends[0].frame.origin).c_str(),
                Text(ends[1].frame.origin).c_str());
  }
}

}  // namespace plant
