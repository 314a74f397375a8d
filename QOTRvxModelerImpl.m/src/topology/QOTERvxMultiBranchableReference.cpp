/*
 * Looks up the electrical subtype of the given entity, or of the extended object itself when none
 * is given.
 */
#include "topology/QOTERvxMultiBranchableReference.h"

#include <routing/QOTIOrzBranch.h>

namespace rvx {

HRESULT QOTERvxMultiBranchableReference::GetElecSubtype(QOTUnicodeString& subtype, QOTBaseUnknown* entity) {
  QOTRvxElecServices::GetSubtypeFromElecEntity(entity ? entity : GetImpl(), subtype);
  return S_OK;
}

}  // namespace rvx
