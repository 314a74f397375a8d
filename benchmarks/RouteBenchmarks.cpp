/*
 * Times the building of a single route, and the update after one point has moved in a model of 10
 * or 10000 routes.
 */
#include <malloc.h>

#include <benchmark/benchmark.h>

#include <routing/QOTIWqmGeomRoute.h>

#include "benchmarks/Layouts.h"

namespace benchmarks {
namespace {

void BuildRoute(benchmark::State& state) {
  const host::RouteSpec spec = Staircase(static_cast<int>(state.range()));
  for (auto _ : state) {
    // Made inside the loop, so setting up and tearing down the model is timed as well.
    const host::Model model;
    benchmark::DoNotOptimize(host::AddRoute(model.Root(), spec));
  }
}
BENCHMARK(BuildRoute)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

void MovePoint(benchmark::State& state) {
  // This figure leaves out blocks that malloc gets by mmap. The benchmarks' main() turns those
  // off, so the difference covers the whole model.
  const std::size_t heapBefore = mallinfo2().uordblks;
  const host::Model model;
  std::vector<host::OccurrenceHandle> routes;
  while (std::ssize(routes) < state.range()) routes.push_back(host::AddRoute(model.Root(), Staircase(10)));
  state.counters["model_MiB"] = static_cast<double>(mallinfo2().uordblks - heapBefore) / (1 << 20);

  const host::OccurrenceHandle& route = routes[routes.size() / 2];
  const QOTISpecObject_var point = host::RoutePoint(route, 1);
  const QOTIWqmGeomRoute_var geometry(host::GeomRouteFeatureOf(route));
  double height = 0.0;
  for (auto _ : state) {
    // Alternates between 100 and 0, so that every pass really moves the point and leaves something
    // to update.
    height = 100.0 - height;
    host::MovePoint(point, {0, 0, height});
    if (FAILED(geometry->Refresh())) state.SkipWithError("The update failed.");
  }
}
BENCHMARK(MovePoint)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace benchmarks
