#pragma once

#include <features/QOTISpecObject.h>
#include <knowledge/QOTILmvParm.h>

/// Any point of the shape-design modeler.
QOT_DECLARE_INTERFACE(QOTIPVQPoint);
class QOTIPVQPoint : public QOTInterface<IID_QOTIPVQPoint> {};

QOT_DECLARE_INTERFACE(QOTIPVQPointCoord);
class QOTIPVQPointCoord : public QOTInterface<IID_QOTIPVQPointCoord> {
 public:
  virtual HRESULT GetCoordinates(QOTILmvParm_var& x, QOTILmvParm_var& y, QOTILmvParm_var& z) = 0;
};

/// With the direction of a curve or a normal, or against it.
enum QOTPVQOrientation { kSameOrientation = 1, kInvertedOrientation = -1 };

/// A point at a length along a curve, counted from a reference point or, without one, from an end of the curve.
/// The getters succeed with a null handle for an input that is not set.
QOT_DECLARE_INTERFACE(QOTIPVQPointOnCurve);
class QOTIPVQPointOnCurve : public QOTInterface<IID_QOTIPVQPointOnCurve> {
 public:
  virtual HRESULT GetCurve(QOTISpecObject_var& curve) = 0;
  virtual HRESULT SetCurve(const QOTISpecObject_var& curve) = 0;
  virtual HRESULT GetReferencePoint(QOTISpecObject_var& point) = 0;
  virtual HRESULT SetReferencePoint(const QOTISpecObject_var& point) = 0;
  virtual HRESULT GetLength(QOTILmvParm_var& length) = 0;
  virtual HRESULT SetLength(const QOTILmvParm_var& length) = 0;
  virtual HRESULT GetOrientation(QOTPVQOrientation& orientation) = 0;
  virtual HRESULT SetOrientation(QOTPVQOrientation orientation) = 0;
};

/// A point at a ratio of the way from input 1 to input 2. Input 3 is an optional support: a curve along which the way
/// runs, or a plane on which the point lies.
QOT_DECLARE_INTERFACE(QOTIPVQPointBetween);
class QOTIPVQPointBetween : public QOTInterface<IID_QOTIPVQPointBetween> {
 public:
  virtual HRESULT GetInput1(QOTISpecObject_var& point) = 0;
  virtual HRESULT SetInput1(const QOTISpecObject_var& point) = 0;
  virtual HRESULT GetInput2(QOTISpecObject_var& point) = 0;
  virtual HRESULT SetInput2(const QOTISpecObject_var& point) = 0;
  virtual HRESULT GetInput3(QOTISpecObject_var& support) = 0;
  virtual HRESULT SetInput3(const QOTISpecObject_var& support) = 0;
};
