/*
 * Walks from an occurrence or product to its reference, instance, representation and part, and
 * from a feature back up to the product that owns it. Each step asks for the interface it needs
 * and checks the answer, so a caller can chain the functions and test just the last result. The
 * last two functions deal with effectivity kept as an expression.
 */
#include "support/Products.h"

#include <product/QOTOrzProdServices.h>
#include <routing/QOTOrzPLMServices.h>
#include <routing/QOTWqmServices.h>

#include "support/Switches.h"

namespace rvx {

QOTIPLMNavReference_var ReferenceOf(QOTBaseUnknown* occurrence) {
  const QOTIPLMNavOccurrence_var navigation(occurrence);
  QOTIPLMNavReference_var reference;
  return navigation && SUCCEEDED(navigation->GetReference(reference.Put())) ? reference : nullptr;
}

QOTIPLMNavInstance_var InstanceOf(QOTBaseUnknown* occurrence) {
  const QOTIPLMNavOccurrence_var navigation(occurrence);
  QOTIPLMNavInstance_var instance;
  return navigation && SUCCEEDED(navigation->GetInstance(instance.Put())) ? instance : nullptr;
}

QOTIPrdObject_var ReferenceProductOf(QOTBaseUnknown* product) {
  const QOTIPrdObject_var object(product);
  QOTIPrdObject_var reference;
  return object && SUCCEEDED(object->GetReferenceProduct(reference.PutVoid(), IID_QOTIPrdObject)) ? reference : nullptr;
}

QOTIPsiRepresentationReference_var RepresentationOf(QOTBaseUnknown* product) {
  QOTIPsiRepresentationReference_var representation;
  QOTIPsiRepresentationInstance_var instance;
  // The result code is not used here: the instance being filled in is what tells that a
  // representation was found.
  QOTOrzProdServices::GetProdRefRepByName(QOTIPLMProducts_var(product), "", representation.Put(), instance.Put());
  return instance ? representation : nullptr;
}

QOTISpecObject_var PartOf(QOTBaseUnknown* product) {
  QOTISpecObject_var part;
  return SUCCEEDED(QOTWqmMdlServices::GetPart(RepresentationOf(product), part)) ? part : nullptr;
}

// Climbs in two steps: from the feature to the representation that holds its geometry, then to the
// reference product of that representation.
QOTIPrdObject_var ProductOwning(QOTBaseUnknown* feature) {
  QOTIPsiRepresentationReference_var representation;
  if (FAILED(QOTOrzProdServices::GetRepRefByGeometry(QOTILinkableObject_var(feature), representation.Put()))) {
    return nullptr;
  }
  QOTIPrdObject_var product;
  return SUCCEEDED(QOTOrzProdServices::GetRefPrdByRepRef(representation, product.Put())) ? product : nullptr;
}

HRESULT CopyEffectivityExpression(QOTBaseUnknown* source, QOTBaseUnknown* target) {
  QOTUnicodeString expression;
  if (FAILED(QOTOrzPLMServices::GetEffectivityExpressionOfInstance(source, expression))) return E_FAIL;
  // An empty expression counts as success and leaves the target as it was, so an expression
  // already on the target is not cleared. Otherwise the code of the setter is passed on as it is.
  return expression.IsEmpty() ? S_OK : QOTOrzPLMServices::SetEffectivityExpressionOfInstance(target, expression);
}

bool CopiesEffectivityByExpression() { return HasStatusOn("LA_HDV_DecoupleVariantEvolutionDeactivate"); }

}  // namespace rvx
