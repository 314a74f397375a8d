/*
 * Answers questions about a master route by forwarding them to the route view obtained at
 * construction. The geometric route behind that view is fetched anew when it is asked for or when
 * a bend radius at a point is needed. Nothing is cached here, so the calls need no particular
 * order.
 */
#include "topology/QOTERvxParallelMasterRouteFluidic.h"

#include "support/Results.h"
#include "support/Routes.h"

namespace rvx {

HRESULT QOTERvxParallelMasterRouteFluidic::GetPoint(const int* index, QOTISpecObject** point) {
  if (!index || *index < 1 || !point || *point || !route_) return E_INVALIDARG;
  return QOTHandOut(PointAt(route_, *index), point);
}

HRESULT QOTERvxParallelMasterRouteFluidic::GetNbPoints(int& count) {
  // Set beforehand, so that a missing route does not leave an old count behind.
  count = -1;
  return route_ ? OkOrFail(route_->GetNbPoints(&count)) : E_INVALIDARG;
}

HRESULT QOTERvxParallelMasterRouteFluidic::ListPoints(QOTListValQOTISpecObject_var& points) {
  points.RemoveAll();
  return route_ ? OkOrFail(route_->ListPoints(points)) : E_INVALIDARG;
}

HRESULT QOTERvxParallelMasterRouteFluidic::UpdateRoute() {
  // The route is updated in the context of its own occurrence.
  return route_ ? OkOrFail(route_->UpdateRoute(QOTIPLMNavOccurrence_var(route_))) : E_INVALIDARG;
}

HRESULT QOTERvxParallelMasterRouteFluidic::GetDefaultBendRadius(double& radius) {
  radius = 0.0;
  return route_ ? OkOrFail(route_->GetDefaultBendRadius(&radius)) : E_INVALIDARG;
}

HRESULT QOTERvxParallelMasterRouteFluidic::GetGeomRoute(QOTISpecObject_var& geomRoute) {
  if (!route_) return E_INVALIDARG;
  geomRoute = GeomRouteOf(route_);
  return geomRoute ? S_OK : E_FAIL;
}

HRESULT QOTERvxParallelMasterRouteFluidic::LocateSegment(QOTBaseUnknown* context, const QOTMathPoint& picked,
                                                         int& segment, QOTMathPoint& start, QOTMathPoint& end) {
  // No segment has the number 0 here: it is what the caller finds when the arguments are refused.
  segment = 0;
  if (!context || !route_) return E_INVALIDARG;
  return OkOrFail(route_->LocateSegment(context, &picked, &segment, start, end, /*local=*/false));
}

HRESULT QOTERvxParallelMasterRouteFluidic::GetBendRadiusAtPoint(const int* index, double& radius) {
  if (!route_ || !index || *index < 1) return E_INVALIDARG;
  const QOTIWqmGeomRoute_var geometry = GeomRouteOf(route_);
  if (!geometry) return E_FAIL;
  // A point whose own radius cannot be read gets the default of the geometric route, and the call
  // fails only if that cannot be read either.
  return SUCCEEDED(geometry->GetBendRadiusAtPoint(*index, radius)) ? S_OK
                                                                   : OkOrFail(geometry->GetDefaultBendRadius(radius));
}

}  // namespace rvx
