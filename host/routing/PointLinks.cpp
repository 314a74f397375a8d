// The links between a route's points and other products: taking them over, cutting them, and clearing them away.
#include <algorithm>
#include <vector>

#include "host/routing/Connections.h"
#include "host/routing/DisciplineRoute.h"
#include "host/routing/GeomRoute.h"
#include "host/routing/RouteNodes.h"

namespace host {
namespace {

/// The index of the route's point that a feature is, or whose end port it is; 0 for any other feature.
int IndexStoodForBy(const Feature& feature, Occurrence& route, const CentreCurve& centre) {
  for (const RouteEnd end : {RouteEnd::kFirst, RouteEnd::kLast}) {
    const Port* port = EndPortOf(route.Definition(), end);
    if (port && port->Geometry() == &feature) return end == RouteEnd::kFirst ? 1 : centre.Count();
  }
  const QOTRawCollint indices = centre.IndicesOf(feature);
  return indices.IsEmpty() ? 0 : indices[1];
}

/// Seats the copy of a port point, with the copies of the directional points that leave its port.
HRESULT TakeOverPort(const CentreCurve& originals, const CentreCurve& copies, int index, Occurrence& route) {
  auto* original = As<PortPoint>(originals.PointAt(index));
  const Import* port = original ? ImportFollowedBy(original) : nullptr;
  if (!port) return S_OK;
  auto* copy = As<PortPoint>(copies.PointAt(index));
  Import* seat = copy ? Import::Make(*port->Source(), *port->From(), route) : nullptr;
  if (!seat) return E_FAIL;

  copy->SitOn(*seat);
  for (const DirectionalPoint* leaving : DirectionalPointsOn(*original)) {
    auto* counterpart = As<DirectionalPoint>(copies.PointAt(originals.IndicesOf(*leaving)[1]));
    if (counterpart && leaving->ReferenceInput() != original) counterpart->LeaveFrom(*seat);
  }
  return S_OK;
}

/// Such a port point needs its port even outside the range, or those that are built on it could not be updated.
bool CarriesRoutePoints(const Feature* point) {
  return As<PortPoint>(point) &&
         std::ranges::any_of(point->Users(), [](const Feature* user) { return IsRoutePoint(*user); });
}

/// The part that is assembled on the last port.
void TakeOverFarEnd(Occurrence* source, Occurrence& route) {
  const Port* old = source ? EndPortOf(source->Definition(), RouteEnd::kLast) : nullptr;
  Port* successor = EndPortOf(route.Definition(), RouteEnd::kLast);
  if (old && successor) MoveAssemblyConnection(*source, *old, route, *successor);
}

/// False when something is still built on the point.
bool DeleteRemovedPoint(Feature& point) {
  if (point.IsDeleted()) return true;
  if (!point.Users().empty()) return false;
  for (Import* import : ImportsOf(point)) import->BreakLink();

  std::vector<Ref<Import>> inputs;
  for (const Link* link : point.OutgoingLinks()) {
    if (auto* import = link->GetKind() == Link::kInput ? As<Import>(link->Target()) : nullptr)
      inputs.emplace_back(import);
  }
  point.Delete();
  std::ranges::for_each(inputs, DeleteVacatedImport);
  return true;
}

}  // namespace

HRESULT DisciplineRoute::UpdatePointLink(int index, const QOTIRvxRoute_var& linkedRoute, int* linkedIndex, int /*mode*/,
                                         QOTIPLMNavOccurrence* /*occurrence*/, QOTBaseUnknown* /*context*/) {
  const GeomRoute* geometry = GeomRouteOf(this);
  const GeomRoute* linked = GeomRouteOf(linkedRoute);
  if (!geometry) return E_FAIL;
  if (!linked || !geometry->Centre().HasIndex(index)) return E_INVALIDARG;

  Import* import = ImportFollowedBy(geometry->Centre().PointAt(index));
  if (!import || import->From() != OccurrenceOf(ProductBehind(linkedRoute))) return S_FALSE;
  if (!import->MayEdit()) return E_FAIL;
  if (linkedIndex) *linkedIndex = IndexStoodForBy(*import->Source(), *import->From(), linked->Centre());
  return import->BreakLink();
}

}  // namespace host

HRESULT QOTARvxRoute::UpdatePortLinks(const QOTIRvxRoute_var& source, const QOTIPLMNavOccurrence_var& occurrence,
                                      const int& firstIndex, const int& lastIndex, QOTBaseUnknown* /*caller*/) {
  using namespace host;
  const GeomRoute* original = GeomRouteOf(source);
  const GeomRoute* copy = GeomRouteOf(this);
  Occurrence* route = OccurrenceOf(occurrence);
  if (!original || !copy || !route || GeomRouteOf(route) != copy) return E_INVALIDARG;
  const CentreCurve& copies = copy->Centre();
  if (copies.Count() != original->Centre().Count() || !copies.HasIndex(firstIndex) || !copies.HasIndex(lastIndex)) {
    return E_INVALIDARG;
  }
  if (!copy->MayEdit()) return E_FAIL;

  for (int index = 1; index <= copies.Count(); ++index) {
    const bool needed = (index >= firstIndex && index <= lastIndex) || CarriesRoutePoints(copies.PointAt(index));
    if (needed && FAILED(TakeOverPort(original->Centre(), copies, index, *route))) return E_FAIL;
  }
  if (lastIndex == copies.Count()) TakeOverFarEnd(OccurrenceOf(ProductBehind(source)), *route);
  return S_OK;
}

HRESULT QOTARvxRoute::DeleteRemovedPointsOptimized(const QOTIPLMNavOccurrence_var& /*occurrence*/,
                                                   QOTListValQOTISpecObject_var& removedPoints,
                                                   QOTListValQOTISpecObject_var& portReferences) {
  using namespace host;
  const GeomRoute* geometry = GeomRouteOf(this);
  if (!geometry) return E_FAIL;
  std::vector<Feature*> pending;
  for (const QOTISpecObject_var& point : removedPoints) {
    auto* feature = As<Feature>(point);
    if (!feature || feature->IsDeleted()) continue;
    if (feature->GetContainer() != geometry->GetContainer()) return E_INVALIDARG;
    pending.push_back(feature);
  }
  if (!geometry->MayEdit()) return E_FAIL;

  // A point that others were built on is free once they are gone. Turning round frees a chain in either order at once.
  while (std::erase_if(pending, [](Feature* point) { return DeleteRemovedPoint(*point); }) > 0) {
    std::ranges::reverse(pending);
  }
  for (const QOTISpecObject_var& port : portReferences) DeleteVacatedImport(As<Import>(port));
  return S_OK;
}
