/*
 * Declares the extension through which the lengths of branch points are corrected once a route
 * point has moved.
 */
#pragma once

#include <routing/QOTIRvxManageBranchPosition.h>

#include "frame/Extension.h"

namespace rvx {

class QOTERvxManageBranchPosition final
    : public Extension<QOTERvxManageBranchPosition, QOTImplements<QOTIRvxManageBranchPosition>> {
 public:
  // The index counts from 1. Null arguments or a lower index give E_INVALIDARG, and equal
  // positions change nothing.
  HRESULT UpdateBranchPointsAfterMove(const QOTBaseUnknown_var* route, const int* index,
                                      const QOTMathPoint* oldPosition, const QOTMathPoint* newPosition) override;
  HRESULT ReservedOperation() override { return E_NOTIMPL; }
};

}  // namespace rvx
