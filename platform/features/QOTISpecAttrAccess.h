#pragma once

#include <features/QOTISpecObject.h>

QOT_DECLARE_INTERFACE(QOTISpecAttrKey);
class QOTISpecAttrKey : public QOTInterface<IID_QOTISpecAttrKey> {};

/// The named attributes of a feature.
QOT_DECLARE_INTERFACE(QOTISpecAttrAccess);
class QOTISpecAttrAccess : public QOTInterface<IID_QOTISpecAttrAccess> {
 public:
  /// Null when the feature has no such attribute.
  virtual QOTISpecAttrKey_var GetAttrKey(const QOTUnicodeString& name) = 0;
  /// The attribute itself and no copy, when it answers `iid`.
  virtual QOTBaseUnknown_var GetParameter(QOTISpecAttrKey* key, const IID& iid) = 0;
};

/// The values that applications add to a feature, in extensions that are named after their type and catalog.
class QOTOrzSpecServices {
 public:
  /// Fails for an object that does not carry the extension.
  static HRESULT GetApplExtension(QOTBaseUnknown* object, const QOTUnicodeString& name, QOTBaseUnknown_var& extension);
  static HRESULT GetExtDoubleValue(QOTBaseUnknown* extension, const QOTUnicodeString& name, double& value);
  static HRESULT GetExtStringValue(QOTBaseUnknown* extension, const QOTUnicodeString& name, QOTUnicodeString& value);
};
