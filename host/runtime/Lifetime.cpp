#include "host/runtime/Lifetime.h"

#include <atomic>
#include <new>
#include <vector>

#include <runtime/QOTSysWeakRef.h>

#include "host/runtime/Dictionary.h"
#include "host/runtime/FaultPoint.h"

namespace {

/// What the component that is constructed next on this thread is to extend.
struct Birth {
  QOTBaseUnknown* object = nullptr;
  bool sharesLifeOfObject = false;
};
thread_local Birth nextBirth;

/// Held by a component that is being destroyed, so that a passing handle to it does not destroy it again.
constexpr int kReferencesWhileDying = 1 << 30;

class WeakReference final : public QOTSysWeakRef {
 public:
  explicit WeakReference(QOTBaseUnknown* target) : target_(target) {}
  QOTBaseUnknown* GetComponent() const override { return QOTBaseUnknown_var(target_).Detach(); }
  void Expire() { target_ = nullptr; }

 private:
  QOTBaseUnknown* target_;
};

}  // namespace

struct QOTBaseUnknown::Attachments {
  struct Entry {
    IID key;
    QOTBaseUnknown* component;
  };
  std::vector<Entry> entries;
  QOTHandle<WeakReference> weakReference;
};

QOTBaseUnknown::QOTBaseUnknown() {
  const Birth birth = std::exchange(nextBirth, {});
  if (!birth.object) return;
  object_ = birth.object;
  sharesLifeOfObject_ = birth.sharesLifeOfObject;
  if (!sharesLifeOfObject_) object_->AddRef();
}

QOTBaseUnknown::~QOTBaseUnknown() {
  host::Lifetime::DropAttachments(*this);
  if (object_ != this && !sharesLifeOfObject_) object_->Release();
}

void* QOTBaseUnknown::operator new(std::size_t size) noexcept { return ::operator new(size, std::nothrow); }
void QOTBaseUnknown::operator delete(void* memory) noexcept { ::operator delete(memory); }

void QOTBaseUnknown::AddRef() {
  QOTBaseUnknown* counter = sharesLifeOfObject_ ? object_ : this;
  std::atomic_ref(counter->references_).fetch_add(1, std::memory_order_relaxed);
}

void QOTBaseUnknown::Release() {
  QOTBaseUnknown* counter = sharesLifeOfObject_ ? object_ : this;
  if (std::atomic_ref(counter->references_).fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  counter->references_ = kReferencesWhileDying;
  host::Lifetime::DropAttachments(*counter);
  delete counter;
}

HRESULT QOTBaseUnknown::QueryInterface(const IID& iid, void** out) {
  if (!out) return E_INVALIDARG;
  // An object always answers as itself; only a lookup for some other view can find nothing.
  if (iid != CLSID_QOTBaseUnknown && !host::MayLookUp(HOST_CALLER)) {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  if (iid == CLSID_QOTBaseUnknown) {
    object_->AddRef();
    *out = object_;
  } else if (void* listed = FindInterface(iid)) {
    AddRef();
    *out = listed;
  } else if (object_ != this) {
    return object_->QueryInterface(iid, out);
  } else {
    *out = host::QueryDictionary(*this, iid);
  }
  return *out ? S_OK : E_NOINTERFACE;
}

QOTSysWeakRef* QOTBaseUnknown::GetComponentWeakRef() {
  Attachments*& attachments = object_->attachments_;
  if (!attachments) attachments = new Attachments;
  if (!attachments->weakReference) attachments->weakReference = QOTMake<WeakReference>(object_);
  return QOTHandle<WeakReference>(attachments->weakReference).Detach();
}

namespace host {

QOTBaseUnknown* Lifetime::Extend(QOTBaseUnknown& object, ENUMTypeOfClass type, const IID& key,
                                 QOTCreateFunction create) {
  const bool shared = type == kDataExtension;
  QOTBaseUnknown* extension = shared ? FindAttachment(object, key) : nullptr;
  if (!extension) {
    nextBirth = {object.GetImpl(), shared};
    extension = create();
    nextBirth = {};
    if (!extension) return nullptr;
    if (shared) Attach(object, key, extension);
  }
  if (shared) extension->AddRef();
  return extension;
}

bool Lifetime::BindTie(QOTTie& tie, QOTBaseUnknown& object, QOTBaseUnknown* countedImplementation) {
  tie.implementation_ = QOTBaseUnknown_var::Adopt(countedImplementation);
  tie.object_ = object.GetImpl();
  tie.object_->AddRef();
  return countedImplementation != nullptr;
}

QOTBaseUnknown* Lifetime::FindAttachment(const QOTBaseUnknown& holder, const IID& key) {
  if (const QOTBaseUnknown::Attachments* attachments = holder.GetImpl()->attachments_) {
    for (const auto& entry : attachments->entries) {
      if (entry.key == key) return entry.component;
    }
  }
  return nullptr;
}

void Lifetime::Attach(QOTBaseUnknown& holder, const IID& key, QOTBaseUnknown* counted) {
  QOTBaseUnknown::Attachments*& attachments = holder.GetImpl()->attachments_;
  if (!attachments) attachments = new QOTBaseUnknown::Attachments;
  attachments->entries.push_back({key, counted});
}

void Lifetime::DropAttachments(QOTBaseUnknown& holder) {
  QOTBaseUnknown::Attachments* attachments = std::exchange(holder.attachments_, nullptr);
  if (!attachments) return;
  if (attachments->weakReference) attachments->weakReference->Expire();
  for (const auto& entry : attachments->entries) {
    if (entry.component->sharesLifeOfObject_) {
      delete entry.component;
    } else {
      entry.component->Release();
    }
  }
  delete attachments;
}

}  // namespace host

IUnknown* ToCreateBOA(QOTBaseUnknown* object, QOTBaseUnknown* /*second*/, QOTMetaClass* extension, const IID& iid,
                      QOTCreateFunction create) {
  if (!object || !extension || !create) return nullptr;
  auto made = QOTBaseUnknown_var::Adopt(
      host::Lifetime::Extend(*object, extension->GetTypeOfClass(), IID(extension->IsA()), create));
  return made && made->FindInterface(iid) ? made.Detach() : nullptr;
}

IUnknown* Tie_Construct(QOTTie* tie, QOTMetaClass* tieClass, QOTBaseUnknown* object, ENUMTypeOfClass implementationType,
                        QOTBaseUnknown*& /*shared*/, QOTCreateFunction create, QOTBaseUnknown* /*second*/) {
  auto owned = QOTHandle<QOTTie>::Adopt(tie);
  if (!tie || !tieClass || !object || !create) return nullptr;
  QOTBaseUnknown* implementation = host::Lifetime::Extend(*object, implementationType, IID(tieClass->IsA()), create);
  return host::Lifetime::BindTie(*tie, *object, implementation) ? owned.Detach() : nullptr;
}
