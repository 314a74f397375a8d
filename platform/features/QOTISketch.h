#pragma once

#include <features/QOTISpecObject.h>
#include <math/QOTMathVector.h>

/// A position along the two axes of a sketch, in millimetres.
struct QOTMathPoint2D {
  double u = 0.0;
  double v = 0.0;
};

/// A profile on a plane: one circle, or four lines that are joined into a rectangle. Anything else fails the update.
QOT_DECLARE_INTERFACE(QOTISketch);
class QOTISketch : public QOTInterface<IID_QOTISketch> {
 public:
  // Elements and constraints can be added only between these two.
  virtual HRESULT OpenEdition() = 0;
  virtual HRESULT CloseEdition() = 0;

  virtual HRESULT GetSupportPlane(QOTISpecObject_var& plane) = 0;
  /// Those of the support plane.
  virtual HRESULT GetAxes(QOTMathPoint& origin, QOTMathVector& first, QOTMathVector& second) = 0;
};

QOT_DECLARE_INTERFACE(QOTISketchFactory);
class QOTISketchFactory : public QOTInterface<IID_QOTISketchFactory> {
 public:
  /// The new sketch is filed under the part's current feature, or else under the part.
  virtual QOTISketch_var CreateSketch(const QOTISpecObject_var& plane) = 0;
};

QOT_DECLARE_INTERFACE(QOTI2DProperties);
class QOTI2DProperties : public QOTInterface<IID_QOTI2DProperties> {
 public:
  enum Mode { kInProfile = 1, kConstruction = 2 };
  virtual HRESULT SetMode(Mode mode) = 0;
};

QOT_DECLARE_INTERFACE(QOTI2DPoint);
class QOTI2DPoint : public QOTInterface<IID_QOTI2DPoint> {
 public:
  virtual QOTMathPoint2D GetCoordinates() = 0;
};

/// Curves are joined by sharing a point.
QOT_DECLARE_INTERFACE(QOTI2DCurve);
class QOTI2DCurve : public QOTInterface<IID_QOTI2DCurve> {
 public:
  virtual QOTI2DPoint_var GetStartPoint() = 0;
  virtual QOTI2DPoint_var GetEndPoint() = 0;
  virtual HRESULT SetStartPoint(const QOTI2DPoint_var& point) = 0;
  virtual HRESULT SetEndPoint(const QOTI2DPoint_var& point) = 0;
};

QOT_DECLARE_INTERFACE(QOTI2DCircle);
class QOTI2DCircle : public QOTInterface<IID_QOTI2DCircle> {
 public:
  virtual QOTI2DPoint_var GetCenterPoint() = 0;
};

// A sketch answers these two factories. Each operation gives null when its element cannot be made.

QOT_DECLARE_INTERFACE(QOTI2DWFFactory);
class QOTI2DWFFactory : public QOTInterface<IID_QOTI2DWFFactory> {
 public:
  virtual QOTI2DPoint_var CreatePoint(const QOTMathPoint2D& position) = 0;
  virtual QOTI2DCurve_var CreateLine(const QOTMathPoint2D& start, const QOTMathPoint2D& end) = 0;
  virtual QOTI2DCircle_var CreateCircle(const QOTMathPoint2D& centre, double radius) = 0;
};

QOT_DECLARE_INTERFACE(QOTI2DConstraintFactory);
class QOTI2DConstraintFactory : public QOTInterface<IID_QOTI2DConstraintFactory> {
 public:
  enum Type {
    kParallel = 1,       ///< Two lines.
    kPerpendicular = 2,  ///< Two lines.
    kRadius = 4,         ///< One circle.
    kEquidistant = 108,  ///< Two lines, and the point midway between them.
  };

  /// The host moves no geometry to meet a constraint: one that is not met fails the update of the sketch.
  virtual QOTISpecObject_var CreateConstraint(Type type, const QOTListValQOTISpecObject_var& elements) = 0;
};
