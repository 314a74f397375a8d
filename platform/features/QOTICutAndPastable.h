#pragma once

#include <features/QOTISpecObject.h>

/// A container, as what features are cut from.
QOT_DECLARE_INTERFACE(QOTICutAndPastable);
class QOTICutAndPastable : public QOTInterface<IID_QOTICutAndPastable> {
 public:
  /// Deletes the features, with everything that is filed under them; none when one lies in another container.
  virtual HRESULT Remove(const QOTListValQOTBaseUnknown_var& features) = 0;
};
