/*
 * Delivers notifications to the listeners of an object through a manager attached to that object.
 * Subscribe adds a listener to the manager, and DispatchCallbacks calls the listeners in the order
 * in which they subscribed.
 */
#include "host/runtime/Callbacks.h"

#include <vector>

#include "host/runtime/Lifetime.h"

namespace host {
namespace {

class CallbackManager final : public Class<CallbackManager, QOTCallbackManager> {
 public:
  void Add(Listener listener) { listeners_.push_back(std::move(listener)); }

  void DispatchCallbacks(QOTNotification* notification, QOTBaseUnknown* publisher) override {
    // Listeners take a reference, so a null notification cannot be passed on; a null publisher
    // can.
    if (!notification) return;
    // Over a copy, since a listener may subscribe another.
    for (const Listener& listener : std::vector(listeners_)) listener(*notification, publisher);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace

void Subscribe(QOTBaseUnknown& publisher, Listener listener) {
  AttachmentOf<CallbackManager>(publisher).Add(std::move(listener));
}

}  // namespace host

QOTCallbackManager* GetDefaultCallbackManager(QOTBaseUnknown* publisher) {
  return publisher ? &host::AttachmentOf<host::CallbackManager>(*publisher) : nullptr;
}
