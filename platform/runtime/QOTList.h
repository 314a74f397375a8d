#pragma once

#include <initializer_list>
#include <type_traits>
#include <utility>
#include <vector>

#include <runtime/QOTHandle.h>
#include <runtime/QOTUnicodeString.h>

[[noreturn]] void QOTThrowIndexOutOfRange(int index, int size);

/// A 1-based list. An index out of range raises the platform error.
template <class T>
class QOTList {
 public:
  using value_type = T;
  using iterator = typename std::vector<T>::iterator;
  using const_iterator = typename std::vector<T>::const_iterator;

  QOTList() = default;
  QOTList(std::initializer_list<T> items) : items_(items) {}

  int Size() const { return static_cast<int>(items_.size()); }
  bool IsEmpty() const { return items_.empty(); }
  bool HasIndex(int index) const { return index >= 1 && index <= Size(); }
  T& operator[](int index) { return items_[Offset(index, Size())]; }
  const T& operator[](int index) const { return items_[Offset(index, Size())]; }

  void Append(T item) { items_.push_back(std::move(item)); }
  void AppendList(const QOTList& other) { items_.insert(items_.end(), other.begin(), other.end()); }
  void InsertAt(int index, T item) { items_.insert(items_.begin() + Offset(index, Size() + 1), std::move(item)); }
  void RemovePosition(int index) { items_.erase(items_.begin() + Offset(index, Size())); }
  void RemoveAll() { items_.clear(); }

  /// The first position of the item, or 0. Components are found by identity.
  int Locate(const T& item) const {
    for (int i = 0; i < Size(); ++i) {
      if (Same(items_[i], item)) return i + 1;
    }
    return 0;
  }

  /// Keeps the first of each.
  void RemoveDuplicates() {
    QOTList distinct;
    for (T& item : items_) {
      if (distinct.Locate(item) == 0) distinct.Append(std::move(item));
    }
    *this = std::move(distinct);
  }

  iterator begin() { return items_.begin(); }
  iterator end() { return items_.end(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }

  bool operator==(const QOTList& other) const { return items_ == other.items_; }

 private:
  static int Offset(int index, int size) {
    if (index < 1 || index > size) QOTThrowIndexOutOfRange(index, size);
    return index - 1;
  }

  static bool Same(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, QOTBaseUnknown*>) {
      return QOTIsSameObject(a, b);
    } else {
      return a == b;
    }
  }

  std::vector<T> items_;
};

using QOTRawCollint = QOTList<int>;
using QOTRawColldouble = QOTList<double>;
using QOTRawCollPV = QOTList<void*>;
using QOTListValQOTBoolean = QOTList<QOTBoolean>;
using QOTListValQOTUnicodeString = QOTList<QOTUnicodeString>;
using QOTListValQOTBaseUnknown_var = QOTList<QOTBaseUnknown_var>;

/// Raw pointers: whoever fills the list counts a reference for each entry, and whoever receives it releases them.
using QOTListPtrQOTBaseUnknown = QOTList<QOTBaseUnknown*>;

/// The filler's side of a raw pointer list.
inline void QOTAppendCounted(QOTListPtrQOTBaseUnknown& list, QOTBaseUnknown_var component) {
  list.Append(component.Get());
  component.Detach();
}

/// The receiver's side of a raw pointer list: releases its entries, from the back, when it goes out of scope.
class QOTCountedList : public QOTListPtrQOTBaseUnknown {
 public:
  QOTCountedList() = default;
  QOTCountedList(QOTCountedList&&) = default;
  ~QOTCountedList() {
    for (auto entry = end(); entry != begin();) {
      if (QOTBaseUnknown* component = *--entry) component->Release();
    }
  }
};
