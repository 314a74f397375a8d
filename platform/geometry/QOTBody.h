#pragma once

#include <math/QOTMathShapes.h>
#include <runtime/QOTInterface.h>

class QOTGeoFactory;

/// A piece of geometry, such as the result of a feature. A body never changes.
QOT_DECLARE_INTERFACE(QOTBody);
class QOTBody : public QOTInterface<IID_QOTBody> {
 public:
  virtual QOTHandle<QOTGeoFactory> GetFactory() = 0;
};

using QOTCell_var = QOTBody_var;

// A feature answers these by what its result is. Coordinates are those of its part.

QOT_DECLARE_INTERFACE(QOTPoint);
class QOTPoint : public QOTInterface<IID_QOTPoint> {
 public:
  virtual double GetX() = 0;
  virtual double GetY() = 0;
  virtual double GetZ() = 0;
};

QOT_DECLARE_INTERFACE(QOTLine);
class QOTLine : public QOTInterface<IID_QOTLine> {
 public:
  virtual void GetDirection(QOTMathVector& direction) = 0;
};

QOT_DECLARE_INTERFACE(QOTPlane);
class QOTPlane : public QOTInterface<IID_QOTPlane> {
 public:
  virtual void GetMathPlane(QOTMathPlane& plane) = 0;
  void GetAxis(QOTMathPoint& origin, QOTMathVector& first, QOTMathVector& second) {
    QOTMathPlane plane;
    GetMathPlane(plane);
    origin = plane.GetOrigin();
    first = plane.GetFirstDirection();
    second = plane.GetSecondDirection();
  }
  void GetNormal(const QOTMathPoint& /*at*/, QOTMathVector& normal) {
    QOTMathPlane plane;
    GetMathPlane(plane);
    normal = plane.GetNormal();
  }
};
