/*
 * Looks up knowledge types by name, opens materials from the library, and tells whether a
 * reference is frozen.
 */
#include <product/PLMIPublications.h>
#include <product/QOTIMaterialReference.h>
#include <routing/QOTOrzPLMServices.h>

#include "host/product/Materials.h"
#include "host/product/Product.h"
#include "host/runtime/FaultPoint.h"

HRESULT QOTOrzPLMServices::RetrieveKnowledgeType(const QOTUnicodeString& name, QOTIType_var& type) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  type = nullptr;
  for (const char* known : {kMaterialReferenceType, kMaterialDomainType, kPortType}) {
    // The name must match one of the three in full. Each successful call makes a new type object.
    if (name.Utf8() == known) type = QOTMake<host::KnowledgeType>(known);
  }
  return type ? S_OK : E_FAIL;
}

HRESULT QOTOrzPLMServices::QueryAndOpenReference(const QOTIType_var& type, const QOTUnicodeString& name, const IID& iid,
                                                 void** reference, QOTOmbLifeCycleRootsBag& bag) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  if (!type || !reference) return E_INVALIDARG;
  *reference = nullptr;
  if (type->GetName() != kMaterialReferenceType) return E_NOTIMPL;

  const std::vector<host::Material*> found = host::MaterialLibrary::Find(name);
  // Only a unique match is opened. Several matches give S_FALSE, which passes as success although
  // the reference is null, so callers must test for it.
  if (found.size() != 1) return found.empty() ? E_FAIL : S_FALSE;
  // The material enters the caller's bag before its interface is handed out.
  bag.InsertRoot(found.front());
  return host::HandOut(found.front(), iid, reference);
}

bool QOTOrzPLMServices::IsFrozen(const QOTBaseUnknown_var& reference) {
  const host::Reference* definition = host::ReferenceOf(reference);
  // An object without a reference counts as not frozen.
  return definition && definition->IsFrozen();
}
