#include "host/runtime/FaultPoint.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "host/runtime/Errors.h"

namespace host {
namespace {

thread_local ArmedFault* armed = nullptr;
thread_local int editsMade = 0;

struct CodeRange {
  std::uintptr_t begin;
  std::uintptr_t end;
};

std::mutex modulesGuard;
std::vector<CodeRange> modules;

bool IsModuleCode(const void* address) {
  const auto byte = reinterpret_cast<std::uintptr_t>(address);
  const std::scoped_lock lock(modulesGuard);
  return std::any_of(modules.begin(), modules.end(),
                     [byte](const CodeRange& range) { return range.begin <= byte && byte < range.end; });
}

}  // namespace

bool Pass(ArmedFault::Kind kind) {
  if (!armed || armed->kind_ != kind || armed->HasFired() || --armed->remaining_ > 0) return true;
  armed->editsWhenFired_ = editsMade;
  if (armed->mode_ == ArmedFault::kThrow && kind != ArmedFault::kLookup) Raise("InjectedFault");
  return false;
}

bool PassFaultPoint() {
  if (!Pass(ArmedFault::kEdit)) return false;
  ++editsMade;
  return true;
}

// The caller is looked up only while a fault is armed, so that an unarmed call costs one test.
bool MayRead(const void* caller) { return !armed || !IsModuleCode(caller) || Pass(ArmedFault::kRead); }
bool MayLookUp(const void* caller) { return !armed || !IsModuleCode(caller) || Pass(ArmedFault::kLookup); }

void CountCallsFrom(std::uintptr_t begin, std::uintptr_t end) {
  const std::scoped_lock lock(modulesGuard);
  modules.push_back({begin, end});
}

ArmedFault::ArmedFault(int pass, Mode mode, Kind kind)
    : remaining_(pass), editsWhenArmed_(editsMade), mode_(mode), kind_(kind), previous_(std::exchange(armed, this)) {}
ArmedFault::~ArmedFault() { armed = previous_; }

}  // namespace host
