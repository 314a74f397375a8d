#pragma once

#include <cstddef>
#include <cstdint>

#include <runtime/QOTResult.h>

class QOTMetaClass;
class QOTSysWeakRef;
namespace host {
class Lifetime;
}

/// Names an interface. Identifiers compare by value, so they agree across libraries.
class IID {
 public:
  constexpr explicit IID(const char* name) : name_(name) {
    for (; *name != '\0'; ++name) hash_ = (hash_ ^ static_cast<unsigned char>(*name)) * 0x100000001b3;
  }

  constexpr const char* Name() const { return name_; }
  constexpr std::uint64_t Hash() const { return hash_; }
  constexpr bool operator==(const IID& other) const { return hash_ == other.hash_; }

 private:
  const char* name_;
  std::uint64_t hash_ = 0xcbf29ce484222325;
};

inline constexpr IID CLSID_QOTBaseUnknown{"QOTBaseUnknown"};

/// The base of every component: an object, or an extension that gives an object one more interface.
/// A new component holds one reference, which belongs to its creator.
class QOTBaseUnknown {
 public:
  QOTBaseUnknown(const QOTBaseUnknown&) = delete;
  QOTBaseUnknown& operator=(const QOTBaseUnknown&) = delete;

  /// Gives a counted pointer to the interface. Asks this component, then its object, then the dictionary.
  HRESULT QueryInterface(const IID& iid, void** out);
  void AddRef();
  void Release();

  virtual ~QOTBaseUnknown();
  virtual QOTMetaClass* GetMetaObject() const;
  /// The class name; for an object, its late type.
  virtual const char* IsA() const;
  bool IsAKindOf(const char* name) const;

  /// The object that this component extends, or the component itself. This is the component's identity.
  QOTBaseUnknown* GetImpl() const { return object_; }
  bool IsEqual(const QOTBaseUnknown* other) const { return other != nullptr && other->object_ == object_; }
  /// A counted weak reference to this component's object.
  QOTSysWeakRef* GetComponentWeakRef();

  /// An uncounted pointer to an interface that the class itself lists. QOTExtends writes this operation.
  virtual void* FindInterface(const IID&) { return nullptr; }

  static constexpr const IID& ClassId() { return CLSID_QOTBaseUnknown; }
  static constexpr const char* ClassName() { return CLSID_QOTBaseUnknown.Name(); }
  static QOTMetaClass* MetaObject();

  /// Gives null when memory runs out.
  static void* operator new(std::size_t size) noexcept;
  static void operator delete(void* memory) noexcept;

 protected:
  QOTBaseUnknown();

 private:
  friend class host::Lifetime;
  struct Attachments;

  QOTBaseUnknown* object_ = this;
  Attachments* attachments_ = nullptr;
  int references_ = 1;
  bool sharesLifeOfObject_ = false;
};

using IUnknown = QOTBaseUnknown;
