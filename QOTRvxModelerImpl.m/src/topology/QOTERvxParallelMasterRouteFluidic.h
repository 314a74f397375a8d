/*
 * Declares a master route view that holds nothing but the route interface of the object it
 * extends. Picking a stretch of segments is not supported, so both calls concerned with it return
 * E_NOTIMPL.
 */
#pragma once

#include <routing/QOTIRvxParallelMasterRoute.h>
#include <routing/QOTIRvxRoute.h>

#include "frame/Extension.h"

namespace rvx {

/// Passes each question on to the occurrence's route view. Without one, the answer is E_INVALIDARG.
class QOTERvxParallelMasterRouteFluidic final
    : public Extension<QOTERvxParallelMasterRouteFluidic, QOTImplements<QOTIRvxParallelMasterRoute>> {
 public:
  HRESULT RestrictToSegmentRun(QOTBaseUnknown*, const QOTMathPoint&) override { return E_NOTIMPL; }
  HRESULT GetPoint(const int* index, QOTISpecObject** point) override;
  HRESULT GetNbPoints(int& count) override;
  HRESULT ListPoints(QOTListValQOTISpecObject_var& points) override;
  HRESULT UpdateRoute() override;
  HRESULT GetDefaultBendRadius(double& radius) override;
  HRESULT GetGeomRoute(QOTISpecObject_var& geomRoute) override;
  HRESULT LocateSegment(QOTBaseUnknown* context, const QOTMathPoint& picked, int& segment, QOTMathPoint& start,
                        QOTMathPoint& end) override;
  HRESULT GetBendRadiusAtPoint(const int* index, double& radius) override;
  HRESULT GetPickedSegment(int&, double*) override { return E_NOTIMPL; }

 private:
  // Obtained once and constant from then on; null when the extended object does not offer the
  // interface, which is why the forwarding methods test it first.
  const QOTIRvxRoute_var route_{GetImpl()};
};

}  // namespace rvx
