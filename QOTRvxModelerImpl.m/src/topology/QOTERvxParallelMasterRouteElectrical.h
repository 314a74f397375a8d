/*
 * Declares a master route view whose point queries read a list taken from an electrical branch at
 * construction. Restricting the view to a picked stretch shortens that list for the queries that
 * follow, and only then can the picked segment be asked for.
 */
#pragma once

#include <routing/QOTIRvxParallelMasterRoute.h>

#include "frame/Extension.h"

namespace rvx {

/// The members of an electrical branch as the points of a master route. They are read once, when the view is made.
class QOTERvxParallelMasterRouteElectrical final
    : public Extension<QOTERvxParallelMasterRouteElectrical, QOTImplements<QOTIRvxParallelMasterRoute>> {
 public:
  QOTERvxParallelMasterRouteElectrical() { InitMembers(); }

  HRESULT RestrictToSegmentRun(QOTBaseUnknown* context, const QOTMathPoint& picked) override;
  HRESULT GetPoint(const int* index, QOTISpecObject** point) override;
  HRESULT GetNbPoints(int& count) override;
  HRESULT ListPoints(QOTListValQOTISpecObject_var& points) override;
  HRESULT UpdateRoute() override { return E_NOTIMPL; }
  HRESULT GetDefaultBendRadius(double& radius) override;
  HRESULT GetGeomRoute(QOTISpecObject_var&) override { return E_NOTIMPL; }
  HRESULT LocateSegment(QOTBaseUnknown* context, const QOTMathPoint& picked, int& segment, QOTMathPoint& start,
                        QOTMathPoint& end) override;
  // One radius holds for the whole branch, so the index is neither used nor checked.
  HRESULT GetBendRadiusAtPoint(const int*, double& radius) override { return GetDefaultBendRadius(radius); }
  HRESULT GetPickedSegment(int& segment, double* offset) override;

 private:
  void InitMembers();

  QOTListValQOTISpecObject_var members_;
  double bendRadius_ = 0.0;
  // Stays below 1 until a restriction has found a segment, which GetPickedSegment reports as a
  // failure.
  int pickedSegment_ = -1;
  double pickedOffset_ = -1.0;
};

}  // namespace rvx
