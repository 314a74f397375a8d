/*
 * Updates the whole part of a product's reference; without a reference it returns E_FAIL.
 */
#include <routing/QOTOrzAsmServices.h>

#include "host/product/Product.h"

HRESULT QOTOrzAsmServices::UpdatePart(const QOTIPrdObject_var& product, bool silent) {
  const host::Reference* reference = host::ReferenceOf(product);
  return reference ? QOTOrzSpecUpdate::UpdateSP(reference->GetContainer().GetPart(), silent, "") : E_FAIL;
}
