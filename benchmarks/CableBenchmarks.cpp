#include <benchmark/benchmark.h>

#include "host/cable/Rod.h"

namespace benchmarks {
namespace {

/// The parameters of a curve's first solve without obstacles.
constexpr host::Solution kFirstSolve{.tolerance = 1e-7, .steps = 4, .substeps = 4, .relaxation = 0.5};

/// A rubber hose of 20 mm and 3 m, clamped askew at both ends. The solver is called directly: a build prints its input.
void CableSolve(benchmark::State& state) {
  const int elements = static_cast<int>(state.range());
  const host::Rod rod{.lengths = std::vector(elements, 3000.0 / elements),
                      .supports = {{0, {0, 0, 0}, QOTMathI}, {elements, {2000, 500, 300}, QOTMathJ}},
                      .bendingStiffness = 3e5,
                      .axialStiffness = 8e3,
                      .weight = {0, 0, -1.8e-3}};
  for (auto _ : state) {
    if (!host::RestShapeOf(rod, kFirstSolve)) state.SkipWithError("The solve failed.");
  }
}
BENCHMARK(CableSolve)->Arg(40)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace benchmarks
