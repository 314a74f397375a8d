#pragma once

#include <features/QOTISpecObject.h>

// The kinds of point that only routes have. Pointers that are handed out are counted, and the getters of the inputs
// that may be missing succeed with null.

/// A point at a length from a reference point, along a direction. The reference is a point, or the vertex of a port.
QOT_DECLARE_INTERFACE(QOTIWqmGeomDirectionalPoint);
class QOTIWqmGeomDirectionalPoint : public QOTInterface<IID_QOTIWqmGeomDirectionalPoint> {
 public:
  /// The one direction that the host's directional points have.
  static constexpr int kMainDirection = 0;

  virtual HRESULT GetReferencePoint(QOTISpecObject** point) = 0;
  virtual HRESULT SetReferencePoint(QOTISpecObject* point) = 0;
  /// The direction answers QOTIPVQDirection.
  virtual HRESULT GetDirection(QOTISpecObject_var& direction, int which) = 0;
  virtual HRESULT SetDirectionElement(const QOTISpecObject_var& element, int which) = 0;
  /// Its reference point, and the points that are built on it.
  virtual HRESULT ListRelatedPoints(QOTListValQOTISpecObject_var& points) = 0;
};

/// A point that the route works out from its neighbours.
QOT_DECLARE_INTERFACE(QOTIWqmGeomComputedPoint);
class QOTIWqmGeomComputedPoint : public QOTInterface<IID_QOTIWqmGeomComputedPoint> {
 public:
  virtual HRESULT GetUsage(QOTUnicodeString& usage) = 0;
};

/// A point that keeps an offset from a point of another route, its master.
///
/// The first reference stands for the master point. The second stands for the master point that comes next along the
/// chain, so the last point of a chain has none. The first point of a chain sets the offset; each later one lies where
/// the parallel from its previous point meets the mitre plane of its master point.
QOT_DECLARE_INTERFACE(QOTIWqmParallelPoint);
class QOTIWqmParallelPoint : public QOTInterface<IID_QOTIWqmParallelPoint> {
 public:
  virtual HRESULT GetPreviousPoint(QOTISpecObject_var& point) = 0;
  virtual HRESULT GetFirstReference(QOTISpecObject_var& reference) = 0;
  virtual HRESULT GetSecondReference(QOTISpecObject_var& reference) = 0;
  /// The host's parallel points need no third and no fourth reference.
  virtual HRESULT GetThirdReference(QOTISpecObject_var& reference) = 0;
  /// The point of the route that is chained after this one.
  virtual HRESULT GetNextPoint(QOTISpecObject_var& point) = 0;
  // What the point was laid out with: the spacing in millimetres, and its row and its column in the bundle.
  virtual HRESULT GetAlgoReal(double& spacing) = 0;
  virtual HRESULT GetAlgoFirstInteger(int& row) = 0;
  virtual HRESULT GetAlgoSecondInteger(int& column) = 0;
  virtual HRESULT GetFourthReference(QOTISpecObject_var& reference) = 0;

  virtual HRESULT SetPreviousPoint(const QOTISpecObject_var& point) = 0;
  virtual HRESULT SetSecondReference(const QOTISpecObject_var& reference) = 0;
  virtual HRESULT SetFirstReference(const QOTISpecObject_var& reference) = 0;
  /// The point stays where it is, and starts a chain.
  virtual HRESULT ResetPreviousPoint() = 0;
  virtual HRESULT GetCoordinates(double& x, double& y, double& z) = 0;
  /// Fails for a point that is chained after another.
  virtual HRESULT SetCoordinates(double x, double y, double z) = 0;
  /// The point stays where it is, and follows nothing any more. References that only it used are deleted.
  virtual HRESULT ReleaseDefinition() = 0;
};

/// What a new parallel point is laid out with.
struct QOTWqmParallelPointData {
  double spacing = 0.0;
  int row = 0;
  int column = 0;

  void SetAlgoDetailsForParallelPoint(double newSpacing, int newRow, int newColumn) {
    *this = {newSpacing, newRow, newColumn};
  }
};
