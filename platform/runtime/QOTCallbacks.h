#pragma once

#include <runtime/QOTInterface.h>

/// The base of what a publisher tells its listeners. IsA names the kind of event.
class QOTNotification : public QOTComponent {};

class QOTCallbackManager : public QOTComponent {
 public:
  virtual void DispatchCallbacks(QOTNotification* notification, QOTBaseUnknown* publisher) = 0;
};

/// The manager of the publisher's object, which owns it; null for a null publisher.
QOTCallbackManager* GetDefaultCallbackManager(QOTBaseUnknown* publisher);
