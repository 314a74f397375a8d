// The operations of the discipline route that know the kinds of point.
#include <algorithm>

#include <routing/QOTRvxGeometryServices.h>
#include <routing/QOTRvxPortData.h>

#include "host/features/Points.h"
#include "host/math/Math.h"
#include "host/routing/DisciplineRoute.h"
#include "host/routing/ParallelPoint.h"
#include "host/routing/RouteNodes.h"
#include "host/runtime/FaultPoint.h"

namespace host {
namespace {

/// Where a point of any product stands, in the coordinates of `route`.
std::optional<QOTMathPoint> PositionSeenFrom(Occurrence& route, Feature* point) {
  const std::optional<QOTMathPoint> position = PositionOf(point);
  if (!position || OwnerOf(point) == &route.Definition()) return position;
  Occurrence* holder = OccurrenceOf(OwnerOf(point));
  if (!holder) return std::nullopt;
  return InverseOfRigid(route.Absolute()) * (holder->Absolute() * *position);
}

}  // namespace

HRESULT DisciplineRoute::PlacePartOnRoute(QOTRvxPartPositionData* position, QOTRawCollint& indices,
                                          QOTBaseUnknown* /*context*/, const int* keepLink,
                                          const int* addDirectionalPoint, const int* /*importMode*/,
                                          QOTIPLMNavOccurrence* occurrence, bool /*markDirty*/, int* /*blockingIndex*/,
                                          QOTRawCollint* /*removedIndices*/) {
  if (!position || !position->RoutePoint() || !position->PartPort()) return E_INVALIDARG;
  if ((keepLink && *keepLink == 0) || (addDirectionalPoint && *addDirectionalPoint != 0)) return E_NOTIMPL;
  GeomRoute* geometry = GeomRouteOf(this);
  Occurrence* route = occurrence ? OccurrenceOf(occurrence) : OccurrenceOf(Route());
  if (!geometry || !route) return E_FAIL;

  CentreCurve& centre = geometry->Centre();
  const int index = position->RoutePoint()->NodeIndex();
  Occurrence* part = OccurrenceOf(position->PartPort()->Occurrence());
  const auto* port = As<Port>(position->PartPort()->Port());
  if (!centre.HasIndex(index) || !part || !port || port->Owner() != &part->Definition()) return E_INVALIDARG;
  if (!PositionOf(port->Geometry()) || !geometry->MayEdit()) return E_FAIL;

  const Ref<Feature> former = centre.PointAt(index);
  const auto* formerOnPort = As<PortPoint>(former);
  const Ref<Import> formerPort = formerOnPort ? As<Import>(formerOnPort->PortInput()) : nullptr;
  Import& seat = *Import::Make(*port->Geometry(), *part, *route);
  indices.Append(index);
  if (formerOnPort) {
    for (DirectionalPoint* dependent : DirectionalPointsOn(*former)) {
      if (dependent->ReferenceInput() != former) dependent->LeaveFrom(seat);
      indices.AppendList(centre.IndicesOf(*dependent));
    }
    As<PortPoint>(former)->SitOn(seat);
    DeleteVacatedImport(formerPort);
  } else {
    centre.Replace(index, &geometry->GetContainer()->CreateUnder<PortPoint>(*geometry, &seat));
    DeleteIfUnused(former);
  }
  return S_OK;
}

HRESULT DisciplineRoute::ListAuxiliaryPoints(QOTListValQOTISpecObject_var& points) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  QOTListValQOTISpecObject_var all;
  const HRESULT result = ListPoints(all);
  points.RemoveAll();
  for (const QOTISpecObject_var& point : all) {
    if (As<ComputedPoint>(point)) points.Append(point);
  }
  return result;
}

HRESULT DisciplineRoute::GetPortDataAtPoint(QOTBaseUnknown* context, const QOTMathPoint* point, QOTRvxPortData** data) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  constexpr double kPickTolerance = 0.001;
  if (!point || !data) return E_INVALIDARG;
  *data = nullptr;
  const GeomRoute* geometry = GeomRouteOf(this);
  for (int index = 1; geometry && index <= geometry->Centre().Count(); ++index) {
    QOTMathPoint position;
    const HRESULT read = QOTRvxGeometryServices::GetMathPoint(geometry->Centre().PointAt(index), position, context);
    if (FAILED(read) || position.DistanceTo(*point) > kPickTolerance) continue;
    *data = new QOTRvxPortDataRoutePoint(OccurrenceOf(Route()), index);
    return S_OK;
  }
  return E_FAIL;
}

HRESULT DisciplineRoute::IsolatePoint(const int* index) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  GeomRoute* geometry = GeomRouteOf(this);
  if (!geometry) return E_FAIL;
  if (!index || !geometry->Centre().HasIndex(*index)) return E_INVALIDARG;
  const Ref<Feature> former = geometry->Centre().PointAt(*index);
  const std::optional<QOTMathPoint> position = PositionOf(former);
  if (!position || !geometry->MayEdit()) return E_FAIL;

  // A directional point that stays may leave from the port that the point sat on: it goes on following the port.
  const std::vector<DirectionalPoint*> leaving = DirectionalPointsOn(*former);
  CoordinatePoint& point = CoordinatePoint::At(*geometry->GetContainer(), *position);
  point.FileUnder(*geometry);
  point.Show(former->IsShown());
  geometry->Centre().Replace(*index, &point);
  if (!IsRoutePoint(*former)) {
    if (std::ranges::none_of(leaving, [](const DirectionalPoint* leaves) { return IsRoutePoint(*leaves); })) {
      former->BreakLink();
    }
    former->Show(false);
    DeleteIfUnused(former);
  }
  return S_OK;
}

}  // namespace host

HRESULT QOTARvxRoute::CreateParallelRoutePtsWithLink(QOTIRvxRoute* master, QOTWqmParallelPointData* data,
                                                     QOTISpecObject* linkPoint, QOTListValQOTBaseUnknown_var& oldPoints,
                                                     QOTListValQOTBaseUnknown_var& masterPoints,
                                                     QOTListValQOTBaseUnknown_var& secondMasterPoints,
                                                     QOTListValQOTBaseUnknown_var& created) {
  using namespace host;
  created.RemoveAll();
  Occurrence* route = OccurrenceOf(ProductBehind(this));
  Occurrence* masterRoute = OccurrenceOf(ProductBehind(master));
  if (!route || !masterRoute || !data || oldPoints.Size() != masterPoints.Size()) return E_INVALIDARG;
  auto* previous = As<ParallelPoint>(route->Definition().GetContainer().Own(linkPoint));
  if (linkPoint && !previous) return E_INVALIDARG;
  if (!route->MayEdit()) return E_FAIL;

  const Container& masterPart = masterRoute->Definition().GetContainer();
  ParallelPointMaker maker(*masterRoute, *route);
  for (int i = 1; i <= oldPoints.Size(); ++i) {
    auto* old = As<Feature>(oldPoints[i]);
    const std::optional<QOTMathPoint> position = PositionSeenFrom(*route, old);
    Feature* masterPoint = masterPart.Own(masterPoints[i]);
    Feature* next = secondMasterPoints.HasIndex(i) ? masterPart.Own(secondMasterPoints[i]) : nullptr;
    if (!position || !masterPoint || (secondMasterPoints.HasIndex(i) && !next)) return E_INVALIDARG;
    maker.Avoid(*old);
    previous = maker.Make(*masterPoint, next, previous, *position, *data);
    if (!previous) return E_FAIL;
    if (const auto* parallel = As<ParallelPoint>(old)) previous->Succeed(*parallel);
    created.Append(previous);
  }
  return S_OK;
}
