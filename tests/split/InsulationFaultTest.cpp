#include <features/QOTIPVQPoint.h>

#include "tests/split/SplitFixture.h"
#include "tests/support/FaultSweep.h"

namespace test {
namespace {

/// Beside an insulation whose end cannot be read, the split still cuts the one that runs across the split point, and
/// leaves the copy one piece of it, whatever fails below it; or it fails.
TEST(SplitInsulationFaults, ASuccessBesideAnInsulationThatCannotBeReadCutsTheOthers) {
  TheModule();
  int successes = 0;
  SweepFaults([&](const Attempt& attempt) {
    const Model model;
    RouteSpec spec;
    for (int node = 1; node <= 8; ++node) spec.points.push_back({1000.0 * node, 0, 0});
    const OccurrenceHandle route = AddRoute(model.Root(), spec);
    const OccurrenceHandle across = Insulate(route, {.start = 2, .end = 7});
    const OccurrenceHandle lost = Insulate(route, {.start = 1, .end = 3});
    QOTIPVQPointOnCurve_var(EndPointOf(lost, 2))
        ->SetReferencePoint(ImportFeature(PortGeometryOf(route, 1), route, lost));
    const OccurrenceHandle copy = CopyRoute(route);

    if (FAILED(attempt([&] { return Split(route, copy, 4, 5); }))) return;
    ++successes;
    EXPECT_EQ(SpanOf(across), Nodes(2, 4));
    const Objects pieces = InsulationsOn(copy);
    ASSERT_EQ(pieces.size(), 1U);
    EXPECT_EQ(SpanOf(pieces[0]), Nodes(1, 3));
  });
  EXPECT_GT(successes, 0);
}

}  // namespace
}  // namespace test
