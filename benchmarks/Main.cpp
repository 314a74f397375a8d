#include <benchmark/benchmark.h>

#include "host/runtime/Module.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  host::LoadModule("QOTRvxModelerImpl");
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
