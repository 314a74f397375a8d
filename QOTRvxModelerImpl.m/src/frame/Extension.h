#pragma once

#include <runtime/QOTDictionary.h>

namespace rvx {

/// Built on first use, from the class's row in RegistrationRows.def.
template <class Class>
QOTMetaClass* MetaClassOf();

/// The base of every extension class. Base is a platform adapter, or QOTImplements<the interface>.
template <class Self, class Base>
class Extension : public Base {
 public:
  using Base::Base;
  QOTMetaClass* GetMetaObject() const final { return MetaClassOf<Self>(); }
};

/// The base of a forwarding class. Self declares an exported static MetaObject, which the row defines, and hands each
/// operation of the interface on to Target().
template <class Self, class Interface, class Class>
class Forwarder : public QOTExtends<QOTTie, Interface> {
 public:
  QOTMetaClass* GetMetaObject() const final { return Self::MetaObject(); }

 protected:
  Class& Target() const { return dynamic_cast<Class&>(*this->Implementation()); }
};

}  // namespace rvx
