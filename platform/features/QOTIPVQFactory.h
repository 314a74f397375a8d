#pragma once

#include <features/QOTIPVQIntersect.h>
#include <features/QOTIPVQLine.h>
#include <features/QOTIPVQPlane.h>
#include <features/QOTIPVQPoint.h>
#include <features/QOTIPVQSplit.h>
#include <math/QOTMathVector.h>

/// The shape-design factory of a container. A new feature is shown, filed nowhere and not yet computed. An operation
/// gives null when a required input is missing or belongs to another part.
QOT_DECLARE_INTERFACE(QOTIPVQFactory);
class QOTIPVQFactory : public QOTInterface<IID_QOTIPVQFactory> {
 public:
  virtual QOTIPVQPoint_var CreatePointFromParameters(const QOTILmvParm_var& x, const QOTILmvParm_var& y,
                                                     const QOTILmvParm_var& z) = 0;
  /// In millimetres.
  virtual QOTIPVQPoint_var CreatePointFromCoordinates(double x, double y, double z) = 0;
  virtual QOTIPVQPointOnCurve_var CreatePointOnCurve(const QOTISpecObject_var& curve,
                                                     const QOTISpecObject_var& referencePoint,
                                                     const QOTILmvParm_var& length, QOTPVQOrientation orientation) = 0;
  virtual QOTIPVQSplit_var CreateSplit() = 0;

  virtual QOTIPVQDirection_var CreateDirectionFromComponents(const QOTILmvParm_var& x, const QOTILmvParm_var& y,
                                                             const QOTILmvParm_var& z) = 0;
  virtual QOTIPVQLinePtPt_var CreateLinePointPoint(const QOTISpecObject_var& from, const QOTISpecObject_var& to) = 0;
  virtual QOTIPVQLinePtDir_var CreateLinePointDirection(const QOTISpecObject_var& point,
                                                        const QOTIPVQDirection_var& direction,
                                                        const QOTILmvParm_var& start, const QOTILmvParm_var& end,
                                                        QOTPVQOrientation orientation) = 0;

  virtual QOTIPVQPlane_var CreatePlaneFromPointAndVectors(const QOTMathPoint& origin, const QOTMathVector& first,
                                                          const QOTMathVector& second) = 0;
  /// A positive offset goes along the normal of the support.
  virtual QOTIPVQPlane_var CreateOffsetPlane(const QOTISpecObject_var& support, const QOTILmvParm_var& offset,
                                             QOTPVQOrientation orientation) = 0;
  virtual QOTIPVQPlane_var CreatePlaneNormalToCurve(const QOTISpecObject_var& curve,
                                                    const QOTISpecObject_var& point) = 0;

  virtual QOTIPVQPointBetween_var CreatePointBetween(const QOTISpecObject_var& first, const QOTISpecObject_var& second,
                                                     const QOTILmvParm_var& ratio, QOTPVQOrientation orientation) = 0;
  /// Without a direction, along the normal of the plane.
  virtual QOTISpecObject_var CreateProjection(const QOTISpecObject_var& point, const QOTISpecObject_var& plane,
                                              const QOTIPVQDirection_var& direction) = 0;
  virtual QOTIPVQIntersect_var CreateFromTwoElements(const QOTISpecObject_var& first,
                                                     const QOTISpecObject_var& second) = 0;
};
