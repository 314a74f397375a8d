#pragma once

#include <features/QOTISpecObject.h>
#include <math/QOTMathVector.h>

// A feature answers these by what its result is, as it does QOTPoint, QOTLine and QOTPlane.
QOT_DECLARE_INTERFACE(QOTIMfPoint);
class QOTIMfPoint : public QOTInterface<IID_QOTIMfPoint> {};
QOT_DECLARE_INTERFACE(QOTIMfLine);
class QOTIMfLine : public QOTInterface<IID_QOTIMfLine> {};
QOT_DECLARE_INTERFACE(QOTIMfPlane);
class QOTIMfPlane : public QOTInterface<IID_QOTIMfPlane> {};

/// A picked vertex, edge or face.
QOT_DECLARE_INTERFACE(QOTIBRepAccess);
class QOTIBRepAccess : public QOTInterface<IID_QOTIBRepAccess> {
 public:
  /// The feature that it belongs to.
  virtual QOTISpecObject_var GetSupport() = 0;
};

/// An element on which the user sees an arrow.
QOT_DECLARE_INTERFACE(QOTIIndicatorDescription);
class QOTIIndicatorDescription : public QOTInterface<IID_QOTIIndicatorDescription> {
 public:
  /// The direction of the element's geometry.
  virtual HRESULT GetDirection(QOTMathVector& direction) = 0;
  /// The direction of the arrow.
  virtual HRESULT GetIndicatorDirection(QOTMathVector& direction) = 0;
};

QOT_DECLARE_INTERFACE(QOTIOrientation);
class QOTIOrientation : public QOTInterface<IID_QOTIOrientation> {
 public:
  /// Negative for an element that faces against its geometry.
  virtual int GetOrientation() = 0;
};
