/*
 * Times the insulating of a tee with three ports, from an empty model to the finished round shape.
 */
#include <benchmark/benchmark.h>

#include <routing/QOTIRvxInsulated.h>

#include "host/authoring/Insulation.h"

namespace benchmarks {
namespace {

void InsulateTee(benchmark::State& state) {
  host::PartSpec tee{.body = {{{-200, -50, -50}, {200, 200, 50}}}};
  // Puts the ports on the faces of the body at x = -200, x = 200 and y = 200, each facing outward.
  for (const QOTMathVector& direction : {-QOTMathI, QOTMathI, QOTMathJ}) {
    tee.ports.push_back(
        {QOTMathPoint{} + 200 * direction, direction, QOTMathK, {{"V_NominalSize", host::Value::Text("100")}}});
  }
  for (auto _ : state) {
    const host::Model model;
    const QOTIRvxInsulated_var part = host::PlacePart(model.Root(), tee);
    // The thickness is in metres, so this is 25 mm, while the body is in millimetres.
    const HRESULT result = part->CreateInsulationShape(host::AddInsulation(part), QOTIRvxInsulatedPart::kRoundShape,
                                                       QOTIRvxInsulatedPart::kSweptBend, "Foam", 0.025, nullptr,
                                                       nullptr, nullptr, nullptr);
    if (FAILED(result)) state.SkipWithError("No shape was built.");
  }
}
BENCHMARK(InsulateTee)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace benchmarks
