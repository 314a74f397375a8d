#pragma once

#include <features/QOTIPVQIntersect.h>
#include <features/QOTIPVQLine.h>
#include <features/QOTIPVQPlane.h>
#include <features/QOTIPVQPoint.h>
#include <features/QOTIPVQSpline.h>
#include <features/QOTIPVQSplit.h>
#include <features/QOTIPVQSurfaces.h>
#include <geometry/QOTBody.h>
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

  /// A radius is a real number of millimetres, or null for a sharp corner. There is one for each point.
  virtual QOTISpecObject_var CreatePolyline(const QOTListValQOTISpecObject_var& points,
                                            const QOTListValQOTILmvParm_var& radii) = 0;
  virtual QOTIPVQSpline_var CreateSpline() = 0;

  virtual QOTIPVQExtrude_var CreateExtrude(const QOTISpecObject_var& profile, const QOTIPVQDirection_var& direction,
                                           const QOTILmvParm_var& first, const QOTILmvParm_var& second,
                                           QOTPVQOrientation orientation) = 0;
  /// The profile must be centred on the start of the guide, and lie across it.
  virtual QOTISpecObject_var CreateSweep(const QOTISpecObject_var& guide, const QOTISpecObject_var& profile) = 0;
  /// The host revolves only a straight profile, and only by angles that add up to a full turn.
  virtual QOTISpecObject_var CreateRevolution(const QOTISpecObject_var& profile, const QOTISpecObject_var& axis,
                                              const QOTILmvParm_var& forward, const QOTILmvParm_var& backward) = 0;
  virtual QOTIPVQLoft_var CreateLoft() = 0;
  /// Between two latitudes, with the third of the axes as its pole. The longitudes must be a full turn apart.
  virtual QOTISpecObject_var CreateSphere(const QOTISpecObject_var& centre, const QOTISpecObject_var& axes,
                                          const QOTILmvParm_var& radius, const QOTILmvParm_var& south,
                                          const QOTILmvParm_var& north, const QOTILmvParm_var& west,
                                          const QOTILmvParm_var& east) = 0;
};

class QOTEngPVQServices {
 public:
  /// Files a new feature beside another one. `show` 0 hides it.
  static HRESULT DeclarePVQFeature(const QOTISpecObject_var& feature, int show, const QOTISpecObject_var& sibling);
  /// Files a body under `father`, as a feature without inputs.
  static HRESULT DumpBody(QOTBody* body, const QOTUnicodeString& name, const QOTISpecObject_var& father,
                          QOTISpecObject_var& feature);
};
