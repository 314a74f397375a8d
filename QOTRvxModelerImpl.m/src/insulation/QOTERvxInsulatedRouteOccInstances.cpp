/*
 * Creates new insulations that continue existing ones along the route. For each continuation a new
 * product is placed beside its source, takes over the source's effectivity, groups, specification
 * and attributes, and is then handed to Insulate with its span and thickness. All sources are
 * measured before the first product is created, since their sizes decide the order of creation.
 */
#include <algorithm>
#include <utility>

#include <product/QOTOrzProdServices.h>
#include <routing/QOTIOrzGroup.h>
#include <routing/QOTIOrzSpecification.h>
#include <routing/QOTOrzPLMServices.h>

#include "insulation/QOTERvxInsulatedRouteOcc.h"
#include "support/Domain.h"
#include "support/Products.h"

namespace rvx {
namespace {

/// A new, empty product of that type beside `source`. Gives its instance, and its occurrence in the source's context.
HRESULT CreateSibling(const QOTIPrdObject_var& source, const QOTIType_var& type, QOTIPrdObject_var& instance,
                      QOTIPrdObject_var& occurrence) {
  QOTIPrdObject_var father;
  QOTIPrdObject_var context;
  if (!source || FAILED(source->GetFatherProduct(father.PutVoid(), IID_QOTIPrdObject)) ||
      FAILED(source->GetContextProduct(context.PutVoid(), IID_QOTIPrdObject))) {
    return E_FAIL;
  }
  // The new product is added to the reference of the father, which is what makes it a sibling of
  // the source.
  const QOTIPLMProducts_var siblings(ReferenceProductOf(father));
  QOTIPLMProducts_var reference;
  // The order matters: the part must exist before it can be added, and only the instance that
  // adding yields can be looked up in the context.
  if (!context || !siblings || FAILED(QOTOrzProdServices::Create3DPartFromType(type, reference)) ||
      FAILED(siblings->AddProduct(reference, instance.PutVoid(), IID_QOTIPrdObject)) ||
      FAILED(QOTOrzProdServices::GetInstanceInContext(instance, context, occurrence))) {
    return E_FAIL;
  }
  // A lookup that reports success but yields no occurrence is a failure here, so callers may use
  // the occurrence without testing it.
  return occurrence ? S_OK : E_FAIL;
}

// Enters the target in the source's owning group and in each logical line the source belongs to.
// Having no owning group is no failure, but groups that cannot be listed are one.
HRESULT CopyGroups(const QOTIOrzGroupable_var& source, QOTBaseUnknown* target) {
  if (!source) return E_FAIL;
  QOTIOrzGroup_var owner;
  if (SUCCEEDED(source->GetOwningGroup(owner)) && owner) owner->AddMember(target);

  QOTCountedList groups;
  if (FAILED(source->ListGroups(groups))) return E_FAIL;
  for (const QOTIOrzLogicalLine_var line : groups) {
    // Entries that are not logical lines convert to null and are skipped.
    if (line) line->AddMember(target);
  }
  return S_OK;
}

HRESULT CopySpecification(const QOTUnicodeString& discipline, const QOTIOrzPhysical_var& source,
                          const QOTIOrzPhysical_var& target) {
  const auto resources = AskDiscipline<QOTIOrzSpecResource>(discipline);
  if (!resources || !source) return E_FAIL;
  QOTUnicodeString resource;
  resources->GetResourceValue("InsulationSpec", resource);
  if (resource.IsEmpty()) return E_FAIL;

  QOTOrzWYDSpecification specification;
  QOTIOrzPhysical::Status status = QOTIOrzPhysical::kNoSpecification;
  // A source without a readable specification, or with a status up to kInherited, has nothing of
  // its own to copy, and that is a success. The comparison relies on the order of the status
  // values.
  if (FAILED(source->GetSpecification(resource, specification, status)) || status <= QOTIOrzPhysical::kInherited) {
    return S_OK;
  }
  if (!target) return E_FAIL;
  target->SetSpecification(specification, status);
  return S_OK;
}

// Works on the references of both, not on their occurrences. It reports no result, and if either
// reference is missing nothing is copied.
void CopyInsulationAttributes(QOTBaseUnknown* source, QOTBaseUnknown* target) {
  const QOTILmvObject_var from(ReferenceOf(source));
  const QOTILmvObject_var to(ReferenceOf(target));
  if (from && to) QOTOrzPLMServices::CopyAttributesFromReference(from, to);
}

}  // namespace

HRESULT QOTERvxInsulatedRouteOcc::CreateInsulationInstance(QOTBaseUnknown* source, QOTBaseUnknown_var& newInsulation) {
  const auto application = DisciplineInterface<QOTIOrzAppObject>(this);
  QOTIType_var type;
  if (!application || FAILED(application->GetPartType(type)) || !type) return E_FAIL;
  QOTIPrdObject_var instance;
  QOTIPrdObject_var occurrence;
  if (FAILED(CreateSibling(source, type, instance, occurrence))) return E_FAIL;
  // Handed out as soon as it exists, so the caller holds the new occurrence even when one of the
  // later steps fails.
  newInsulation = occurrence;

  HRESULT result = S_OK;
  if (!CopiesEffectivityByExpression()) {
    // A failure here is kept and returned at the end, after groups and specification have been
    // copied, whereas a failure to copy the expression returns at once.
    result = QOTOrzPLMServices::SetEffectivity(source, instance);
  } else if (FAILED(CopyEffectivityExpression(source, instance))) {
    return E_FAIL;
  }
  if (FAILED(CopyGroups(source, occurrence)) || FAILED(CopySpecification(DisciplineOf(this), source, occurrence))) {
    return E_FAIL;
  }
  return result;
}

HRESULT QOTERvxInsulatedRouteOcc::CreateInsulations(const std::vector<Continuation>& continuations, int start,
                                                    QOTListPtrQOTBaseUnknown& created) {
  // Each new insulation lies on the layers there that are smaller than its source, as its source did, and so on the
  // new ones made before it: they are made from the innermost source out, whatever order they are listed in. They are
  // handed out in the order of the list.
  std::vector<std::pair<double, std::size_t>> byOuterSize;
  // Measuring comes before any creation, so a source that is no insulation or has no size fails
  // the call while nothing has been made yet.
  for (std::size_t i = 0; i < continuations.size(); ++i) {
    const QOTIRvxInsulationRoute_var source(continuations[i].source);
    double size = 0.0;
    if (!source || FAILED(source->GetSectionOuterSize(size))) return E_FAIL;
    byOuterSize.emplace_back(size, i);
  }
  // Sources of equal size keep their order in the list. Sizes 120, 80, 120 are handled as entries
  // 1, 0, 2 and still handed out as 0, 1, 2, because each result goes into the slot of its entry.
  std::ranges::stable_sort(byOuterSize, {}, &std::pair<double, std::size_t>::first);

  std::vector<QOTBaseUnknown_var> made(continuations.size());
  const auto make = [&](const Continuation& continuation, double size, QOTBaseUnknown_var& insulation) {
    const auto& [source, type, thickness, end, endSetBack] = continuation;
    // A continuation has to run up the route, so an end at or below the start is refused. The
    // thickness test is written as a negation so that it refuses NaN as well as zero and negative
    // values.
    if (end <= start || !(thickness > 0.0) || FAILED(CreateInsulationInstance(source, insulation))) return E_FAIL;
    CopyInsulationAttributes(source, insulation);
    // The new insulation begins exactly at the start node, hence the set-back of 0.0, and only its
    // far end may be set back.
    return Insulate(insulation, {{start, end}, 0.0, endSetBack}, type, thickness, size);
  };
  HRESULT result = S_OK;
  for (const auto& [size, i] : byOuterSize) {
    QOTBaseUnknown_var insulation;
    result = make(continuations[i], size, insulation);
    // The first failure stops the loop. What was completed before it is still handed out below,
    // together with a failed result, so the caller has to look at the list in both cases.
    if (FAILED(result)) break;
    made[i] = insulation;
  }
  for (const QOTBaseUnknown_var& insulation : made) {
    if (insulation) QOTAppendCounted(created, insulation);
  }
  return SUCCEEDED(result) ? S_OK : E_FAIL;
}

}  // namespace rvx
