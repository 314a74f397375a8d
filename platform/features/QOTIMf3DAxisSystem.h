#pragma once

#include <features/QOTISpecObject.h>
#include <math/QOTMathShapes.h>

/// An origin and three axes, in the coordinates of its part. The origin may follow a point; an axis may follow the
/// direction of an element, or aim at a point. An axis that follows nothing keeps the frame right-handed.
QOT_DECLARE_INTERFACE(QOTIMf3DAxisSystem);
class QOTIMf3DAxisSystem : public QOTInterface<IID_QOTIMf3DAxisSystem> {
 public:
  enum Axis { kFirstAxis = 1, kSecondAxis = 2, kThirdAxis = 3 };
  enum AxisType { kSameDirection = 0, kOppositeDirection = 2 };
  enum OriginType { kAtElement = 0 };

  virtual HRESULT GetOrigin(QOTMathPoint& origin) = 0;
  virtual HRESULT GetVectors(QOTMathVector& first, QOTMathVector& second) = 0;
  virtual HRESULT GetMathAxis(QOTMathAxis& frame) = 0;
  virtual HRESULT IsRightHanded(int& rightHanded) = 0;

  /// The host knows one type, so this only tells whether the origin can be bound.
  virtual HRESULT SetOriginType(OriginType type) = 0;
  virtual HRESULT GetOriginElement(QOTISpecObject_var& element) = 0;
  virtual HRESULT SetOriginElement(const QOTISpecObject_var& element) = 0;
  virtual HRESULT GetAxisElement(Axis axis, QOTISpecObject_var& element) = 0;
  virtual HRESULT SetAxisElement(Axis axis, const QOTISpecObject_var& element) = 0;
  virtual HRESULT GetAxisType(Axis axis, AxisType& type) = 0;
  virtual HRESULT SetAxisType(Axis axis, AxisType type) = 0;

  // The vertex and the edges of the result. They answer QOTIFeaturize.
  virtual HRESULT GetOriginSubElement(QOTBaseUnknown_var& vertex) = 0;
  virtual HRESULT GetAxisSubElement(Axis axis, QOTBaseUnknown_var& edge) = 0;
};

QOT_DECLARE_INTERFACE(QOTIMf3DAxisSystemFactory);
class QOTIMf3DAxisSystemFactory : public QOTInterface<IID_QOTIMf3DAxisSystemFactory> {
 public:
  /// The new axis system is filed under the part.
  virtual HRESULT CreateAxisSystem(const QOTMathAxis& frame, QOTIMf3DAxisSystem_var& axisSystem) = 0;
};

/// A vertex that was made a feature.
QOT_DECLARE_INTERFACE(QOTIMfFvertex);
class QOTIMfFvertex : public QOTInterface<IID_QOTIMfFvertex> {
 public:
  virtual QOTISpecObject_var GetOwningFeature() = 0;
};
