#pragma once

#include <features/QOTIPVQFactory.h>

#include "host/features/Container.h"
#include "host/runtime/Dictionary.h"

namespace host {

/// Each operation is defined beside the feature that it makes.
class ShapeFactory final : public View<Container, QOTIPVQFactory> {
 public:
  QOTIPVQPoint_var CreatePointFromParameters(const QOTILmvParm_var& x, const QOTILmvParm_var& y,
                                             const QOTILmvParm_var& z) override;
  QOTIPVQPoint_var CreatePointFromCoordinates(double x, double y, double z) override;
  QOTIPVQPointOnCurve_var CreatePointOnCurve(const QOTISpecObject_var& curve, const QOTISpecObject_var& referencePoint,
                                             const QOTILmvParm_var& length, QOTPVQOrientation orientation) override;
  QOTIPVQSplit_var CreateSplit() override;

  QOTIPVQDirection_var CreateDirectionFromComponents(const QOTILmvParm_var& x, const QOTILmvParm_var& y,
                                                     const QOTILmvParm_var& z) override;
  QOTIPVQLinePtPt_var CreateLinePointPoint(const QOTISpecObject_var& from, const QOTISpecObject_var& to) override;

 private:
  Feature* Own(const QOTBaseUnknown* feature) const { return Subject().Own(feature); }
};

}  // namespace host
