/*
 * Times the resizing of stacked insulation layers on one route of 500 points, with 10 and with 100
 * layers.
 */
#include <benchmark/benchmark.h>

#include <routing/QOTIRvxInsulatedRoute.h>

#include "benchmarks/Layouts.h"
#include "host/authoring/Insulation.h"

namespace benchmarks {
namespace {

/// Pairs of layers, spread over the whole route.
void ResizeLayers(benchmark::State& state) {
  constexpr int kPointCount = 500;
  const host::Model model;
  const QOTIRvxInsulatedRoute_var route = host::AddRoute(model.Root(), Staircase(kPointCount));
  const int pairs = static_cast<int>(state.range()) / 2;
  // For 10 layers there are 5 pairs and the stride is 100. The first pair covers points 1 to 100
  // and 2 to 99, and the last one starts at 401.
  const int stride = kPointCount / pairs;
  for (int start = 1; start < kPointCount; start += stride) {
    host::Insulate(route, {.start = start, .end = start + stride - 1});
    host::Insulate(route, {.start = start + 1, .end = start + stride - 2});
  }
  for (auto _ : state) {
    if (FAILED(route->ResizeInsulationLayers())) state.SkipWithError("The resize failed.");
  }
}
BENCHMARK(ResizeLayers)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace benchmarks
