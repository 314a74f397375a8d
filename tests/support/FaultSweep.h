#pragma once

#include <functional>

#include <gtest/gtest.h>

#include <runtime/QOTResult.h>

#include "host/runtime/FaultPoint.h"

namespace test {

/// Runs the operation under test with one of its edits armed, and gives its result.
using Attempt = std::function<HRESULT(const std::function<HRESULT()>& operation)>;

/// Plays a scenario once for each edit of the operation that it attempts: first refusing that edit, then raising the
/// platform error there. The last round of either kind meets no fault, and must succeed.
inline void SweepFaults(const std::function<void(const Attempt&)>& scenario) {
  for (const host::ArmedFault::Mode mode : {host::ArmedFault::kFail, host::ArmedFault::kThrow}) {
    bool fired = true;
    for (int edit = 1; fired && !testing::Test::HasFailure(); ++edit) {
      SCOPED_TRACE(testing::Message() << "edit " << edit << (mode == host::ArmedFault::kFail ? " fails" : " throws"));
      fired = false;
      scenario([&](const std::function<HRESULT()>& operation) {
        const host::ArmedFault fault(edit, mode);
        const HRESULT result = operation();
        fired = fault.HasFired();
        EXPECT_TRUE(fired || (edit > 1 && SUCCEEDED(result))) << "without a fault, the result is " << result;
        return result;
      });
    }
  }
}

}  // namespace test
