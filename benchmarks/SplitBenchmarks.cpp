/*
 * Times the splitting of a staircase route in its middle, at 500 and at 5000 points.
 */
#include <optional>

#include <benchmark/benchmark.h>

#include <routing/QOTIRvxSplit.h>

#include "benchmarks/Layouts.h"

namespace benchmarks {
namespace {

void Split(benchmark::State& state) {
  const int count = static_cast<int>(state.range());
  const host::RouteSpec spec = Staircase(count);
  std::optional<host::Model> model;
  for (auto _ : state) {
    state.PauseTiming();
    const QOTIRvxSplit_var route(host::AddRoute(model.emplace().Root(), spec));
    // The split takes a complete copy and trims it, so each iteration needs a new one, made
    // outside the timing.
    const host::OccurrenceHandle copy = host::CopyRoute(route);
    state.ResumeTiming();
    if (FAILED(route->SplitRoute(copy, count / 2, count / 2 + 1))) state.SkipWithError("The split failed.");
  }
}
BENCHMARK(Split)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace benchmarks
