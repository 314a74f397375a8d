#pragma once

#include <runtime/QOTResult.h>

namespace rvx {

/// For an operation that does not pass on the codes of its steps.
constexpr HRESULT OkOrFail(HRESULT result) { return SUCCEEDED(result) ? S_OK : E_FAIL; }

/// Resets an out-parameter, and tells whether the caller gave it.
template <class T>
bool Reset(T* out) {
  if (out) *out = T{};
  return out != nullptr;
}

/// For steps that all run, whatever becomes of each: the first failure is the result.
class FirstFailure {
 public:
  void Note(HRESULT result) {
    if (SUCCEEDED(result_) && FAILED(result)) result_ = result;
  }
  HRESULT Result() const { return result_; }

 private:
  HRESULT result_ = S_OK;
};

}  // namespace rvx
