/*
 * Times the check of a rule table with 1000 and with 10000 rows.
 */
#include <benchmark/benchmark.h>

#include <tables/QOTIOrzRuleTables.h>

#include "host/authoring/Tables.h"

namespace benchmarks {
namespace {

void CheckTable(benchmark::State& state) {
  host::TableSpec spec{.columns = {"PartSubType", "EndStyle", "ObjectBehavior"}};
  for (int row = 0; row < state.range(); ++row) {
    // Row 37 becomes Type3 with Style7. No pair of type and style occurs twice, while the third
    // column is the same throughout.
    spec.rows.push_back({"Type" + std::to_string(row / 10), "Style" + std::to_string(row % 10), "Border of spool"});
  }
  const QOTIOrzSpoolRuleTable_var rules = host::MakeTable(spec);
  for (auto _ : state) {
    if (FAILED(rules->CheckTable())) state.SkipWithError("The check failed.");
  }
}
BENCHMARK(CheckTable)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace benchmarks
