/*
 * Declares the extension that answers for the electrical subtype of a reference, or of another
 * entity passed to it.
 */
#pragma once

#include <routing/QOTIRvxElectrical.h>

#include "frame/Extension.h"

namespace rvx {

class QOTERvxMultiBranchableReference final
    : public Extension<QOTERvxMultiBranchableReference, QOTImplements<QOTIRvxMultiBranchableReference>> {
 public:
  HRESULT GetElecSubtype(QOTUnicodeString& subtype, QOTBaseUnknown* entity) override;
};

}  // namespace rvx
