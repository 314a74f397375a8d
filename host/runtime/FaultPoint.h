#pragma once

namespace host {

/// Every edit of the model asks here, once, before it changes anything, and fails when the answer is no.
bool PassFaultPoint();

/// For as long as it lives, makes the n-th edit of this thread fail or raise the platform error.
class ArmedFault {
 public:
  enum Mode { kFail, kThrow };

  explicit ArmedFault(int pass, Mode mode = kFail);
  ~ArmedFault();
  ArmedFault(const ArmedFault&) = delete;
  ArmedFault& operator=(const ArmedFault&) = delete;

  bool HasFired() const { return remaining_ == 0; }

 private:
  friend bool PassFaultPoint();

  int remaining_;
  Mode mode_;
  ArmedFault* previous_;
};

}  // namespace host
