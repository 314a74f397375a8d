#pragma once

#include <runtime/QOTBaseUnknown.h>
#include <runtime/QOTHandle.h>

namespace qmx::internal {
/// The one metaclass of that name, made on first use.
QOTMetaClass* fct_FindMetaObject(const char* name);
}  // namespace qmx::internal

/// Introduces an interface together with its handle and its identifier.
#define QOT_DECLARE_INTERFACE(Name)   \
  class Name;                         \
  using Name##_var = QOTHandle<Name>; \
  inline constexpr IID IID_##Name(#Name)

/// The base of an interface.
template <const IID& Id>
class QOTInterface : public virtual QOTBaseUnknown {
 public:
  static constexpr const IID& ClassId() { return Id; }
  static constexpr const char* ClassName() { return Id.Name(); }
  static QOTMetaClass* MetaObject() { return qmx::internal::fct_FindMetaObject(Id.Name()); }
};

/// The base of a class that adds interfaces to those of Base. The list is all that QueryInterface needs.
template <class Base, class... Interfaces>
class QOTExtends : public Base, public Interfaces... {
 public:
  using Base::Base;

  void* FindInterface(const IID& iid) override {
    void* found = nullptr;
    static_cast<void>(((iid == Interfaces::ClassId() && (found = static_cast<Interfaces*>(this), true)) || ...));
    return found ? found : Base::FindInterface(iid);
  }
};

/// A component that lists no interface yet.
class QOTComponent : public virtual QOTBaseUnknown {};

template <class... Interfaces>
using QOTImplements = QOTExtends<QOTComponent, Interfaces...>;
