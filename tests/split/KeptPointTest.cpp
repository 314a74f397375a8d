#include "tests/split/SplitFixture.h"
#include "tests/support/FaultTable.h"

namespace test {
namespace {

/// Whether the route updates, and where its points are.
std::string UpdatedText(QOTBaseUnknown* route) {
  const HRESULT updated = Route(route)->UpdateRoute(nullptr);
  return SUCCEEDED(updated) ? "1 " + testing::PrintToString(GlobalPoints(route)) : "0 ";
}

TEST(SplitKeptPointTest, TheCopyKeepsThePointThatItsFirstPointCountsFromWhateverLookupFails) {
  // The directional point at index 4 counts 100 mm up from point 3, which the copy loses.
  SweepEach({{.name = "SplitRoute before a directional point that counts from the point before it",
              .play =
                  [](const Attempt& attempt) {
                    const FaultCase c;
                    const OccurrenceHandle pipe = AddRoute(c.Root(), Straight(5));
                    InsertDirectionalPoint(pipe, 4, 3, 100, QOTMathK);
                    const OccurrenceHandle copy = CopyRoute(pipe);
                    const HRESULT result = attempt([&] { return Split(pipe, copy, 3, 4); });
                    return Outcome{SUCCEEDED(result) ? S_OK : result, UpdatedText(copy), ""};
                  },
              .allows =
                  // A split that fails undoes nothing; one that succeeds leaves a copy that updates as without a fault.
              [](const Outcome& faulted, const Outcome&) { return FAILED(faulted.result); },
              .sweep = {.kinds = {host::ArmedFault::kLookup}}}});
}

TEST(SplitKeptPointTest, TheCopyStartsAtTheDirectionalPoint) {
  const FaultCase c;
  const OccurrenceHandle pipe = AddRoute(c.Root(), Straight(5));
  InsertDirectionalPoint(pipe, 4, 3, 100, QOTMathK);
  const OccurrenceHandle copy = SplitOff(pipe, 3, 4);
  EXPECT_EQ(UpdatedText(copy), "1 { (2000, 0, 100), (3000, 0, 0), (4000, 0, 0) }");
}

}  // namespace
}  // namespace test
