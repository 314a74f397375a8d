/*
 * Hangs a hose from the end of the plant's downstream route to a fixed point, has the cable solver
 * shape it, and prints the length, a point of the curve and the warnings of the build.
 */
#include "host/authoring/Hoses.h"

#include <cstdio>

#include "examples/Plant.h"
#include "host/authoring/Measure.h"
#include "host/authoring/Parts.h"
#include "host/cable/SimulationDomain.h"
#include "host/runtime/Variables.h"

namespace plant {

void HangAHose(Plant& plant) {
  std::puts("\nA rubber hose of 3 m hangs from the drop to a washing station. The cable solver prints its input.");
  // A named local, so that it lasts until the warnings are read at the end of the function.
  const host::ScopedVariable warnings("LA_HDV_AppWarningReveal");
  host::MaterialLibrary library;
  host::Material& rubber = library.Add("Rubber");
  // These figures are in SI units, with the density in kilograms per cubic metre, whereas the hose
  // is laid out in millimetres.
  host::AddSimulationDomain(rubber,
                            {.youngsModulus = 5e7, .poissonsRatio = 0.48, .density = 1150, .expansion = 1.6e-4});

  const QOTMathPoint outlet = host::GlobalPoints(plant.downstream).back();
  const host::OccurrenceHandle hose =
      host::AddHose(plant.model.Root(), {.points = {{outlet, -QOTMathK}, {{8000, -4000, 1500}, QOTMathK}},
                                         .length = 3000,
                                         .minBendRadius = 100,
                                         .settings = {.algorithm = QOTRvxFlexCurveServices::kCableSolver}});
  // The material has to be in place before the update, so that the hose is built with the rubber's
  // stiffness and weight.
  host::ApplyMaterial(hose, rubber);
  host::Update(hose);

  const host::Ref<host::Curve> curve = host::CentreLineOf(hose);
  std::printf("\n  %.0f mm long, lowest at %s\n", curve->Length(), Text(curve->PointAt(curve->Length() / 2)).c_str());
  for (const std::string& warning : host::BuildWarningsOf(hose)) std::printf("  %s\n", warning.c_str());
}

}  // namespace plant
