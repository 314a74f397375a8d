/*
 * Times the removal of every second point from a staircase route, at 500 and at 5000 points.
 */
#include <optional>

#include <benchmark/benchmark.h>

#include <routing/QOTIRvxRoute.h>

#include "benchmarks/Layouts.h"

namespace benchmarks {
namespace {

void RemovePoints(benchmark::State& state) {
  const host::RouteSpec spec = Staircase(static_cast<int>(state.range()));
  QOTRawCollint everySecond;
  for (int index = 2; index <= state.range(); index += 2) everySecond.Append(index);

  // Each iteration needs an untouched route. Emplacing also destroys the previous model, and both
  // happen while the clock is paused.
  std::optional<host::Model> model;
  for (auto _ : state) {
    state.PauseTiming();
    const QOTIRvxRoute_var route(host::AddRoute(model.emplace().Root(), spec));
    state.ResumeTiming();
    if (FAILED(route->RemoveRoutePoints(everySecond, nullptr, true))) state.SkipWithError("The removal failed.");
  }
}
BENCHMARK(RemovePoints)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace benchmarks
