#include <routing/QOTIRvxParallelMasterRoute.h>

#include "host/authoring/Electrical.h"
#include "tests/support/Fixture.h"

namespace test {
namespace {

using ElectricalCountTest = ModelTest;

TEST_F(ElectricalCountTest, CountsTheMembersThatAPickLeaves) {
  // Members at 0, 100, 200, 250, 300 and 400 along the branch; a pick keeps those of the used segments around it.
  const Harness harness = AddHarness(
      Root(),
      {.segments = {
           {"NONE", {{100, 0, 0}}}, {"A", {{200, 0, 0}}}, {"B", {{250, 0, 0}, {300, 0, 0}}}, {"C", {{400, 0, 0}}}}});
  const QOTIRvxParallelMasterRoute_var master(harness.branch);
  int count = -1;
  EXPECT_EQ(master->GetNbPoints(count), S_OK);
  EXPECT_EQ(count, 6);

  ASSERT_EQ(master->RestrictToSegmentRun(harness.product, {150, 0, 0}), S_OK);
  count = -1;
  EXPECT_EQ(master->GetNbPoints(count), S_OK);
  EXPECT_EQ(count, 5);
}

}  // namespace
}  // namespace test
