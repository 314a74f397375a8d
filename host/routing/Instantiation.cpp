/*
 * Creates references from a type, finds an instance's occurrence within a context, and carries
 * effectivity and attributes from one product to another. Effectivity is text attached to an
 * instance, so the getter, the setter and the copy between products all go through InstanceBehind
 * to reach it.
 */
#include <product/QOTOrzProdServices.h>
#include <routing/QOTOrzPLMServices.h>

#include "host/routing/Disciplines.h"
#include "host/routing/ProductRecords.h"
#include "host/runtime/Dictionary.h"
#include "host/runtime/FaultPoint.h"
#include "host/runtime/Lifetime.h"

// What it takes to make a new product like another.
namespace host {
namespace {

struct Effectivity final : Class<Effectivity, Object> {
  QOTUnicodeString expression;
};

/// Of an instance or an occurrence; null for anything else, and for what is deleted.
Instance* InstanceBehind(const QOTBaseUnknown* product) {
  // An occurrence leads to its instance, so occurrences of one instance share a single
  // effectivity.
  const auto* occurrence = As<Occurrence>(product);
  Instance* instance = occurrence ? occurrence->GetInstance() : As<Instance>(product);
  return instance && !instance->IsDeleted() ? instance : nullptr;
}

class ApplicationObject final : public View<Product, QOTIOrzAppObject> {
 public:
  static bool AppliesTo(Product& product) { return IsProductOfType(&product, kRouteType); }

  HRESULT GetPartType(QOTIType_var& type) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    const Discipline* discipline = FindDiscipline(Subject().Definition().Discipline());
    // The type reported is that of the insulation which belongs to the route's discipline, not
    // that of the route. A route whose discipline is not found has none.
    type = discipline ? KnowledgeType::Derive(discipline->insulationType, kInsulationType) : nullptr;
    return type ? S_OK : E_FAIL;
  }
};

const Offer<ApplicationObject> kApplicationObject;

}  // namespace

QOTUnicodeString EffectivityOf(const Instance& instance) {
  const auto* effectivity = As<Effectivity>(Lifetime::FindAttachment(instance, Effectivity::ClassId()));
  return effectivity ? effectivity->expression : "";
}
}  // namespace host

using host::As;

HRESULT QOTOrzProdServices::Create3DPartFromType(const QOTIType_var& type, QOTIPLMProducts_var& reference) {
  auto* sort = As<host::KnowledgeType>(type);
  const host::Discipline* discipline = sort ? host::DisciplineOfType(*sort) : nullptr;
  // Cleared before the first return, so a caller never keeps an old reference after a failure.
  reference = nullptr;
  if (!discipline) return E_INVALIDARG;
  if (host::PassFaultPoint()) reference = MakeDomainReference(*discipline, *sort, sort->GetName());
  return reference ? S_OK : E_FAIL;
}

HRESULT QOTOrzProdServices::GetInstanceInContext(const QOTIPrdObject_var& instance, const QOTIPrdObject_var& context,
                                                 QOTIPrdObject_var& occurrence) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  const auto* placed = As<host::Instance>(instance);
  const host::Occurrence* top = host::OccurrenceOf(context);
  occurrence = nullptr;
  if (!placed || !top) return E_INVALIDARG;
  for (host::Occurrence* candidate : placed->Occurrences()) {
    // The climb starts at the father, so the context does not count as lying within itself. If a
    // bracket is placed left and right, its bolt has two occurrences; with the right bracket as
    // context, the climb from the left bolt ends without a match and the right bolt is returned.
    // Once one is found, this condition passes over the remaining candidates.
    for (const host::Occurrence* above = candidate->Father(); above && !occurrence; above = above->Father()) {
      if (above == top) occurrence = candidate;
    }
  }
  return occurrence ? S_OK : E_FAIL;
}

HRESULT QOTOrzPLMServices::GetEffectivityExpressionOfInstance(QOTBaseUnknown* product, QOTUnicodeString& expression) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  host::Instance* instance = host::InstanceBehind(product);
  expression = instance ? host::AttachmentOf<host::Effectivity>(*instance).expression : "";
  return instance ? S_OK : E_FAIL;
}

HRESULT QOTOrzPLMServices::SetEffectivityExpressionOfInstance(QOTBaseUnknown* product,
                                                              const QOTUnicodeString& expression) {
  host::Instance* instance = host::InstanceBehind(product);
  if (!instance || !instance->MayEdit()) return E_FAIL;
  host::AttachmentOf<host::Effectivity>(*instance).expression = expression;
  return S_OK;
}

HRESULT QOTOrzPLMServices::SetEffectivity(QOTBaseUnknown* source, QOTBaseUnknown* target) {
  QOTUnicodeString expression;
  const HRESULT result = GetEffectivityExpressionOfInstance(source, expression);
  // The source is read first, and a failure there leaves the target as it was.
  return FAILED(result) ? result : SetEffectivityExpressionOfInstance(target, expression);
}

HRESULT QOTOrzPLMServices::CopyAttributesFromReference(const QOTILmvObject_var& source,
                                                       const QOTILmvObject_var& target) {
  auto* from = As<host::Reference>(source);
  auto* to = As<host::Reference>(target);
  if (!from || !to || from == to) return E_INVALIDARG;
  // The source need only exist, while the target must be open to editing.
  if (from->IsDeleted() || !to->MayEdit()) return E_FAIL;
  for (const host::Ref<host::Parameter>& attribute : from->Attributes().All()) {
    host::Parameter* own = to->Attributes().Find(attribute->Name());
    // An attribute that the target already has is assigned in place, and is defined anew only if
    // that fails. Attributes that only the target has are kept: A=1, B=2 copied onto B=5, C=7
    // gives A=1, B=2, C=7.
    if (!own || FAILED(own->Assign(attribute->Content())))
      to->Attributes().Define(attribute->Name(), attribute->Content());
  }
  return S_OK;
}
