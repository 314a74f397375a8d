#pragma once

#include <vector>

#include <product/QOTIMaterialReference.h>

#include "host/runtime/Class.h"
#include "host/runtime/FaultPoint.h"

namespace host {

class Material final
    : public Class<Material, Object, QOTIMaterialReference, QOTIMaterialReferenceProtected, QOTIPLMNavEntity> {
 public:
  enum Use { kCore, kCoveringOnly };

  Material(QOTUnicodeString name, Use use) : name_(std::move(name)), use_(use) {}

  const QOTUnicodeString& Name() const { return name_; }
  bool HasCoreMaterial() override { return use_ == kCore; }

  void AddDomain(const QOTBaseUnknown_var& domain) { domains_.Append(domain); }
  HRESULT ListDomains(QOTListPtrQOTBaseUnknown& domains) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    for (const QOTBaseUnknown_var& domain : domains_) QOTAppendCounted(domains, domain);
    return S_OK;
  }

 private:
  QOTUnicodeString name_;
  Use use_;
  QOTListValQOTBaseUnknown_var domains_;
};

/// Materials that can be found by name, from any model, for as long as the library lives. Names need not be unique.
class MaterialLibrary {
 public:
  MaterialLibrary();
  ~MaterialLibrary();
  MaterialLibrary(const MaterialLibrary&) = delete;
  MaterialLibrary& operator=(const MaterialLibrary&) = delete;

  Material& Add(QOTUnicodeString name, Material::Use use = Material::kCore);
  /// In all libraries.
  static std::vector<Material*> Find(const QOTUnicodeString& name);

 private:
  std::vector<Ref<Material>> materials_;
};

class Reference;

/// Replaces the core material of a reference. This is the host's own way, which cannot fail.
void ApplyCoreMaterial(Reference& reference, Material& material);
/// The core material applied to a reference, loaded or not; null where none is.
const Material* CoreMaterialOf(const Reference& reference);

}  // namespace host
