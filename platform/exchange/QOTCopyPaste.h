#pragma once

#include <features/QOTICutAndPastable.h>

/// Copies keep their construction, with copies of the inputs that lie in their own part. An input that is an import
/// stays unset until the caller imports it again.
inline constexpr char kPasteAsSpecified[] = "QOTPrtCont";
/// Copies are the results alone, and follow nothing.
inline constexpr char kPasteAsResult[] = "QOTPrtResultWithOutLink";

/// Pastes features of `source` under `target`; for a part, under its current feature when it has one. `copies` receives
/// one copy for each feature, or none after a failure.
HRESULT CopyPaste(const QOTIContainer_var& source, const QOTUnicodeString& format,
                  const QOTListValQOTISpecObject_var& features, const QOTIContainer_var& targetContainer,
                  const QOTISpecObject_var& target, QOTListValQOTISpecObject_var& copies);

/// Non-zero for a container that belongs to no product, as that of the clipboard.
int QOTSpecIsClipSource(const QOTIContainer_var& container);

/// A feature with the features above it.
QOT_DECLARE_INTERFACE(QOTPathElement);
class QOTPathElement : public QOTInterface<IID_QOTPathElement> {
 public:
  /// The lowest element that answers the interface, counted; null when none does.
  virtual QOTBaseUnknown* FindElement(const IID& iid) = 0;
};

/// The base of a feature's own part in a paste.
class QOTECutAndPastableFMAdpt : public QOTImplements<QOTICutAndPastable> {
 public:
  HRESULT Remove(const QOTListValQOTBaseUnknown_var&) override { return E_NOTIMPL; }
  /// Files the pasted feature at the end of the first target path, when there is one, and updates it.
  int Update(QOTBaseUnknown_Associations& associations, const QOTFormat* format,
             const QOTListValQOTBaseUnknown_var* targetPaths) override;
};

class QOTECutAndPastableMainFuncSetAdpt : public QOTECutAndPastableFMAdpt {};
