/*
 * Carries out the edits and queries of a route on its geometric route. The object holds its
 * product weakly and looks the geometry up at each call, so OnGeometry is where a route without
 * geometry turns into E_FAIL. The queries ask MayRead before they touch the route.
 * DisciplineRouteOf leads from a route product to this object, and ProductBehind leads back.
 */
#include "host/routing/DisciplineRoute.h"

#include <routing/QOTRvxGeometryServices.h>

#include "host/routing/Disciplines.h"
#include "host/routing/GeomRoute.h"
#include "host/runtime/Dictionary.h"
#include "host/runtime/FaultPoint.h"

namespace host {
namespace {

const Decline kOnlyRoutes(IsNoRoute, {IID_QOTIRvxRoute});

}  // namespace

// The counted reference from the weak one is let go again on return, so the resulting pointer does
// not keep the product alive.
Product* DisciplineRoute::Route() const { return As<Product>(QOTBaseUnknown_var::Adopt(route_->GetComponent())); }

template <class Operation>
HRESULT DisciplineRoute::OnGeometry(Operation operation) const {
  GeomRoute* geometry = GeomRouteOf(this);
  return geometry ? operation(*geometry) : E_FAIL;
}

HRESULT DisciplineRoute::UpdatePointAtIndex(const int* index, QOTIPLMNavOccurrence* /*occurrence*/) {
  QOTBaseUnknown_var point;
  // GetPoint also covers the null index and the right to read, and its failure is passed on
  // unchanged.
  const HRESULT found = GetPoint(index, point.Put());
  return FAILED(found) ? found : QOTOrzSpecUpdate::UpdateSP(point, true, "");
}

HRESULT DisciplineRoute::InsertPoint(QOTBaseUnknown* point, int index, QOTIPLMNavOccurrence* /*occurrence*/,
                                     int /*mode*/, int* insertedIndex, bool markDirty) {
  return OnGeometry([&](GeomRoute& geometry) {
    // An index below 1 means the end: with 4 points, 0 gives place 5. The place is fixed before
    // the insertion, while the count is still the old one.
    const int place = index < 1 ? geometry.Centre().Count() + 1 : index;
    const HRESULT result = geometry.AddPoint(point, place, markDirty);
    if (insertedIndex) *insertedIndex = SUCCEEDED(result) ? place : 0;
    return result;
  });
}

HRESULT DisciplineRoute::GetPoint(const int* index, QOTBaseUnknown** point) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  if (!index) return E_INVALIDARG;
  return OnGeometry([&](GeomRoute& geometry) { return geometry.GetPoint(*index, point); });
}

HRESULT DisciplineRoute::RemoveRoutePoints(const QOTRawCollint& indices, QOTIPLMNavOccurrence* /*occurrence*/,
                                           bool markDirty) {
  return OnGeometry([&](GeomRoute& geometry) { return geometry.RemovePoints(indices, markDirty); });
}

HRESULT DisciplineRoute::ReplacePoint(QOTBaseUnknown* newPoint, int index, QOTIPLMNavOccurrence* /*occurrence*/,
                                      bool markDirty, bool withNode) {
  // Replacing with the node is not supported and is refused before a change. Unlike in
  // InsertPoint, an index below 1 has no meaning here.
  if (withNode) return E_NOTIMPL;
  if (index < 1) return E_INVALIDARG;
  return OnGeometry([&](GeomRoute& geometry) { return geometry.ReplacePoint(newPoint, index, markDirty); });
}

HRESULT DisciplineRoute::GetNbPoints(int* count) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  if (!count) return E_INVALIDARG;
  return OnGeometry([&](GeomRoute& geometry) { return geometry.GetNbPoints(*count); });
}

HRESULT DisciplineRoute::ListPoints(QOTListValQOTISpecObject_var& points) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  // The list is emptied first, so it stays empty for a route without geometry.
  points.RemoveAll();
  return OnGeometry([&](GeomRoute& geometry) {
    for (int index = 1; index <= geometry.Centre().Count(); ++index) points.Append(geometry.Centre().PointAt(index));
    return S_OK;
  });
}

HRESULT DisciplineRoute::GetGeomRoute(QOTISpecObject_var& geomRoute) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  geomRoute = GeomRouteOf(this);
  return geomRoute ? S_OK : E_FAIL;
}

HRESULT DisciplineRoute::GetDefaultBendRadius(double* radius) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  if (!radius) return E_INVALIDARG;
  return OnGeometry([&](GeomRoute& geometry) { return geometry.GetDefaultBendRadius(*radius); });
}

HRESULT DisciplineRoute::GetBendRadiusAtPoint(const int* index, double* radius) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  if (!index || !radius) return E_INVALIDARG;
  return OnGeometry([&](GeomRoute& geometry) { return geometry.GetBendRadiusAtPoint(*index, *radius); });
}

HRESULT DisciplineRoute::LocateSegment(QOTBaseUnknown* context, const QOTMathPoint* point, int* segment,
                                       QOTMathPoint& start, QOTMathPoint& end, bool local) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  if (!point || !segment) return E_INVALIDARG;
  if (FAILED(GetSelectedSegment(context, *point, *segment, nullptr))) return E_FAIL;
  const CentreCurve& centre = GeomRouteOf(this)->Centre();
  QOTBaseUnknown* frame = local ? nullptr : context;
  // Segment n runs from point n to point n + 1, so segment 2 gives points 2 and 3. With `local`
  // the context is not passed on as the frame.
  const HRESULT result = QOTRvxGeometryServices::GetMathPoint(centre.PointAt(*segment), start, frame);
  return FAILED(result) ? result : QOTRvxGeometryServices::GetMathPoint(centre.PointAt(*segment + 1), end, frame);
}

HRESULT DisciplineRoute::UpdateRoute(QOTIPLMNavOccurrence* /*occurrence*/) {
  return OnGeometry([](GeomRoute& geometry) { return geometry.Refresh(); });
}

DisciplineRoute* DisciplineRouteOf(QOTBaseUnknown& object) {
  // The type is checked first, so that the attachment is asked for only on a route product.
  if (!IsProductOfType(&object, kRouteType)) return nullptr;
  return &AttachmentOf<DisciplineRoute>(object, *As<Product>(&object));
}

Product* ProductBehind(const QOTBaseUnknown* route) {
  const auto* disciplineRoute = As<DisciplineRoute>(route);
  // For a discipline route the result is null once its product is gone.
  return disciplineRoute ? disciplineRoute->Route() : As<Product>(route);
}

}  // namespace host
