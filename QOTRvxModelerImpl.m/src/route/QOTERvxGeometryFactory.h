#pragma once

#include <routing/QOTIRvxGeometryFactory.h>

#include "frame/Extension.h"

namespace rvx {

class QOTERvxGeometryFactory final : public Extension<QOTERvxGeometryFactory, QOTImplements<QOTIRvxGeometryFactory>> {
 public:
  HRESULT CreatePoint(const QOTMathPoint& position, const QOTISpecObject_var& set, QOTISpecObject** point, int show,
                      int update) override;
};

}  // namespace rvx
