#pragma once

#include <knowledge/QOTILmvObject.h>
#include <knowledge/QOTIType.h>
#include <product/QOTIPLMComponent.h>

class QOTOrzPLMServices {
 public:
  // The configurations in which an instance, or that of an occurrence, is present. Empty for all of them.
  static HRESULT GetEffectivityExpressionOfInstance(QOTBaseUnknown* product, QOTUnicodeString& expression);
  static HRESULT SetEffectivityExpressionOfInstance(QOTBaseUnknown* product, const QOTUnicodeString& expression);
  /// Gives `target` the effectivity of `source`.
  static HRESULT SetEffectivity(QOTBaseUnknown* source, QOTBaseUnknown* target);
  /// Gives one reference all the attributes of another.
  static HRESULT CopyAttributesFromReference(const QOTILmvObject_var& source, const QOTILmvObject_var& target);

  /// One of the types that the platform itself defines.
  static HRESULT RetrieveKnowledgeType(const QOTUnicodeString& name, QOTIType_var& type);
  /// Opens the one stored reference of that type and name into `bag`, and hands out its interface `iid`. E_FAIL when
  /// there is none and S_FALSE when there are several; the host stores only materials.
  static HRESULT QueryAndOpenReference(const QOTIType_var& type, const QOTUnicodeString& name, const IID& iid,
                                       void** reference, QOTOmbLifeCycleRootsBag& bag);
  /// Whether the reference was released, so that new uses must start from a copy of it.
  static bool IsFrozen(const QOTBaseUnknown_var& reference);

  /// The discipline as the product data states it: the name of the discipline's base type that the product is a sort
  /// of, which tells a route from a part. Empty for a product without one.
  static HRESULT GetDiscipline(QOTBaseUnknown* product, QOTUnicodeString& discipline);
  static HRESULT DoesObjectSupportType(QOTBaseUnknown* product, const QOTUnicodeString& type, bool& supports);
};
