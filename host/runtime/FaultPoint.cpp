#include "host/runtime/FaultPoint.h"

#include <utility>

#include "host/runtime/Errors.h"

namespace host {
namespace {

thread_local ArmedFault* armed = nullptr;

}  // namespace

bool PassFaultPoint() {
  if (!armed || armed->HasFired() || --armed->remaining_ > 0) return true;
  if (armed->mode_ == ArmedFault::kThrow) Raise("InjectedFault");
  return false;
}

ArmedFault::ArmedFault(int pass, Mode mode) : remaining_(pass), mode_(mode), previous_(std::exchange(armed, this)) {}
ArmedFault::~ArmedFault() { armed = previous_; }

}  // namespace host
