#pragma once

#include <functional>

#include <runtime/QOTCallbacks.h>

namespace host {

using Listener = std::function<void(QOTNotification& notification, QOTBaseUnknown* publisher)>;

/// `listener` hears what any view of `publisher` dispatches, for as long as that object lives.
void Subscribe(QOTBaseUnknown& publisher, Listener listener);

}  // namespace host
