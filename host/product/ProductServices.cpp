/*
 * Answers queries that lead from a product, a shape or a geometry to its reference, shape, part or
 * occurrence. Whatever view the caller holds is first reduced to a host object, and what cannot be
 * reduced ends as null or E_FAIL. Queries ask MayRead before they look at their arguments, while
 * the switch to design mode does not.
 */
#include <product/QOTOrzProdServices.h>

#include "host/product/Product.h"
#include "host/runtime/FaultPoint.h"

using host::As;

HRESULT QOTOrzProdServices::GetProdRefRepByName(QOTIPLMProducts* product, const QOTUnicodeString& name,
                                                QOTIPsiRepresentationReference** representation,
                                                QOTIPsiRepresentationInstance** instance) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  const host::Reference* reference = host::ReferenceOf(product);
  // The shape answers to the empty name alone; another name leaves null to be handed out.
  host::Representation* shape = reference && name.IsEmpty() ? &reference->Shape() : nullptr;
  // A shape is its own instance, so one object goes out through both pointers.
  QOTHandOut(shape, instance);
  return QOTHandOut(shape, representation);
}

HRESULT QOTOrzProdServices::GetRepRefByGeometry(QOTILinkableObject* geometry,
                                                QOTIPsiRepresentationReference** representation) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  const host::Reference* owner = OwnerOf(As<host::Feature>(geometry));
  // The main shape is handed out even if the reference has further representations.
  return QOTHandOut(owner ? &owner->Shape() : nullptr, representation);
}

HRESULT QOTOrzProdServices::GetRefPrdByRepRef(QOTIPsiRepresentationReference* representation,
                                              QOTIPrdObject** reference) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  const auto* shape = As<host::Representation>(representation);
  // The owner is null once the reference is deleted, even if a caller still holds its shape.
  return QOTHandOut(shape ? shape->Owner() : nullptr, reference);
}

HRESULT QOTOrzProdServices::ListPartsFromProduct(QOTIPLMRepInstances* product, QOTListValQOTISpecObject_var*& parts) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  const host::Reference* reference = host::ReferenceOf(product);
  // The list is allocated here and not kept, so the caller has to delete it.
  parts = reference ? new QOTListValQOTISpecObject_var{reference->GetContainer().GetPart()} : nullptr;
  return parts ? S_OK : E_FAIL;
}

HRESULT QOTOrzProdServices::PutInEditMode(QOTIPrdObject* product) {
  host::Reference* reference = host::ReferenceOf(product);
  // The mode belongs to the reference, so every instance and occurrence that shares it is switched
  // too.
  if (reference) reference->ChangeToDesign();
  return reference ? S_OK : E_FAIL;
}

HRESULT QOTOrzProdServices::GetPrdObjOccInRootContext(QOTIPrdObject* neighbour, QOTIPrdObject* product,
                                                      QOTIPrdObject_var& occurrence, QOTIPrdObject* context) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  // A product belongs to one structure.
  host::Occurrence* found = host::OccurrenceOf(product);
  // The neighbour counts only if no context is given; a context without an occurrence does not
  // fall back on it.
  host::Occurrence* member = context ? host::OccurrenceOf(context) : host::OccurrenceOf(neighbour);
  occurrence = found && member && &found->Root() == &member->Root() ? found : nullptr;
  return occurrence ? S_OK : E_FAIL;
}
