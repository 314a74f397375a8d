#pragma once

#include <runtime/QOTDictionary.h>

#include "host/runtime/Class.h"

namespace host {

/// Ties the lives of components together: an extension to its object, and an attachment to its holder.
class Lifetime {
 public:
  /// A counted extension of `object`, treated as `type` says; `key` tells an object's data extensions apart.
  static QOTBaseUnknown* Extend(QOTBaseUnknown& object, ENUMTypeOfClass type, const IID& key, QOTCreateFunction create);
  static bool BindTie(QOTTie& tie, QOTBaseUnknown& object, QOTBaseUnknown* countedImplementation);

  static QOTBaseUnknown* FindAttachment(const QOTBaseUnknown& holder, const IID& key);
  /// `holder` takes over the caller's reference and keeps it for as long as it lives.
  static void Attach(QOTBaseUnknown& holder, const IID& key, QOTBaseUnknown* counted);
  static void DropAttachments(QOTBaseUnknown& holder);
};

/// The one T that `holder` owns, made from the arguments on first use. This is how a layer keeps state of its own on
/// an object of a lower layer.
template <class T, class... Arguments>
T& AttachmentOf(QOTBaseUnknown& holder, Arguments&&... arguments) {
  if (T* found = As<T>(Lifetime::FindAttachment(holder, T::ClassId()))) return *found;
  Ref<T> made = QOTMake<T>(std::forward<Arguments>(arguments)...);
  T& attachment = *made;
  Lifetime::Attach(holder, T::ClassId(), made.Detach());
  return attachment;
}

}  // namespace host
