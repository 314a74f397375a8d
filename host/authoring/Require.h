#pragma once

#include "host/runtime/Errors.h"

// For the authoring sources: each of these raises the platform error, saying what could not be done.
namespace host {

template <class T>
T& Require(T* object, const char* task) {
  if (!object) Raise("AuthoringFailed", {task});
  return *object;
}

inline void Require(HRESULT result, const char* task) {
  if (FAILED(result)) Raise("AuthoringFailed", {task});
}

}  // namespace host
