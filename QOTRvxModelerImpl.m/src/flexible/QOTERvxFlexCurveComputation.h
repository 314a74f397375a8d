#pragma once

#include <cable/QOTIFlexCurveBuild.h>

#include "frame/Extension.h"

namespace rvx {

/// Gives a flexible curve the platform's standard algorithm, and adds nothing to it.
class QOTERvxFlexCurveComputation final : public Extension<QOTERvxFlexCurveComputation, QOTFlexCurveBuildAdapter> {
 public:
  HRESULT ReservedOperation1() override { return S_OK; }
  HRESULT ReservedOperation2() override { return S_OK; }
};

}  // namespace rvx
