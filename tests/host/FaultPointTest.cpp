#include <features/QOTISpecObject.h>
#include <routing/QOTIRvxRoute.h>
#include <routing/QOTIWqmGeomRoute.h>

#include "host/runtime/FaultPoint.h"
#include "tests/support/Fixture.h"

namespace test {
namespace {

using host::ArmedFault;

/// A route of three points, in a model of its own.
struct Pipe {
  Pipe() { TheModule(); }

  /// The count of points, as the module gives it; -1 when it fails.
  int CountThroughModule(HRESULT& result) const {
    int count = -1;
    result = QOTIRvxRoute_var(occurrence)->GetNbPoints(&count);
    return count;
  }

  const Model model;
  const OccurrenceHandle occurrence = AddRoute(model.Root(), {.points = {{0, 0, 0}, {2000, 0, 0}, {2000, 0, 1500}}});
};

TEST(FaultPointTest, EachCallOfTheModuleCanBeArmedToFail) {
  for (const ArmedFault::Kind kind : {ArmedFault::kRead, ArmedFault::kLookup}) {
    SCOPED_TRACE(kind);
    int failures = 0;
    int pass = 1;
    for (bool fired = true; fired; ++pass) {
      const Pipe pipe;
      HRESULT result = S_OK;
      const ArmedFault fault(pass, ArmedFault::kFail, kind);
      const int count = pipe.CountThroughModule(result);
      fired = fault.HasFired();
      if (FAILED(result)) ++failures;
      EXPECT_TRUE(FAILED(result) ? fired : count == 3);
    }
    EXPECT_GT(failures, 0);
  }
}

TEST(FaultPointTest, ARaisedReadComesOutOfAnOperationThatCatchesNothing) {
  const Pipe pipe;
  HRESULT result = S_OK;
  const ArmedFault fault(1, ArmedFault::kThrow, ArmedFault::kRead);
  EXPECT_THROW(pipe.CountThroughModule(result), QOTRaisedError);
  EXPECT_EQ(QOTError::QOTGetLastError()->GetMsgId(), "InjectedFault");
}

TEST(FaultPointTest, TheHostsOwnCallsNeverCount) {
  for (const auto& [kind, height] : {std::pair{ArmedFault::kRead, 2500.0}, {ArmedFault::kLookup, 3500.0}}) {
    const Pipe pipe;
    const ArmedFault fault(1, ArmedFault::kFail, kind);
    int count = 0;
    EXPECT_EQ(QOTIWqmGeomRoute_var(GeomRouteFeatureOf(pipe.occurrence))->GetNbPoints(count), S_OK);
    EXPECT_EQ(count, 3);
    MovePoint(RoutePoint(pipe.occurrence, 3), {2000, 0, height});
    EXPECT_EQ(QOTOrzSpecUpdate::UpdateSP(GeomRouteFeatureOf(pipe.occurrence), true, ""), S_OK);
    EXPECT_TRUE(AreAt(GlobalPoints(pipe.occurrence), {{0, 0, 0}, {2000, 0, 0}, {2000, 0, height}}));
    EXPECT_FALSE(fault.HasFired());
  }
}

TEST(FaultPointTest, AnEditFaultLeavesReadsAndLookupsAlone) {
  const Pipe pipe;
  HRESULT result = E_FAIL;
  const ArmedFault fault(1);
  EXPECT_EQ(pipe.CountThroughModule(result), 3);
  EXPECT_EQ(result, S_OK);
  EXPECT_FALSE(fault.HasFired());
}

}  // namespace
}  // namespace test
