#pragma once

#include <cstdint>

namespace host {

/// Every edit of the model asks here, once, before it changes anything, and fails when the answer is no.
bool PassFaultPoint();

/// Every read of the contract that can fail asks here first, with the address that it returns to, and fails when the
/// answer is no. Only a call from a module counts: the host's calls of its own operations always pass.
bool MayRead(const void* caller);

/// Every interface lookup asks here, with the address that it returns to, and gives nothing when the answer is no.
/// As with reads, only a lookup made by a module counts.
bool MayLookUp(const void* caller);

/// Where the operation in which it stands returns to: the address that MayRead and MayLookUp take.
#define HOST_CALLER __builtin_return_address(0)

/// Makes the calls that come from the code between these two addresses count as a module's calls.
void CountCallsFrom(std::uintptr_t begin, std::uintptr_t end);

/// For as long as it lives, makes the n-th pass of this thread's fault points of one kind fail or raise the platform
/// error: the n-th edit, the n-th read by a module, or the n-th interface lookup by a module. A lookup only fails.
class ArmedFault {
 public:
  enum Mode { kFail, kThrow };
  enum Kind { kEdit, kRead, kLookup };

  explicit ArmedFault(int pass, Mode mode = kFail, Kind kind = kEdit);
  ~ArmedFault();
  ArmedFault(const ArmedFault&) = delete;
  ArmedFault& operator=(const ArmedFault&) = delete;

  bool HasFired() const { return remaining_ == 0; }
  /// Whether it fired before any edit of this thread had been made since it was armed: before the model changed.
  bool FiredBeforeAnyEdit() const { return HasFired() && editsWhenFired_ == editsWhenArmed_; }

 private:
  friend bool Pass(ArmedFault::Kind kind);

  int remaining_;
  int editsWhenArmed_;
  int editsWhenFired_ = -1;
  Mode mode_;
  Kind kind_;
  ArmedFault* previous_;
};

}  // namespace host
