/*
 * Finds the extension that gives an object an interface it does not implement itself, and creates
 * components by class name. Registrations fill one global registry: factories and declines filed
 * by interface, creators filed by class name, and the metaclasses that link an extension to the
 * late types it extends. A query reaches ExtensionFor, which checks the declines and then tries
 * the factories in the order of registration. Registration has to be over before queries run on
 * other threads, as the lookups of interfaces and creators take no lock.
 */
#include "host/runtime/Dictionary.h"

#include <algorithm>
#include <cstring>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include <runtime/QOTObject.h>

#include "host/runtime/FaultPoint.h"

namespace host {
namespace {

class MetaClass final : public QOTMetaClass {
 public:
  explicit MetaClass(std::string name, ENUMTypeOfClass typeOfClass = kImplementation, QOTMetaClass* interface = nullptr)
      : name_(std::move(name)), typeOfClass_(typeOfClass), interface_(interface) {}

  const char* IsA() const override { return name_.c_str(); }
  bool IsAKindOf(const char* name) const override {
    if (!name) return false;
    // A metaclass is of its own kind, of the root's kind and of whatever its interface answers to;
    // the late types that it extends do not count.
    return name_ == name || IID(name) == CLSID_QOTBaseUnknown || (interface_ && interface_->IsAKindOf(name));
  }
  ENUMTypeOfClass GetTypeOfClass() const override { return typeOfClass_; }
  void SetExtensionOf(QOTMetaClass* lateType) override {
    const qmx::internal::om_guard guard;
    if (lateType) lateTypes_.push_back(lateType);
  }

  bool Extends(const char* lateType) const {
    // Compares the text, since equal names held in different strings have different addresses.
    return std::ranges::any_of(lateTypes_, [&](QOTMetaClass* type) { return std::strcmp(type->IsA(), lateType) == 0; });
  }

 private:
  std::string name_;
  ENUMTypeOfClass typeOfClass_;
  QOTMetaClass* interface_;
  std::vector<QOTMetaClass*> lateTypes_;
};

struct Entry {
  const MetaClass* extension;  ///< Null for an entry that serves every late type.
  QOTFactoryFunction factory;
  QOTConditionFunction condition;

  bool operator==(const Entry&) const = default;
  bool Serves(QOTBaseUnknown& object) const {
    return (!extension || extension->Extends(object.IsA())) && (!condition || condition(&object));
  }
};

struct InterfaceEntries {
  std::vector<Entry> entries;
  std::vector<QOTConditionFunction> declines;
};

/// Written under the lock while libraries load; the interface entries are read without it afterwards.
struct Registry {
  // Recursive because functions that hold the lock call others that take it:
  // fct_RetrieveMetaObject keeps it while SetExtensionOf and MetaClassNamed lock again.
  std::recursive_mutex lock;
  // Pointers to the metaclasses are handed out, so the container must not move its elements when
  // it grows; a map and a list do not, a vector would.
  std::map<std::string, MetaClass, std::less<>> metaClasses;
  std::list<MetaClass> moduleClasses;  ///< One per request: a module keeps the metaclasses that it has built.
  std::unordered_map<std::uint64_t, InterfaceEntries> interfaces;
  std::map<std::string, QOTCreateFunction, std::less<>> creators;
  RegistrationLog* log = nullptr;
};

/// Never destroyed: components may outlive every static object.
Registry& TheRegistry() {
  static Registry& registry = *new Registry;
  return registry;
}

MetaClass& MetaClassNamed(const std::string& name) {
  const qmx::internal::om_guard guard;
  return TheRegistry().metaClasses.try_emplace(name, name).first->second;
}

void Enter(const IID& iid, const Entry& entry) {
  const qmx::internal::om_guard guard;
  std::vector<Entry>& entries = TheRegistry().interfaces[iid.Hash()].entries;
  // Equality covers the address of the extension, the factory and the condition, so only an exact
  // repeat is left out.
  if (std::ranges::find(entries, entry) == entries.end()) entries.push_back(entry);
}

/// The extension that gives the object the interface; null when there is none.
QOTBaseUnknown_var ExtensionFor(QOTBaseUnknown& object, const IID& iid) {
  const auto& interfaces = TheRegistry().interfaces;
  const auto found = interfaces.find(iid.Hash());
  if (found == interfaces.end()) return nullptr;
  // One decline that holds is enough to refuse the interface, whatever entries there are.
  for (const QOTConditionFunction declines : found->second.declines) {
    if (declines(&object)) return nullptr;
  }
  for (const Entry& entry : found->second.entries) {
    // Building an extension is not enough: one that lacks the interface is dropped, and the next
    // entry gets its turn.
    auto extension = QOTBaseUnknown_var::Adopt(entry.Serves(object) ? entry.factory(&object, nullptr) : nullptr);
    if (extension && extension->FindInterface(iid)) return extension;
  }
  return nullptr;
}

}  // namespace

void* QueryDictionary(QOTBaseUnknown& object, const IID& iid) {
  // Detach keeps the extension alive after the handle is gone, since the returned interface
  // belongs to it.
  QOTBaseUnknown* extension = ExtensionFor(object, iid).Detach();
  return extension ? extension->FindInterface(iid) : nullptr;
}

// May run a factory merely to learn the answer, and does not hand the extension on.
bool Answers(QOTBaseUnknown& object, const IID& iid) {
  return iid == CLSID_QOTBaseUnknown || object.FindInterface(iid) || ExtensionFor(object, iid);
}

RegistrationLog::RegistrationLog() {
  const qmx::internal::om_guard guard;
  TheRegistry().log = this;
}

RegistrationLog::~RegistrationLog() {
  const qmx::internal::om_guard guard;
  TheRegistry().log = nullptr;
}

void AddToDictionary(const IID& iid, QOTFactoryFunction factory) { Enter(iid, {nullptr, factory, nullptr}); }

Decline::Decline(QOTConditionFunction declines, std::initializer_list<IID> interfaces) {
  const qmx::internal::om_guard guard;
  for (const IID& iid : interfaces) TheRegistry().interfaces[iid.Hash()].declines.push_back(declines);
}

QOTMetaClass* Object::GetMetaObject() const { return &MetaClassNamed(IsA()); }
// Must not fall back on the base version, which asks GetMetaObject, which for this class asks IsA:
// the two would call each other without end.
const char* Object::IsA() const { return ClassName(); }

}  // namespace host

