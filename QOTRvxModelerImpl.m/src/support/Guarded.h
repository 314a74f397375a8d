#pragma once

#include <runtime/QOTError.h>

namespace rvx {

/// Runs `body` in a geometry scope. A platform error is flushed and gives `onError`; any other exception passes on.
template <class Result, class Body>
Result GuardedOr(Result onError, Body&& body) {
  const HVTTkCompatCtx scope;
  try {
    return body();
  } catch (const QOTRaisedError& error) {
    scope.Flush(error);
    return onError;
  } catch (...) {
    scope.Rethrow();
  }
}

template <class Body>
HRESULT Guarded(Body&& body) {
  return GuardedOr(E_FAIL, body);
}

}  // namespace rvx
