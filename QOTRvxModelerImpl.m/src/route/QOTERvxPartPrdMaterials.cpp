#include <product/QOTIMaterialReference.h>
#include <routing/QOTOrzPLMServices.h>
#include <routing/QOTOrzServices.h>
#include <runtime/QOTVariables.h>

#include "route/QOTERvxPartPrd.h"
#include "support/Domain.h"
#include "support/Products.h"
#include "support/Reports.h"
#include "support/Results.h"

namespace rvx {
namespace {

constexpr char kMaterialAttribute[] = "V_MaterialName";

HRESULT MaterialError(const char* key, const QOTUnicodeString& name) {
  constexpr SourceLine kWhere{"QOTERvxPartPrd", 321};
  return UserError(key, {name}, kWhere);
}

QOTUnicodeString CoreMaterialNameOf(QOTBaseUnknown* product) {
  QOTUnicodeString name;
  return SUCCEEDED(QOTOrzPhysAppServices::GetCoreMaterialName(product, name)) ? name : "";
}

QOTUnicodeString NameOf(QOTIMaterialReference* material) {
  QOTUnicodeString name;
  return SUCCEEDED(QOTOrzPhysAppServices::GetMaterialName(material, name)) ? name : "";
}

QOTOmbObjectInContext_var InContext(QOTBaseUnknown* product) {
  QOTOmbObjectInContext_var object;
  return SUCCEEDED(QOTOmbObjectInContext::CreateObjectInContext({}, product, object.Put())) ? object : nullptr;
}

/// The core material as an instance or as a reference.
template <class I>
HRESULT GetCore(QOTOmbObjectInContext* object, QOTHandle<I>& core) {
  QOTBaseUnknown_var found;
  const HRESULT result = QOTMatAppliedAccess::GetMaterialCore(object, found.Put(), I::ClassName());
  core = found;
  return result;
}

/// Leaves `material` null, and tells the user why, unless the name means exactly one core material.
HRESULT OpenCoreMaterial(const QOTUnicodeString& name, QOTOmbLifeCycleRootsBag& bag,
                         QOTIMaterialReference_var& material) {
  QOTIType_var type;
  QOTIMaterialReference_var found;
  HRESULT result = QOTOrzPLMServices::RetrieveKnowledgeType(kMaterialReferenceType, type);
  if (SUCCEEDED(result) && type) {
    result = QOTOrzPLMServices::QueryAndOpenReference(type, name, IID_QOTIMaterialReference, found.PutVoid(), bag);
  }
  if (!found && result == E_FAIL) return MaterialError("RvxMaterialNotFound", name);
  if (!found && result == S_FALSE) return MaterialError("RvxMultipleMaterialFound", name);
  if (!found) return result;

  const QOTIMaterialReferenceProtected_var uses(found);
  if (!uses || !uses->HasCoreMaterial()) return MaterialError("RvxNoCoreMaterial", name);
  material = found;
  return S_OK;
}

bool IsLoaded(const QOTIPLMNavReference_var& reference) {
  PLMRepLoadMode mode = kStructureMode;
  return reference && QOTOrzPLMObjServices::GetLoadMode(reference, mode) == S_OK &&
         (mode == kVisualizationMode || mode == kDesignMode);
}

HRESULT LoadMaterials(const QOTIMaterialLoader_var& loader, QOTOmbLifeCycleRootsBag& bag) {
  if (!loader) return E_NOINTERFACE;
  QOTList<QOTIPLMNavEntity_var> entities;
  if (const HRESULT listed = loader->ListMaterialsToLoad(entities); FAILED(listed)) return listed;
  if (const QOTIPLMNavEntity_var product{loader}) entities.Append(product);
  return entities.IsEmpty() ? S_OK : loader->LoadMaterials(entities, bag);
}

/// Leaves `material` null when the reference has none. What has to be loaded for it goes into `bag`.
HRESULT FindCoreMaterial(QOTBaseUnknown* reference, bool loaded, QOTOmbLifeCycleRootsBag& bag,
                         QOTIMaterialReference_var& material) {
  const QOTOmbObjectInContext_var object = InContext(reference);
  if (!object) return E_FAIL;

  QOTIMatNewMaterialInstance_var applied;
  HRESULT result = GetCore(object, applied);
  if (applied) {
    QOTBaseUnknown_var behind;
    result = applied->GetMaterialReference(behind.Put());
    material = behind;
    return result;
  }
  if (loaded) return result;

  result = GetCore(object, material);
  if (material) return result;
  result = LoadMaterials(reference, bag);
  return SUCCEEDED(result) ? GetCore(object, material) : result;
}

}  // namespace

HRESULT QOTERvxPartPrd::GetMaterialName(QOTUnicodeString& name) {
  name = CoreMaterialNameOf(this);
  if (name.IsEmpty() && !QOTGetEnv("OLD_BEHAVIOR_PREF_AND_NEW_UI")) {
    const QOTUnicodeString stored = TextOf(AttributeOf(ReferenceProductOf(this), kMaterialAttribute));
    if (stored.Compare("<Unset>") == QOTUnicodeString::kDifferent) name = stored;
  }
  return name.IsEmpty() ? E_FAIL : S_OK;
}

HRESULT QOTERvxPartPrd::SetMaterial(const QOTUnicodeString& name, QOTOmbLifeCycleRootsBag* bag) {
  if (name.IsEmpty() || !bag) return E_INVALIDARG;
  if (CoreMaterialNameOf(this) == name) return S_OK;
  const QOTIPrdObject_var reference = ReferenceProductOf(this);
  if (!reference) return E_FAIL;

  QOTIMaterialReference_var material;
  if (const HRESULT opened = OpenCoreMaterial(name, *bag, material); !material) return opened;
  const QOTOmbObjectInContext_var object = InContext(reference);
  if (!object) return MaterialError("RvxObjInCtxCreationFailed", name);

  // The design rules know a part's material by the attribute, so that must name what is applied.
  const QOTILmvParm_var previous = AttributeOf(reference, kMaterialAttribute);
  if (const QOTUnicodeString ownName = NameOf(material); previous && !ownName.IsEmpty()) {
    if (FAILED(WriteAttribute(reference, TextParameter(kMaterialAttribute, ownName)))) return E_FAIL;
  }
  const HRESULT applied = QOTMatAppliedAccess::SetMaterialCore(object, material);
  if (FAILED(applied) && previous) WriteAttribute(reference, previous);
  return applied;
}

HRESULT QOTERvxPartPrd::ApplyMaterial(QOTBaseUnknown* target, bool loaded) {
  if (!target) return E_INVALIDARG;
  const QOTIPrdObject_var reference = ReferenceProductOf(this);
  if (!reference) return E_FAIL;

  QOTOmbLifeCycleRootsBag bag;
  QOTIMaterialReference_var material;
  const HRESULT found = FindCoreMaterial(reference, loaded || IsLoaded(reference), bag, material);
  if (!material || !QOTIRvxPart_var(target)) return found;

  const QOTUnicodeString present = CoreMaterialNameOf(target);
  if (!present.IsEmpty() && present == NameOf(material)) return S_OK;
  const QOTOmbObjectInContext_var object = InContext(target);
  return object ? QOTMatAppliedAccess::SetMaterialCore(object, material) : E_FAIL;
}

HRESULT QOTERvxPartPrd::RemoveMaterial() {
  const QOTIPrdObject_var reference = ReferenceProductOf(this);
  const QOTOmbObjectInContext_var object = InContext(reference);
  QOTBaseUnknown_var core;
  if (!object ||
      FAILED(QOTMatAppliedAccess::GetMaterialCore(object, core.Put(), QOTIMatNewMaterialInstance::ClassName()))) {
    return E_FAIL;
  }
  if (!core) return S_FALSE;
  // A core that cannot be found as an applied material is there all the same, and cannot be removed.
  const QOTIMatNewMaterialInstance_var applied(core);
  if (!applied) return E_FAIL;

  if (FAILED(QOTMatAppliedAccess::RemoveAppliedMaterial(applied))) return E_FAIL;
  return OkOrFail(WriteAttribute(reference, TextParameter(kMaterialAttribute, "")));
}

}  // namespace rvx
