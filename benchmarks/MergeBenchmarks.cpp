/*
 * Times the merging of a route of 500 or 5000 points into one of 10.
 */
#include <optional>

#include <benchmark/benchmark.h>

#include <routing/QOTIRvxMerge.h>

#include "benchmarks/Layouts.h"

namespace benchmarks {
namespace {

void Merge(benchmark::State& state) {
  const host::RouteSpec survivorSpec = Staircase(10);
  // The absorbed route starts where the survivor ends, at (5000, 4000, 0), so that the two can be
  // joined there.
  const host::RouteSpec absorbedSpec = Staircase(static_cast<int>(state.range()), survivorSpec.points.back());

  std::optional<host::Model> model;
  for (auto _ : state) {
    state.PauseTiming();
    // Emplacing replaces the model of the last iteration, so the second route has to be added
    // after it.
    const QOTIRvxMerge_var survivor(host::AddRoute(model.emplace().Root(), survivorSpec));
    const QOTIOrzRoute_var absorbed(host::AddRoute(model->Root(), absorbedSpec));
    QOTBoolean incompatible = 0;
    QOTBoolean warning = 0;
    state.ResumeTiming();
    if (FAILED(survivor->Merge(absorbed, 0, 1, 1, 1, 1, nullptr, &incompatible, &warning)) || incompatible) {
      state.SkipWithError("The merge failed.");
    }
  }
}
BENCHMARK(Merge)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace benchmarks
