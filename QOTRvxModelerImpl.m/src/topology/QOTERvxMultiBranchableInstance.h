/*
 * Declares the extension that lets an instance be asked for its reference product through the
 * multi-branchable instance interface.
 */
#pragma once

#include <routing/QOTIRvxElectrical.h>

#include "frame/Extension.h"

namespace rvx {

class QOTERvxMultiBranchableInstance final
    : public Extension<QOTERvxMultiBranchableInstance, QOTImplements<QOTIRvxMultiBranchableInstance>> {
 public:
  HRESULT GetReferenceProduct(QOTBaseUnknown** reference) override;
};

}  // namespace rvx
