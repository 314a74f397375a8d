#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include <runtime/QOTDictionary.h>

#include "host/runtime/Class.h"
#include "host/runtime/Lifetime.h"

namespace host {

/// A counted pointer to the interface that the dictionary has for the object, or null.
void* QueryDictionary(QOTBaseUnknown& object, const IID& iid);

bool Answers(QOTBaseUnknown& object, const IID& iid);

/// What the dictionary is asked to register while it lives, in order, also what it holds already: the class and the
/// interface of each entry, with an empty interface for a creation by name.
class RegistrationLog {
 public:
  struct Entry {
    std::string className;
    std::string interfaceName;
  };

  RegistrationLog();
  ~RegistrationLog();
  RegistrationLog(const RegistrationLog&) = delete;
  RegistrationLog& operator=(const RegistrationLog&) = delete;

  const std::vector<Entry>& Entries() const { return entries_; }
  void Add(Entry entry) { entries_.push_back(std::move(entry)); }

 private:
  std::vector<Entry> entries_;
};

/// Enters a factory that is tried on objects of every late type.
void AddToDictionary(const IID& iid, QOTFactoryFunction factory);

/// At namespace scope: objects for which `declines` holds do not answer these interfaces, whatever is registered for
/// their late type.
struct Decline {
  Decline(QOTConditionFunction declines, std::initializer_list<IID> interfaces);
};

/// The base of a host extension, by which a layer gives interfaces to the objects of a lower one. A view is made per
/// request and keeps no state. It may hide AppliesTo in order to serve only some subjects.
template <class SubjectClass, class... Interfaces>
class View : public QOTImplements<Interfaces...> {
 public:
  static bool AppliesTo(SubjectClass&) { return true; }

  template <class Self>
  static void Register() {
    (AddToDictionary(Interfaces::ClassId(), &Create<Self>), ...);
  }

 protected:
  SubjectClass& Subject() const { return *As<SubjectClass>(this); }

 private:
  template <class Self>
  static IUnknown* Create(QOTBaseUnknown* object, QOTBaseUnknown* /*second*/) {
    auto* subject = As<SubjectClass>(object);
    if (!subject || !Self::AppliesTo(*subject)) return nullptr;
    return Lifetime::Extend(*object, kCodeExtension, CLSID_QOTBaseUnknown,
                            []() -> QOTBaseUnknown* { return new Self; });
  }
};

/// At namespace scope: enters a view in the dictionary.
template <class ViewClass>
struct Offer {
  Offer() { ViewClass::template Register<ViewClass>(); }
};

/// At namespace scope: lets QOTInstantiateComponent make a class by its name.
template <class Component>
struct OfferByName {
  explicit OfferByName(const char* className) {
    QOTFillDictionary::RegisterFunctionCreation(className, []() -> QOTBaseUnknown* { return new Component; });
  }
};

}  // namespace host
