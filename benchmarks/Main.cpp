#include <limits>
#include <malloc.h>

#include <benchmark/benchmark.h>

#include "host/runtime/Module.h"

int main(int argc, char** argv) {
  // Left alone, the allocator gives a large model's pages back to the system after each iteration and keeps a small
  // one's, so that the ratio of two sizes would measure page faults.
  mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
  mallopt(M_MMAP_MAX, 0);

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  host::LoadModule("QOTRvxModelerImpl");
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
