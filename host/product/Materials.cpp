#include "host/product/Materials.h"

#include <string_view>

#include "host/product/Product.h"
#include "host/runtime/Dictionary.h"
#include "host/runtime/FaultPoint.h"
#include "host/runtime/Lifetime.h"

namespace host {
namespace {

std::vector<const MaterialLibrary*>& OpenLibraries() {
  static std::vector<const MaterialLibrary*> libraries;
  return libraries;
}

/// The core material of one reference, which owns it.
class CoreMaterial final : public Class<CoreMaterial, Object> {
 public:
  static CoreMaterial& Of(Reference& reference) { return AttachmentOf<CoreMaterial>(reference); }

  Ref<Material> material;
  /// It was loaded on its own, ahead of the rest of its product.
  bool loadedAhead = false;
};

Material* LoadedMaterialOf(Reference& reference) {
  const CoreMaterial& core = CoreMaterial::Of(reference);
  return reference.IsLoaded() || core.loadedAhead ? core.material.Get() : nullptr;
}

class MaterialInstance final : public Class<MaterialInstance, Object, QOTIMatNewMaterialInstance> {
 public:
  MaterialInstance(Reference& target, Material& material) : target_(&target), material_(&material) {}

  HRESULT GetMaterialReference(QOTBaseUnknown** material) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return QOTHandOut(material_, material);
  }

  HRESULT Remove() const {
    CoreMaterial& core = CoreMaterial::Of(*target_);
    if (core.material != material_ || !target_->MayEdit()) return E_FAIL;
    core.material = nullptr;
    return S_OK;
  }

 private:
  Ref<Reference> target_;
  Ref<Material> material_;
};

class ObjectInContext final : public Class<ObjectInContext, Object, QOTOmbObjectInContext> {
 public:
  explicit ObjectInContext(Reference& target) : target_(&target) {}

  static Reference* TargetOf(const QOTBaseUnknown* object) {
    const auto* inContext = As<ObjectInContext>(object);
    return inContext ? ReferenceOf(inContext->target_) : nullptr;
  }

 private:
  Ref<Reference> target_;
};

class StoredComponent final : public View<QOTBaseUnknown, QOTIPLMComponent> {
 public:
  static bool AppliesTo(QOTBaseUnknown& object) { return As<Product>(&object) || As<Representation>(&object); }
};

class MaterialLoader final : public View<Reference, QOTIMaterialLoader, QOTIPLMNavEntity> {
 public:
  HRESULT ListMaterialsToLoad(QOTList<QOTIPLMNavEntity_var>& entities) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    const CoreMaterial& core = CoreMaterial::Of(Subject());
    if (core.material && !LoadedMaterialOf(Subject())) entities.Append(core.material);
    return Subject().IsDeleted() ? E_FAIL : S_OK;
  }

  HRESULT LoadMaterials(const QOTList<QOTIPLMNavEntity_var>& entities, QOTOmbLifeCycleRootsBag& bag) override {
    if (!MayRead(HOST_CALLER) || Subject().IsDeleted()) return E_FAIL;
    CoreMaterial& core = CoreMaterial::Of(Subject());
    if (!core.material || entities.Locate(core.material) == 0) return S_FALSE;
    bag.InsertRoot(core.material);
    core.loadedAhead = true;
    return S_OK;
  }
};

const Offer<StoredComponent> kStoredComponent;
const Offer<MaterialLoader> kMaterialLoader;

}  // namespace

MaterialLibrary::MaterialLibrary() { OpenLibraries().push_back(this); }
MaterialLibrary::~MaterialLibrary() { std::erase(OpenLibraries(), this); }

Material& MaterialLibrary::Add(QOTUnicodeString name, Material::Use use) {
  return *materials_.emplace_back(QOTMake<Material>(std::move(name), use));
}

std::vector<Material*> MaterialLibrary::Find(const QOTUnicodeString& name) {
  std::vector<Material*> found;
  for (const MaterialLibrary* library : OpenLibraries()) {
    for (const Ref<Material>& material : library->materials_) {
      if (material->Name() == name) found.push_back(material);
    }
  }
  return found;
}

void ApplyCoreMaterial(Reference& reference, Material& material) { CoreMaterial::Of(reference).material = &material; }

const Material* CoreMaterialOf(const Reference& reference) {
  const auto* core = As<CoreMaterial>(Lifetime::FindAttachment(reference, CoreMaterial::ClassId()));
  return core ? core->material.Get() : nullptr;
}

}  // namespace host

using host::As;

HRESULT QOTOmbObjectInContext::CreateObjectInContext(const QOTListValQOTBaseUnknown_var& path,
                                                     const QOTIPLMComponent_var& target,
                                                     QOTOmbObjectInContext** object) {
  if (!path.IsEmpty()) return E_NOTIMPL;
  const auto* representation = As<host::Representation>(target);
  host::Reference* reference = representation ? representation->Owner() : host::ReferenceOf(target);
  return QOTHandOut(reference ? QOTMake<host::ObjectInContext>(*reference) : nullptr, object);
}

HRESULT QOTMatAppliedAccess::GetMaterialCore(QOTOmbObjectInContext* object, QOTBaseUnknown** material,
                                             const char* kind) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  if (!material || !kind) return E_INVALIDARG;
  *material = nullptr;
  host::Reference* target = host::ObjectInContext::TargetOf(object);
  if (!target) return E_FAIL;

  host::Material* core = host::LoadedMaterialOf(*target);
  if (std::string_view(kind) == QOTIMaterialReference::ClassName()) return core ? QOTHandOut(core, material) : S_FALSE;
  if (std::string_view(kind) != QOTIMatNewMaterialInstance::ClassName()) return E_INVALIDARG;
  return core && target->IsLoaded() ? QOTHandOut(QOTMake<host::MaterialInstance>(*target, *core), material) : S_FALSE;
}

HRESULT QOTMatAppliedAccess::SetMaterialCore(QOTOmbObjectInContext* object, QOTIMaterialReference* material) {
  host::Reference* target = host::ObjectInContext::TargetOf(object);
  auto* core = As<host::Material>(material);
  if (!core || !core->HasCoreMaterial()) return E_INVALIDARG;
  if (!target || !target->MayEdit()) return E_FAIL;
  ApplyCoreMaterial(*target, *core);
  return S_OK;
}

HRESULT QOTMatAppliedAccess::RemoveAppliedMaterial(QOTIMatNewMaterialInstance* applied) {
  const auto* instance = As<host::MaterialInstance>(applied);
  return instance ? instance->Remove() : E_INVALIDARG;
}

HRESULT QOTOrzPhysAppServices::GetCoreMaterialName(QOTBaseUnknown* product, QOTUnicodeString& name) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  host::Reference* reference = host::ReferenceOf(product);
  const host::Material* core = reference ? host::CoreMaterial::Of(*reference).material.Get() : nullptr;
  name = core ? core->Name() : "";
  return reference ? S_OK : E_FAIL;
}

HRESULT QOTOrzPhysAppServices::GetMaterialName(QOTIMaterialReference* material, QOTUnicodeString& name) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  const auto* known = As<host::Material>(material);
  name = known ? known->Name() : "";
  return known ? S_OK : E_INVALIDARG;
}
