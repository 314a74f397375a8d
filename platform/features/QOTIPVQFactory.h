#pragma once

#include <features/QOTIPVQLine.h>
#include <features/QOTIPVQPoint.h>
#include <features/QOTIPVQSplit.h>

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
};