namespace qmx::internal {

om_guard::om_guard() { host::TheRegistry().lock.lock(); }
om_guard::~om_guard() { host::TheRegistry().lock.unlock(); }

QOTMetaClass* fct_FindMetaObject(const char* name) { return name ? &host::MetaClassNamed(name) : nullptr; }

QOTMetaClass* fct_RetrieveMetaObject(const char* className, ENUMTypeOfClass typeOfClass, QOTMetaClass* interface,
                                     const char* firstLateType, const char* /*framework*/,
                                     std::size_t /*instanceSize*/) {
  const om_guard guard;
  host::MetaClass& metaClass = host::TheRegistry().moduleClasses.emplace_back(className, typeOfClass, interface);
  // A null late type passes through: the lookup returns null and SetExtensionOf ignores it.
  metaClass.SetExtensionOf(fct_FindMetaObject(firstLateType));
  return &metaClass;
}

QOTMetaClass* Tie_InitMetaObject(const IID& /*iid*/, const char* interfaceName, QOTMetaClass* interface,
                                 QOTMetaClass* implementation, ENUMTypeOfClass typeOfClass) {
  const om_guard guard;
  // Interface QOTIRvxSplit and implementation Route give TIEQOTIRvxSplitRoute.
  const std::string name = std::string("TIE") + interfaceName + implementation->IsA();
  return &host::TheRegistry().moduleClasses.emplace_back(name, typeOfClass, interface);
}

}  // namespace qmx::internal

QOTMetaClass* QOTBaseUnknown::MetaObject() {
  static QOTMetaClass* const metaClass = &host::MetaClassNamed(ClassName());
  return metaClass;
}

QOTMetaClass* QOTBaseUnknown::GetMetaObject() const { return MetaObject(); }
const char* QOTBaseUnknown::IsA() const { return GetMetaObject()->IsA(); }
bool QOTBaseUnknown::IsAKindOf(const char* name) const { return GetMetaObject()->IsAKindOf(name); }

HRESULT QOTFillDictionary::Register(QOTMetaClass* extension, QOTMetaClass* interface, QOTFactoryFunction factory,
                                    QOTConditionFunction condition, int /*version*/) {
  if (!extension || !interface || !factory) return E_INVALIDARG;
  // The guard lives until the end of the if statement; Enter then takes the lock for itself.
  if (const qmx::internal::om_guard guard; host::TheRegistry().log) {
    host::TheRegistry().log->Add({extension->IsA(), interface->IsA()});
  }
  host::Enter(IID(interface->IsA()), {static_cast<host::MetaClass*>(extension), factory, condition});
  return S_OK;
}

HRESULT QOTFillDictionary::RegisterFunctionCreation(const char* className, QOTCreateFunction create) {
  if (!className || !create) return E_INVALIDARG;
  const qmx::internal::om_guard guard;
  if (host::TheRegistry().log) host::TheRegistry().log->Add({className, ""});
  // A second registration of a class name replaces the first, while Register collects entries side
  // by side.
  host::TheRegistry().creators[className] = create;
  return S_OK;
}

HRESULT QOTInstantiateComponent(const char* className, const IID& iid, void** out) {
  if (!className) return E_INVALIDARG;
  const auto& creators = host::TheRegistry().creators;
  // A refused lookup is treated like an unknown class: the component is null, and HandOut clears a
  // given out-parameter and returns E_FAIL.
  const auto found = host::MayLookUp(HOST_CALLER) ? creators.find(className) : creators.end();
  const auto component = QOTBaseUnknown_var::Adopt(found == creators.end() ? nullptr : found->second());
  return host::HandOut(component, iid, out);
}

// The pointer stays good for the life of the object, as the registry is never destroyed and its
// metaclasses do not move.
QOTObject::QOTObject(QOTUnicodeString lateType) : type_(&host::MetaClassNamed(lateType.Utf8())) {}
QOTMetaClass* QOTObject::GetMetaObject() const { return type_; }
