#pragma once

#include <features/QOTISpecObject.h>

struct QOTFormat {
  QOTUnicodeString name;
};

/// What a paste has copied so far, and the copies, as parallel lists.
struct QOTBaseUnknown_Associations {
  QOTListValQOTISpecObject_var originals;
  QOTListValQOTISpecObject_var copies;
};

/// A container, as what features are cut from; a feature, as what has just been pasted.
QOT_DECLARE_INTERFACE(QOTICutAndPastable);
class QOTICutAndPastable : public QOTInterface<IID_QOTICutAndPastable> {
 public:
  /// Deletes the features, with everything that is filed under them; none when one lies in another container.
  virtual HRESULT Remove(const QOTListValQOTBaseUnknown_var& features) = 0;
  /// Settles a pasted feature in its new place. `targetPaths` answer QOTPathElement. 0 when nothing was done.
  virtual int Update(QOTBaseUnknown_Associations& associations, const QOTFormat* format,
                     const QOTListValQOTBaseUnknown_var* targetPaths) = 0;
};
