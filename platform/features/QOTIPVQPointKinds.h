#pragma once

#include <features/QOTIPVQLine.h>

// Further kinds of shape-design point. The getters succeed with a null handle for an input that is not set.

/// At two lengths, on the plane of input 1, from the foot of the optional point of input 2. The first length runs along
/// the optional direction. The point is then dropped onto the optional plane of input 3.
QOT_DECLARE_INTERFACE(QOTIPVQPointOnPlane);
class QOTIPVQPointOnPlane : public QOTInterface<IID_QOTIPVQPointOnPlane> {
 public:
  virtual HRESULT GetInput1(QOTISpecObject_var& plane) = 0;
  virtual HRESULT SetInput1(const QOTISpecObject_var& plane) = 0;
  virtual HRESULT GetInput2(QOTISpecObject_var& point) = 0;
  virtual HRESULT SetInput2(const QOTISpecObject_var& point) = 0;
  virtual HRESULT GetInput3(QOTISpecObject_var& plane) = 0;
  virtual HRESULT SetInput3(const QOTISpecObject_var& plane) = 0;
  virtual HRESULT GetDirection(QOTIPVQDirection_var& direction) = 0;
  /// The direction is the point's fourth input.
  HRESULT GetInput4(QOTIPVQDirection_var& direction) { return GetDirection(direction); }
};

/// On the surface of input 1, which in this host is a plane, at an offset from the foot of the point of input 2.
QOT_DECLARE_INTERFACE(QOTIPVQPointOnSurface);
class QOTIPVQPointOnSurface : public QOTInterface<IID_QOTIPVQPointOnSurface> {
 public:
  virtual HRESULT GetInput1(QOTISpecObject_var& surface) = 0;
  virtual HRESULT SetInput1(const QOTISpecObject_var& surface) = 0;
  virtual HRESULT GetInput2(QOTISpecObject_var& point) = 0;
  virtual HRESULT SetInput2(const QOTISpecObject_var& point) = 0;
};

/// The centre of the first arc of a curve.
QOT_DECLARE_INTERFACE(QOTIPVQPointCenter);
class QOTIPVQPointCenter : public QOTInterface<IID_QOTIPVQPointCenter> {
 public:
  virtual HRESULT GetInput1(QOTISpecObject_var& curve) = 0;
  virtual HRESULT SetInput1(const QOTISpecObject_var& curve) = 0;
};

/// The first point of an arc of the curve at which that runs along the direction.
QOT_DECLARE_INTERFACE(QOTIPVQPointTangent);
class QOTIPVQPointTangent : public QOTInterface<IID_QOTIPVQPointTangent> {
 public:
  virtual HRESULT GetInput1(QOTISpecObject_var& curve) = 0;
  virtual HRESULT SetInput1(const QOTISpecObject_var& curve) = 0;
  virtual HRESULT GetDirection(QOTIPVQDirection_var& direction) = 0;
  /// The direction is the point's second input.
  HRESULT GetInput2(QOTIPVQDirection_var& direction) { return GetDirection(direction); }
};
