#pragma once

#include <knowledge/QOTIType.h>

/// A product as the knowledge engine sees it: a type and named attributes. An instance has attributes of its own; an
/// occurrence has those of its reference.
QOT_DECLARE_INTERFACE(QOTILmvObject);
class QOTILmvObject : public QOTInterface<IID_QOTILmvObject> {};

// Both of these fail for an attribute that the object does not have.
class QOTLmvObjectAttrReadServices {
 public:
  /// Empty for an attribute without a value.
  static HRESULT GetValueAsString(const QOTILmvObject_var& object, const QOTUnicodeString& name,
                                  QOTUnicodeString& value);
};

class QOTLmvObjectAttrWriteServices {
 public:
  static HRESULT SetValueWithString(const QOTILmvObject_var& object, const QOTUnicodeString& name,
                                    const QOTUnicodeString& value);
};

class QOTLmvObjectTypeAccessProtectedServices {
 public:
  /// The most special type that an application gave the object; fails for one that has only its primary type.
  static HRESULT GetFirstTZType(const QOTILmvObject_var& object, QOTIType_var& type);
  /// The root of the object's ancestry.
  static HRESULT GetPrimaryType(const QOTILmvObject_var& object, QOTIType_var& type);
};

class QOTLmvTypeProtectedServices {
 public:
  /// Whether `type` is the one named, or derives from it.
  static HRESULT IsaSortOf(const QOTIType_var& type, const QOTUnicodeString& name, bool& isSort);
};
