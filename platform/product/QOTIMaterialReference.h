#pragma once

#include <product/QOTIPLMComponent.h>

/// The knowledge type of material references.
inline constexpr char kMaterialReferenceType[] = "QOTMatReference";
/// The knowledge type of what a material says for one kind of use.
inline constexpr char kMaterialDomainType[] = "MaterialDomain";

/// A material of a library.
QOT_DECLARE_INTERFACE(QOTIMaterialReference);
class QOTIMaterialReference : public QOTInterface<IID_QOTIMaterialReference> {
 public:
  /// What it says for each kind of use, such as a simulation.
  virtual HRESULT ListDomains(QOTListPtrQOTBaseUnknown& domains) = 0;
};

QOT_DECLARE_INTERFACE(QOTIMaterialReferenceProtected);
class QOTIMaterialReferenceProtected : public QOTInterface<IID_QOTIMaterialReferenceProtected> {
 public:
  /// Whether a part can be made of the material, and not only be covered with it.
  virtual bool HasCoreMaterial() = 0;
};

/// One application of a material.
QOT_DECLARE_INTERFACE(QOTIMatNewMaterialInstance);
class QOTIMatNewMaterialInstance : public QOTInterface<IID_QOTIMatNewMaterialInstance> {
 public:
  virtual HRESULT GetMaterialReference(QOTBaseUnknown** material) = 0;
};

/// What a material is applied to. A product and its representation share one core material.
QOT_DECLARE_INTERFACE(QOTOmbObjectInContext);
class QOTOmbObjectInContext : public QOTInterface<IID_QOTOmbObjectInContext> {
 public:
  /// `path` leads from a root to `target`; the host knows only the empty one, which means every place of the target.
  static HRESULT CreateObjectInContext(const QOTListValQOTBaseUnknown_var& path, const QOTIPLMComponent_var& target,
                                       QOTOmbObjectInContext** object);
};

class QOTMatAppliedAccess {
 public:
  /// `kind` is the class name of QOTIMatNewMaterialInstance or of QOTIMaterialReference. S_FALSE and null when no
  /// material is applied, or what is asked for is not loaded.
  static HRESULT GetMaterialCore(QOTOmbObjectInContext* object, QOTBaseUnknown** material, const char* kind);
  /// Replaces the core material.
  static HRESULT SetMaterialCore(QOTOmbObjectInContext* object, QOTIMaterialReference* material);
  static HRESULT RemoveAppliedMaterial(QOTIMatNewMaterialInstance* applied);
};

QOT_DECLARE_INTERFACE(QOTIPLMNavEntity);
class QOTIPLMNavEntity : public QOTInterface<IID_QOTIPLMNavEntity> {};

/// Loads the material references of a product of which only the structure is loaded.
QOT_DECLARE_INTERFACE(QOTIMaterialLoader);
class QOTIMaterialLoader : public QOTInterface<IID_QOTIMaterialLoader> {
 public:
  virtual HRESULT ListMaterialsToLoad(QOTList<QOTIPLMNavEntity_var>& entities) = 0;
  /// Loads those of the entities that are materials of this product.
  virtual HRESULT LoadMaterials(const QOTList<QOTIPLMNavEntity_var>& entities, QOTOmbLifeCycleRootsBag& bag) = 0;
};

class QOTOrzPhysAppServices {
 public:
  /// Empty for a product without a core material.
  static HRESULT GetCoreMaterialName(QOTBaseUnknown* product, QOTUnicodeString& name);
  static HRESULT GetMaterialName(QOTIMaterialReference* material, QOTUnicodeString& name);
};
