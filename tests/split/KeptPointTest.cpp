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
  PlayFaultRow({.name = "SplitRoute before a directional point that counts from the point before it",
                .build =
                    [](FaultCase& c) {
                      const OccurrenceHandle pipe = AddRoute(c.Root(), Straight(5));
                      InsertDirectionalPoint(pipe, 4, 3, 100, QOTMathK);
                      const OccurrenceHandle copy = CopyRoute(pipe);
                      c.operation = [pipe, copy] { return Split(pipe, copy, 3, 4); };
                      c.outputs = [copy] { return UpdatedText(copy); };
                      // A split that fails undoes nothing.
                      c.kept = [] { return std::string(); };
                    },
                .codes = {E_FAIL, E_NOINTERFACE, E_INVALIDARG},
                // The split's own rows hold the rest of the model; this one holds the copy, which updates as without a
                // fault whenever the split succeeds.
                .passesOver = "a lookup whose failure the split passes over",
                .gives = {"1 { (2000, 0, 100), (3000, 0, 0), (4000, 0, 0) }"},
                .passingOverChangesModel = true,
                .sweep = {.kinds = {host::ArmedFault::kLookup}},
                // A split that fails may leave a copy of any shape.
                .leaves = [](HRESULT, const std::string&, const std::string&) { return true; }});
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
