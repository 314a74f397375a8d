#pragma once

#include <runtime/QOTInterface.h>

// A parameter answers both of these, with the same object: the publisher that announces each change of its value.

QOT_DECLARE_INTERFACE(QOTInterfaceEvents);
class QOTInterfaceEvents : public QOTInterface<IID_QOTInterfaceEvents> {
 public:
  /// Counted.
  virtual QOTBaseUnknown* GetEventObject() = 0;
};

QOT_DECLARE_INTERFACE(QOTIParmEvents);
class QOTIParmEvents : public QOTInterface<IID_QOTIParmEvents> {
 public:
  /// Counted.
  virtual QOTBaseUnknown* GetEventObject() = 0;
};
