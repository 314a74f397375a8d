#pragma once

#include <runtime/QOTInterface.h>

/// Refers to an object without keeping it alive.
class QOTSysWeakRef : public QOTComponent {
 public:
  /// A counted pointer to the object; null once it is gone.
  virtual QOTBaseUnknown* GetComponent() const = 0;
};
