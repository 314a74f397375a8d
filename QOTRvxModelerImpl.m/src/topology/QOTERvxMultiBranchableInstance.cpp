/*
 * Answers with the reference product of the occurrence it extends, refusing an output pointer that
 * is null or already filled, and hands its reference over to the caller.
 */
#include "topology/QOTERvxMultiBranchableInstance.h"

#include <product/QOTIPrdObject.h>

namespace rvx {

HRESULT QOTERvxMultiBranchableInstance::GetReferenceProduct(QOTBaseUnknown** reference) {
  if (!reference || *reference) return E_INVALIDARG;
  const QOTIPrdObject_var occurrence(this);
  if (!occurrence) return E_FAIL;

  QOTIPrdObject_var found;
  const HRESULT result = occurrence->GetReferenceProduct(found.PutVoid(), IID_QOTIPrdObject);
  *reference = found.Detach();
  return result;
}

}  // namespace rvx
