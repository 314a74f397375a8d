#pragma once

#include <routing/QOTIWqmGeomRoute.h>

/// The insulation of a span. Its sweep follows a copy of the route's curve between two end points, each of which is a
/// copy of a route node or is measured along the curve from one. The first end may lie at the higher index.
///
/// Lengths are in metres, and pointers that are handed out are counted.
QOT_DECLARE_INTERFACE(QOTIRvxInsulationRoute);
class QOTIRvxInsulationRoute : public QOTInterface<IID_QOTIRvxInsulationRoute> {
 public:
  virtual HRESULT GetInsulationType(QOTUnicodeString& type) = 0;
  /// S_OK and 0 when there is none.
  virtual HRESULT GetInsulationThickness(double& thickness) = 0;
  virtual HRESULT GetInsulationLength(double& length) = 0;
  virtual HRESULT GetNominalSize(QOTUnicodeString& size) = 0;

  virtual HRESULT GetGeomRoute(QOTIWqmGeomRoute_var& geomRoute) = 0;
  virtual HRESULT GetGeomRoutePoint(int index, QOTBaseUnknown*& point) = 0;
  virtual HRESULT GetSectionThickness(double& thickness) = 0;
  /// The outer diameter of a round section, or the first dimension of a profile.
  virtual HRESULT GetSectionOuterSize(double& size) = 0;
  virtual HRESULT GetSpan(int& startIndex, int& endIndex) = 0;
  virtual HRESULT GetNbGeomRoutePoints(int& count) = 0;

  /// The positions, in millimetres along the route's curve, are given only when both are asked for.
  virtual HRESULT GetEndPoints(QOTBaseUnknown** point1, QOTBaseUnknown** point2, double* position1,
                               double* position2) = 0;
  /// The route's own nodes, which must lie in one route. The other outputs may be null. The caller releases what was
  /// handed out also after a failure.
  virtual HRESULT GetEnds(QOTBaseUnknown** node1, QOTBaseUnknown** node2, int* index1, int* index2,
                          QOTBaseUnknown** point1, QOTBaseUnknown** point2) = 0;

  /// Measures an end point from another node. `length` may be null; a negative one makes the point count backward.
  virtual HRESULT RelinkEnd(QOTBaseUnknown* endPoint, QOTBaseUnknown* newNode, QOTBaseUnknown* route,
                            const double* length) = 0;
  /// Makes the insulation follow the curve of this route.
  virtual HRESULT ReimportCurve(QOTBaseUnknown* route) = 0;
  /// Puts points on the curve in the place of two ends that are plain nodes. The outputs must be null on entry.
  virtual HRESULT RecreateEndPoints(QOTBaseUnknown** point1, QOTBaseUnknown** point2) = 0;

  /// The index of the route point that sits on an axis system; -1 when there is none.
  virtual HRESULT GetNodeIndexOfAxis(const QOTBaseUnknown_var& node, const QOTListValQOTISpecObject_var& routePoints,
                                     QOTBoolean& isAxisSystem, int& index) = 0;
};
