#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include <runtime/QOTError.h>
#include <runtime/QOTResult.h>

#include "host/runtime/FaultPoint.h"

namespace test {

/// Runs the operation under test with one of its calls into the host armed, and gives its result.
using Attempt = std::function<HRESULT(const std::function<HRESULT()>& operation)>;

/// What an attempt gives when the platform error raised at its fault came out of the operation. An operation that
/// touches no geometry catches nothing, and so lets the error through to its caller. No operation gives this code.
inline constexpr HRESULT kRaisedThrough = static_cast<HRESULT>(0x8000FFFEL);

using FaultKind = host::ArmedFault::Kind;

struct Sweep {
  std::vector<FaultKind> kinds = {host::ArmedFault::kEdit, host::ArmedFault::kRead, host::ArmedFault::kLookup};
  /// Whether a raised platform error may come out of the operation: it does out of one that touches no geometry.
  bool letsRaisedErrorsThrough = false;
  /// A further platform error, by its message id, that may come out of the operation under a fault, such as the
  /// "NullHandle" of one that dereferences what a failed lookup left null, where that is what the operation does.
  const char* alsoRaises = nullptr;
};

/// The fault of the last attempt.
struct LastFault {
  FaultKind kind = host::ArmedFault::kEdit;
  host::ArmedFault::Mode mode = host::ArmedFault::kFail;
  bool beforeAnyEdit = false;  ///< Whether it came before the operation had changed the model.
  int call = 0;                ///< Which call of its kind it was, counted from 1.
};

inline LastFault& LastAttempt() {
  static LastFault fault;
  return fault;
}

/// The fault that the attempt in progress has armed, while it runs its operation.
inline std::optional<LastFault>& FaultInProgress() {
  static std::optional<LastFault> fault;
  return fault;
}

/// Holds the fault of an attempt as the one in progress, for as long as it lives.
struct InProgress {
  explicit InProgress(const LastFault& fault) { FaultInProgress() = fault; }
  ~InProgress() { FaultInProgress().reset(); }
  InProgress(const InProgress&) = delete;
  InProgress& operator=(const InProgress&) = delete;
};

/// Runs a further call of an operation under a fault of its own, armed as the attempt in progress armed the operation:
/// for an operation whose outputs another call tells, which must meet the fault as the operation met it. Without an
/// attempt in progress, it runs the call as it stands. A raised error of the fault gives `kRaisedThrough`.
inline HRESULT UnderTheSameFault(const std::function<HRESULT()>& call) {
  if (!FaultInProgress()) return call();
  const LastFault& armed = *FaultInProgress();
  const host::ArmedFault fault(armed.call, armed.mode, armed.kind);
  try {
    return call();
  } catch (const QOTRaisedError&) {
    const QOTHandle<QOTError> error = QOTError::QOTGetLastError();
    if (!fault.HasFired() || !error || error->GetMsgId() != "InjectedFault") throw;
    return kRaisedThrough;
  }
}

/// A sweep of the edits alone.
inline const Sweep kEditsOnly{.kinds = {host::ArmedFault::kEdit}};

/// Plays a scenario once for each call of the operation into the host that can fail, of each kind in turn: edits and
/// reads are first refused, then raise the platform error; lookups find nothing. The last round of each kind meets no
/// fault, and must succeed.
inline void SweepFaults(const std::function<void(const Attempt&)>& scenario, const Sweep& sweep = {}) {
  using host::ArmedFault;
  for (const FaultKind kind : sweep.kinds) {
    for (const ArmedFault::Mode mode : {ArmedFault::kFail, ArmedFault::kThrow}) {
      if (kind == ArmedFault::kLookup && mode == ArmedFault::kThrow) continue;
      bool fired = true;
      for (int pass = 1; fired && !testing::Test::HasFailure(); ++pass) {
        SCOPED_TRACE(testing::Message() << (kind == ArmedFault::kEdit   ? "edit "
                                            : kind == ArmedFault::kRead ? "read "
                                                                        : "lookup ")
                                        << pass << (mode == ArmedFault::kFail ? " fails" : " throws"));
        fired = false;
        scenario([&](const std::function<HRESULT()>& operation) {
          const ArmedFault fault(pass, mode, kind);
          HRESULT result = S_OK;
          try {
            const InProgress inProgress({kind, mode, false, pass});
            result = operation();
          } catch (const QOTRaisedError&) {
            // Only the error raised at the fault may come through, or the further one that the sweep names: any
            // other is a fault of the operation.
            const QOTHandle<QOTError> error = QOTError::QOTGetLastError();
            const bool injected = error && error->GetMsgId() == "InjectedFault";
            const bool named = error && sweep.alsoRaises && error->GetMsgId() == sweep.alsoRaises;
            if (!fault.HasFired() || !((sweep.letsRaisedErrorsThrough && injected) || named)) throw;
            result = kRaisedThrough;
          }
          fired = fault.HasFired();
          LastAttempt() = {kind, mode, fault.FiredBeforeAnyEdit(), pass};
          EXPECT_TRUE(fired || (pass > 1 && SUCCEEDED(result))) << "without a fault, the result is " << result;
          return result;
        });
      }
    }
  }
}

}  // namespace test
