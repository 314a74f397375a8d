#pragma once

#include <runtime/QOTInterface.h>
#include <runtime/QOTUnicodeString.h>

/// An object that is nothing but its late type. It answers what is registered for that type.
class QOTObject : public QOTComponent {
 public:
  explicit QOTObject(QOTUnicodeString lateType);
  QOTMetaClass* GetMetaObject() const override;

 private:
  QOTMetaClass* type_;
};

/// Makes a component of a class that was registered for creation by name, and asks it for an interface.
HRESULT QOTInstantiateComponent(const char* className, const IID& iid, void** out);
