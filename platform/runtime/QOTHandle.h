#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include <runtime/QOTBaseUnknown.h>

[[noreturn]] void QOTThrowNullHandle();

/// Whether two pointers are views of one object, or are both null.
inline bool QOTIsSameObject(const QOTBaseUnknown* a, const QOTBaseUnknown* b) {
  return a != nullptr ? a->IsEqual(b) : b == nullptr;
}

/// A counted view of a component through the interface I. It can be made from any component, and is null when the
/// component does not answer I. Handles compare by the identity of their objects.
template <class I>
class QOTHandle {
 public:
  QOTHandle() = default;
  QOTHandle(std::nullptr_t) {}
  template <class Other>
  QOTHandle(Other* component) : pointer_(Acquire(component)) {}
  template <class Other>
  QOTHandle(const QOTHandle<Other>& other) : pointer_(Acquire(other.Get())) {}
  QOTHandle(const QOTHandle& other) : pointer_(Acquire(other.pointer_)) {}
  QOTHandle(QOTHandle&& other) noexcept : pointer_(other.Detach()) {}
  ~QOTHandle() {
    if (pointer_) pointer_->Release();
  }

  QOTHandle& operator=(QOTHandle other) noexcept {
    std::swap(pointer_, other.pointer_);
    return *this;
  }

  /// Takes over the reference that the caller holds.
  static QOTHandle Adopt(I* counted) {
    QOTHandle handle;
    handle.pointer_ = counted;
    return handle;
  }

  I* Get() const { return pointer_; }
  operator I*() const { return pointer_; }
  I& operator*() const { return *operator->(); }
  I* operator->() const {
    if (!pointer_) QOTThrowNullHandle();
    return pointer_;
  }

  /// Empties the handle and offers it as the out-parameter of a call that hands out a counted pointer.
  I** Put() {
    *this = nullptr;
    return &pointer_;
  }
  void** PutVoid() { return reinterpret_cast<void**>(Put()); }

  /// Hands this handle's reference to the caller.
  I* Detach() { return std::exchange(pointer_, nullptr); }

  template <class Other>
  bool operator==(const QOTHandle<Other>& other) const {
    return QOTIsSameObject(pointer_, other.Get());
  }
  template <class Other>
  bool operator==(Other* other) const {
    return QOTIsSameObject(pointer_, other);
  }
  bool operator==(std::nullptr_t) const { return pointer_ == nullptr; }

 private:
  template <class Other>
  static I* Acquire(Other* component) {
    if (!component) return nullptr;
    auto* source = const_cast<std::remove_const_t<Other>*>(component);
    if constexpr (std::is_base_of_v<I, Other> && !std::is_same_v<I, QOTBaseUnknown>) {
      source->AddRef();
      return source;
    } else {
      void* found = nullptr;
      source->QueryInterface(I::ClassId(), &found);
      return static_cast<I*>(found);
    }
  }

  I* pointer_ = nullptr;
};

using QOTBaseUnknown_var = QOTHandle<QOTBaseUnknown>;

/// Makes a component and gives the handle that holds its only reference.
template <class Class, class... Arguments>
QOTHandle<Class> QOTMake(Arguments&&... arguments) {
  return QOTHandle<Class>::Adopt(new Class(std::forward<Arguments>(arguments)...));
}

/// Fills an out-parameter with a counted pointer to the component's interface I; E_FAIL and null when it has none.
template <class I>
HRESULT QOTHandOut(std::type_identity_t<QOTHandle<I>> component, I** out) {
  if (!out) return E_INVALIDARG;
  *out = component.Detach();
  return *out ? S_OK : E_FAIL;
}
