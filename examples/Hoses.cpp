#include "host/authoring/Hoses.h"

#include <cstdio>

#include "examples/Scene.h"
#include "host/authoring/Measure.h"
#include "host/authoring/Parts.h"
#include "host/cable/SimulationDomain.h"
#include "host/runtime/Variables.h"

namespace plant {

void HangAHose(QOTBaseUnknown* site) {
  std::printf("A rubber hose of 3 m, hung by the cable solver between two nozzles that face each other");
  const host::ScopedVariable warnings("LA_HDV_AppWarningReveal");
  host::MaterialLibrary library;
  host::Material& rubber = library.Add("Rubber");
  host::AddSimulationDomain(rubber,
                            {.youngsModulus = 5e7, .poissonsRatio = 0.48, .density = 1150, .expansion = 1.6e-4});

  const host::OccurrenceHandle hose =
      host::AddHose(site, {.points = {{{0, 0, 2000}, QOTMathI}, {{2400, 0, 2000}, QOTMathI}},
                           .length = 3000,
                           .minBendRadius = 100,
                           .settings = {.algorithm = QOTRvxFlexCurveServices::kCableSolver}});
  host::ApplyMaterial(hose, rubber);
  host::Update(hose);

  const host::Ref<host::Curve> curve = host::CentreLineOf(hose);
  std::printf("\n  %.0f mm long, lowest at %s\n", curve->Length(), Text(curve->PointAt(curve->Length() / 2)).c_str());
  for (const std::string& warning : host::BuildWarningsOf(hose)) std::printf("  %s\n", warning.c_str());
}

}  // namespace plant
