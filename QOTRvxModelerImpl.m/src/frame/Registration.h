/*
 * Turns each row into a static description, a metaclass built on demand, an exported factory and a
 * registration function. The row macros specialise RowOf, and MetaClassOf reads that description
 * when it is first asked. The exported factories call CreateBoa or CreateTie, while Register and
 * RegisterByName enter a class in the dictionary and return the module object. A RowOf
 * specialisation must stand before the code that uses it, so these macros are expanded ahead of
 * the registration table.
 */
#pragma once

#include <atomic>
#include <span>

#include "frame/Extension.h"
#include "frame/Module.h"

// What a row of RegistrationRows.def expands to. Only RegistrationTable.cpp includes this.
namespace rvx {

struct Row {
  const char* className;
  ENUMTypeOfClass typeOfClass;
  QOTMetaClass* (*interfaceMetaClass)();
  // Needs at least one name, since MetaClassOf reads front() without a test.
  std::span<const char* const> lateTypes;
};

template <class Class>
struct RowOf;

QOTOMModule* ModuleObject();

/// Fills a metaclass slot once, however many threads ask for it first.
template <class Build>
QOTMetaClass* BuildOnce(std::atomic<QOTMetaClass*>& slot, Build build) {
  // This first load avoids the guard once the slot is filled. The second one, under the guard, is
  // needed because another thread may have built the metaclass in between. A null result leaves
  // the slot empty, so the next call builds again.
  if (QOTMetaClass* built = slot.load()) return built;
  // A build can ask for another metaclass, as ForwarderMetaClassOf does, so one thread may enter
  // this guard twice.
  const qmx::internal::om_guard guard;
  if (!slot.load()) slot.store(build());
  return slot.load();
}

template <class Class>
QOTMetaClass* MetaClassOf() {
  static std::atomic<QOTMetaClass*> slot;
  return BuildOnce(slot, [] {
    const Row& row = RowOf<Class>::kRow;
    QOTMetaClass* metaClass = qmx::internal::fct_RetrieveMetaObject(
        row.className, row.typeOfClass, row.interfaceMetaClass(), row.lateTypes.front(), kFramework, sizeof(Class));
    // The first name went into the creation call. A row with two late types runs this loop once,
    // for the second.
    for (const char* lateType : row.lateTypes.subspan(1)) {
      metaClass->SetExtensionOf(qmx::internal::fct_FindMetaObject(lateType));
    }
    return metaClass;
  });
}

template <class Class, class Interface>
QOTMetaClass* ForwarderMetaClassOf() {
  static std::atomic<QOTMetaClass*> slot;
  return BuildOnce(slot, [] {
    return qmx::internal::Tie_InitMetaObject(Interface::ClassId(), Interface::ClassName(), Interface::MetaObject(),
                                             MetaClassOf<Class>(), kForwardingClass);
  });
}

template <class Class>
QOTBaseUnknown* Create() {
  return new Class;
}

template <class Class, class Interface>
IUnknown* CreateBoa(QOTBaseUnknown* object, QOTBaseUnknown* second) {
  // A class that is an object of its own extends nothing: its instances are made by name.
  constexpr bool kExtends = RowOf<Class>::kRow.typeOfClass != kImplementation;
  // Captures nothing, so that it can convert to a plain function pointer; kExtends is a constant
  // and needs no capture.
  const QOTCreateFunction create = [] { return kExtends ? Create<Class>() : nullptr; };
  return ToCreateBOA(object, second, MetaClassOf<Class>(), Interface::ClassId(), create);
}

template <class Class, class Tie>
IUnknown* CreateTie(QOTBaseUnknown* object, QOTBaseUnknown* second) {
  static QOTBaseUnknown* shared = nullptr;
  return Tie_Construct(new Tie, Tie::MetaObject(), object, MetaClassOf<Class>()->GetTypeOfClass(), shared,
                       &Create<Class>, second);
}

template <class Class, class Interface, QOTFactoryFunction Factory>
QOTOMModule* Register() {
  constexpr int kEntryVersion = 1;
  QOTFillDictionary::Register(MetaClassOf<Class>(), Interface::MetaObject(), Factory, nullptr, kEntryVersion);
  return ModuleObject();
}

// QOT_BY_NAME defines no RowOf, so the class needs a BOA or TIE row as well.
template <class Class>
QOTOMModule* RegisterByName() {
  QOTFillDictionary::RegisterFunctionCreation(RowOf<Class>::kRow.className, &Create<Class>);
  return ModuleObject();
}

}  // namespace rvx

// The explicit instantiation gives files that see just the declaration in Extension.h a
// MetaClassOf to link with.
#define QOT_DEFINE_ROW(Class, Interface, typeOfClass, ...)                              \
  template <>                                                                           \
  struct rvx::RowOf<rvx::Class> {                                                       \
    static constexpr const char* kLateTypes[] = {__VA_ARGS__};                          \
    static constexpr Row kRow{#Class, typeOfClass, &Interface::MetaObject, kLateTypes}; \
  };                                                                                    \
  template QOTMetaClass* rvx::MetaClassOf<rvx::Class>();

#define QOT_DEFINE_BOA(Class, Interface, typeOfClass, ...)                                                      \
  QOT_DEFINE_ROW(Class, Interface, typeOfClass, __VA_ARGS__)                                                    \
  extern "C" QOT_EXPORT IUnknown* CreateBOA##Interface##Class(QOTBaseUnknown* object, QOTBaseUnknown* second) { \
    return rvx::CreateBoa<rvx::Class, Interface>(object, second);                                               \
  }

// The class's own metaclass is built on QOTBaseUnknown; the interface goes to the metaclass of the
// forwarder.
#define QOT_DEFINE_TIE(Class, Interface, typeOfClass, ...)                                                         \
  QOT_DEFINE_ROW(Class, QOTBaseUnknown, typeOfClass, __VA_ARGS__)                                                  \
  QOTMetaClass* TIE##Interface##Class::MetaObject() { return rvx::ForwarderMetaClassOf<rvx::Class, Interface>(); } \
  extern "C" QOT_EXPORT IUnknown* CreateTIE##Interface##Class(QOTBaseUnknown* object, QOTBaseUnknown* second) {    \
    return rvx::CreateTie<rvx::Class, TIE##Interface##Class>(object, second);                                      \
  }
