#pragma once

#include <type_traits>

#include <runtime/QOTInterface.h>

namespace host {

template <class T>
using Ref = QOTHandle<T>;

/// The base of the host's objects. A class names its late type by overriding IsA.
class Object : public QOTComponent {
 public:
  QOTMetaClass* GetMetaObject() const override;
  const char* IsA() const override;
};

template <class T>
constexpr const char* UniqueName() {
  return __PRETTY_FUNCTION__;
}

/// The base of a host class: it adds interfaces to those of Base, and lets As<Self> find the class behind any view.
template <class Self, class Base, class... Interfaces>
class Class : public QOTExtends<Base, Interfaces...> {
 public:
  using QOTExtends<Base, Interfaces...>::QOTExtends;
  using ThisClass = Self;

  static constexpr const IID& ClassId() { return kId; }

  void* FindInterface(const IID& iid) override {
    return iid == kId ? static_cast<Self*>(this) : QOTExtends<Base, Interfaces...>::FindInterface(iid);
  }

 private:
  static constexpr IID kId{UniqueName<Self>()};
};

/// The object behind a component when it is a T, else null. The pointer is not counted.
template <class T>
T* As(const QOTBaseUnknown* component) {
  if (!component) return nullptr;
  if constexpr (std::is_same_v<T, QOTBaseUnknown>) {
    return component->GetImpl();
  } else {
    static_assert(std::is_same_v<T, typename T::ThisClass>, "T must derive from Class<T, ...>");
    return static_cast<T*>(component->GetImpl()->FindInterface(T::ClassId()));
  }
}

/// Fills the out-parameter of an operation that takes the identifier of the wanted interface.
inline HRESULT HandOut(QOTBaseUnknown* object, const IID& iid, void** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  return object ? object->QueryInterface(iid, out) : E_FAIL;
}

}  // namespace host
