#pragma once

#include <features/QOTISpecObject.h>
#include <math/QOTMathVector.h>

/// A fluidic route or an electrical branch, as what another route can run parallel to. A picked point is global, and
/// `context` is the product that places the master.
QOT_DECLARE_INTERFACE(QOTIRvxParallelMasterRoute);
class QOTIRvxParallelMasterRoute : public QOTInterface<IID_QOTIRvxParallelMasterRoute> {
 public:
  /// From now on, this view of a branch has only the points of the run of used segments around the picked point.
  virtual HRESULT RestrictToSegmentRun(QOTBaseUnknown* context, const QOTMathPoint& picked) = 0;
  /// Counted. `point` must hold null on entry.
  virtual HRESULT GetPoint(const int* index, QOTISpecObject** point) = 0;
  virtual HRESULT GetNbPoints(int& count) = 0;
  virtual HRESULT ListPoints(QOTListValQOTISpecObject_var& points) = 0;
  virtual HRESULT UpdateRoute() = 0;
  virtual HRESULT GetDefaultBendRadius(double& radius) = 0;
  virtual HRESULT GetGeomRoute(QOTISpecObject_var& geomRoute) = 0;
  /// The two consecutive points between which the picked one lies.
  virtual HRESULT LocateSegment(QOTBaseUnknown* context, const QOTMathPoint& picked, int& segment, QOTMathPoint& start,
                                QOTMathPoint& end) = 0;
  virtual HRESULT GetBendRadiusAtPoint(const int* index, double& radius) = 0;
  /// The branch segment that RestrictToSegmentRun found, and how far from the curve the picked point lay.
  virtual HRESULT GetPickedSegment(int& segment, double* offset) = 0;
};
