#pragma once

#include <cstddef>

#include <runtime/QOTInterface.h>

/// How the runtime treats the instances of a class.
enum ENUMTypeOfClass {
  kImplementation = 1,  ///< An object of its own.
  kDataExtension = 2,   ///< One instance per object, which lives and dies with it.
  kCodeExtension = 4,   ///< A new instance per request, which keeps its object alive.
  kForwardingClass = 6,
};

class QOTMetaClass {
 public:
  virtual const char* IsA() const = 0;
  virtual bool IsAKindOf(const char* name) const = 0;
  virtual ENUMTypeOfClass GetTypeOfClass() const = 0;
  /// Adds a late type that the class extends.
  virtual void SetExtensionOf(QOTMetaClass* lateType) = 0;

 protected:
  ~QOTMetaClass() = default;
};

using QOTCreateFunction = QOTBaseUnknown* (*)();
using QOTFactoryFunction = IUnknown* (*)(QOTBaseUnknown* object, QOTBaseUnknown* second);
using QOTConditionFunction = bool (*)(QOTBaseUnknown* object);

class QOTFillDictionary {
 public:
  /// From now on the late types of `extension` answer `interface` through `factory`.
  static HRESULT Register(QOTMetaClass* extension, QOTMetaClass* interface, QOTFactoryFunction factory,
                          QOTConditionFunction condition, int version);
  static HRESULT RegisterFunctionCreation(const char* className, QOTCreateFunction create);
};

/// Gives `object` an extension, as a counted pointer; null when `create` gives none or it lacks the interface.
/// The extension knows its object from the first line of its constructor.
IUnknown* ToCreateBOA(QOTBaseUnknown* object, QOTBaseUnknown* second, QOTMetaClass* extension, const IID& iid,
                      QOTCreateFunction create);

/// The base of a forwarding object: it offers an interface on behalf of an implementation that does not list it.
class QOTTie : public QOTComponent {
 protected:
  QOTBaseUnknown* Implementation() const { return implementation_; }

 private:
  friend class host::Lifetime;
  QOTHandle<QOTBaseUnknown> implementation_;
};

/// Takes over `tie` and binds it to `object` and to a new implementation. Gives the tie, or null after a failure.
/// `shared` is a slot of the class in which a runtime may cache an implementation.
IUnknown* Tie_Construct(QOTTie* tie, QOTMetaClass* tieClass, QOTBaseUnknown* object, ENUMTypeOfClass implementationType,
                        QOTBaseUnknown*& shared, QOTCreateFunction create, QOTBaseUnknown* second);

class QOTOMModule;
using QOTRegistrationFunction = QOTOMModule* (*)();

/// The bounds of a registration table: its leading and its trailing zero word.
struct QOTOMModuleInfo {
  const QOTRegistrationFunction* begin;
  const QOTRegistrationFunction* end;
};

/// A library announces itself to the runtime that is loading it by constructing its module object.
class QOTOMModule {
 public:
  explicit QOTOMModule(const QOTOMModuleInfo& info);
  const QOTOMModuleInfo& GetInfo() const { return info_; }

 private:
  QOTOMModuleInfo info_;
};

namespace qmx::internal {

/// Holds the runtime's lock on the metaclasses. A thread may hold it more than once.
class om_guard {
 public:
  om_guard();
  ~om_guard();
  om_guard(const om_guard&) = delete;
  om_guard& operator=(const om_guard&) = delete;
};

QOTMetaClass* fct_RetrieveMetaObject(const char* className, ENUMTypeOfClass typeOfClass, QOTMetaClass* interface,
                                     const char* firstLateType, const char* framework, std::size_t instanceSize);
QOTMetaClass* Tie_InitMetaObject(const IID& iid, const char* interfaceName, QOTMetaClass* interface,
                                 QOTMetaClass* implementation, ENUMTypeOfClass typeOfClass);

}  // namespace qmx::internal
