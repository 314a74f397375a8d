#pragma once

#include <features/QOTIPVQFactory.h>

#include "host/features/Container.h"
#include "host/runtime/Dictionary.h"

namespace host {

constexpr double SignOf(QOTPVQOrientation orientation) { return orientation == kSameOrientation ? 1.0 : -1.0; }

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
  QOTIPVQLinePtDir_var CreateLinePointDirection(const QOTISpecObject_var& point, const QOTIPVQDirection_var& direction,
                                                const QOTILmvParm_var& start, const QOTILmvParm_var& end,
                                                QOTPVQOrientation orientation) override;

  QOTIPVQPlane_var CreatePlaneFromPointAndVectors(const QOTMathPoint& origin, const QOTMathVector& first,
                                                  const QOTMathVector& second) override;
  QOTIPVQPlane_var CreateOffsetPlane(const QOTISpecObject_var& support, const QOTILmvParm_var& offset,
                                     QOTPVQOrientation orientation) override;
  QOTIPVQPlane_var CreatePlaneNormalToCurve(const QOTISpecObject_var& curve, const QOTISpecObject_var& point) override;

  QOTIPVQPointBetween_var CreatePointBetween(const QOTISpecObject_var& first, const QOTISpecObject_var& second,
                                             const QOTILmvParm_var& ratio, QOTPVQOrientation orientation) override;
  QOTISpecObject_var CreateProjection(const QOTISpecObject_var& point, const QOTISpecObject_var& plane,
                                      const QOTIPVQDirection_var& direction) override;
  QOTIPVQIntersect_var CreateFromTwoElements(const QOTISpecObject_var& first,
                                             const QOTISpecObject_var& second) override;

  QOTISpecObject_var CreatePolyline(const QOTListValQOTISpecObject_var& points,
                                    const QOTListValQOTILmvParm_var& radii) override;
  QOTIPVQSpline_var CreateSpline() override;

  QOTIPVQExtrude_var CreateExtrude(const QOTISpecObject_var& profile, const QOTIPVQDirection_var& direction,
                                   const QOTILmvParm_var& first, const QOTILmvParm_var& second,
                                   QOTPVQOrientation orientation) override;
  QOTISpecObject_var CreateSweep(const QOTISpecObject_var& guide, const QOTISpecObject_var& profile) override;
  QOTISpecObject_var CreateRevolution(const QOTISpecObject_var& profile, const QOTISpecObject_var& axis,
                                      const QOTILmvParm_var& forward, const QOTILmvParm_var& backward) override;
  QOTIPVQLoft_var CreateLoft() override;
  QOTISpecObject_var CreateSphere(const QOTISpecObject_var& centre, const QOTISpecObject_var& axes,
                                  const QOTILmvParm_var& radius, const QOTILmvParm_var& south,
                                  const QOTILmvParm_var& north, const QOTILmvParm_var& west,
                                  const QOTILmvParm_var& east) override;

 private:
  Feature* Own(const QOTBaseUnknown* feature) const { return Subject().Own(feature); }
};

}  // namespace host
