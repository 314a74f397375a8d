#pragma once

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>

#include "tests/support/FaultSweep.h"

namespace test {

/// What an operation gave and what it left in the model, as texts that two runs can compare.
struct Outcome {
  HRESULT result = S_OK;
  std::string outputs;
  std::string model;

  bool operator==(const Outcome&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
  return out << std::hex << outcome.result << std::dec << " [" << outcome.outputs << "] [" << outcome.model << "]";
}

/// One operation on a small model of its own, played once without a fault and then under each fault of its sweep.
struct SweptOperation {
  const char* name;
  /// Makes the model afresh, runs the operation through the attempt, and tells what came of it.
  std::function<Outcome(const Attempt& attempt)> play;
  /// Whether an outcome under a fault that differs from the one without is one that the operation may give.
  std::function<bool(const Outcome& faulted, const Outcome& clean)> allows;
  Sweep sweep = {};
};

/// Runs the operation directly.
inline HRESULT Unarmed(const std::function<HRESULT()>& operation) { return operation(); }

/// Each operation succeeds without a fault, and under each fault gives the same outcome or one that it allows.
inline void SweepEach(std::initializer_list<SweptOperation> operations) {
  for (const SweptOperation& operation : operations) {
    SCOPED_TRACE(operation.name);
    const Outcome clean = operation.play(Unarmed);
    EXPECT_TRUE(SUCCEEDED(clean.result)) << clean;
    SweepFaults(
        [&](const Attempt& attempt) {
          const Outcome faulted = operation.play(attempt);
          EXPECT_TRUE(faulted == clean || operation.allows(faulted, clean)) << faulted << " after " << clean;
        },
        operation.sweep);
  }
}

/// Whether each part of the outputs, where they are parts that "|" divides, begins those without a fault.
inline bool BeginsOutputsOf(const Outcome& faulted, const Outcome& clean) {
  std::string_view part = faulted.outputs;
  std::string_view whole = clean.outputs;
  for (;;) {
    const std::size_t partEnd = part.find('|');
    const std::size_t wholeEnd = whole.find('|');
    if (!whole.substr(0, wholeEnd).starts_with(part.substr(0, partEnd))) return false;
    if (partEnd == std::string_view::npos || wholeEnd == std::string_view::npos) return partEnd == wholeEnd;
    part.remove_prefix(partEnd + 1);
    whole.remove_prefix(wholeEnd + 1);
  }
}

/// A failure with one of these codes, or a raised error that came through, after which the outputs hold what was
/// handed out before it: the first of what is handed out without the fault, or nothing. The model is as without.
inline bool FailsPartWay(const Outcome& faulted, const Outcome& clean, std::initializer_list<HRESULT> codes) {
  const bool known =
      faulted.result == kRaisedThrough || std::find(codes.begin(), codes.end(), faulted.result) != codes.end();
  return known && BeginsOutputsOf(faulted, clean) && faulted.model == clean.model;
}

inline bool IsOneOf(const Outcome& faulted, std::initializer_list<Outcome> outcomes) {
  return std::find(outcomes.begin(), outcomes.end(), faulted) != outcomes.end();
}

}  // namespace test
