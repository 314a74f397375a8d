#pragma once

#include <runtime/QOTInterface.h>
#include <runtime/QOTUnicodeString.h>

QOT_DECLARE_INTERFACE(QOTIOrzEquipment);
class QOTIOrzEquipment : public QOTInterface<IID_QOTIOrzEquipment> {};

// The reference of a support definition answers the first of these, its occurrences the second.
QOT_DECLARE_INTERFACE(QOTISptSupportDefinition);
class QOTISptSupportDefinition : public QOTInterface<IID_QOTISptSupportDefinition> {};
QOT_DECLARE_INTERFACE(QOTISptSupportDefinitionOcc);
class QOTISptSupportDefinitionOcc : public QOTInterface<IID_QOTISptSupportDefinitionOcc> {};

QOT_DECLARE_INTERFACE(QOTIOrzPLMAttrAccess);
class QOTIOrzPLMAttrAccess : public QOTInterface<IID_QOTIOrzPLMAttrAccess> {
 public:
  /// The name of the product's type.
  virtual HRESULT GetPLMType(QOTUnicodeString& type) = 0;
};

/// A QOTObject whose late type is what QOTOrzPLMServices::GetDiscipline gives answers it.
QOT_DECLARE_INTERFACE(QOTIOrzBaseType);
class QOTIOrzBaseType : public QOTInterface<IID_QOTIOrzBaseType> {
 public:
  virtual HRESULT GetRouteFlag(bool& isRoute) = 0;
};

/// The attributes of the instance behind an occurrence.
QOT_DECLARE_INTERFACE(QOTIOrzExtAttribute);
class QOTIOrzExtAttribute : public QOTInterface<IID_QOTIOrzExtAttribute> {
 public:
  virtual HRESULT GetValueAsText(const QOTUnicodeString& name, QOTUnicodeString& value) = 0;
};

class QOTOrzExtServices {
 public:
  /// An interface of an instance, or of the one behind an occurrence, counted.
  static HRESULT GetAppInstInterfaces(QOTBaseUnknown* product, const IID& iid, void** out);
};

class QOTRvxProductServices {
 public:
  /// The same lookup as QOTOrzExtServices::GetAppInstInterfaces.
  static HRESULT GetAppInstInterfaces(QOTBaseUnknown* product, const IID& iid, void** out) {
    return QOTOrzExtServices::GetAppInstInterfaces(product, iid, out);
  }
};
