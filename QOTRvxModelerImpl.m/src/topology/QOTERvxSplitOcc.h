/*
 * Declares the extension that provides QOTIRvxSplit, by which a route is split with a copy.
 */
#pragma once

#include <routing/QOTIRvxSplit.h>

#include "frame/Extension.h"

namespace rvx {

class QOTERvxSplitOcc final : public Extension<QOTERvxSplitOcc, QOTImplements<QOTIRvxSplit>> {
 public:
  HRESULT SplitRoute(QOTBaseUnknown* copy, int splitIndex, int firstCopyIndex) override;
};

}  // namespace rvx
