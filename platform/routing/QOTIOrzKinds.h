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
