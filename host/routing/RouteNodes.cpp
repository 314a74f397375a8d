#include "host/routing/RouteNodes.h"

#include <algorithm>

#include <routing/QOTARvxRoute.h>
#include <routing/QOTRvxPortData.h>

#include "host/routing/DisciplineRoute.h"
#include "host/routing/Disciplines.h"
#include "host/runtime/FaultPoint.h"

namespace host {
namespace {

using Features = std::vector<Feature*>;

/// Follows directional points back to the route point that they hang on.
Feature& RootOf(Feature& point) {
  Features passed{&point};
  while (const auto* directional = As<DirectionalPoint>(passed.back())) {
    Feature* anchor = directional->Anchor();
    if (!anchor || !IsRoutePoint(*anchor) || std::ranges::count(passed, anchor) > 0) break;
    passed.push_back(anchor);
  }
  return *passed.back();
}

Occurrence* SupportOf(Feature* point) {
  const Import* import = ImportFollowedBy(point);
  return import && IsProductOfType(import->From(), kSupportType) ? import->From() : nullptr;
}

/// The point, and its neighbours in the route as far as they sit on the same part.
Features RunOnOnePart(const CentreCurve& centre, Feature& point) {
  Features run{&point};
  const Import* import = ImportFollowedBy(&point);
  const QOTRawCollint indices = centre.IndicesOf(point);
  if (!import || indices.IsEmpty() || IsProductOfType(import->From(), kRouteType)) return run;
  for (const int step : {-1, 1}) {
    for (int index = indices[1] + step; centre.HasIndex(index); index += step) {
      const Import* neighbour = ImportFollowedBy(centre.PointAt(index));
      if (!neighbour || neighbour->From() != import->From()) break;
      run.push_back(centre.PointAt(index));
    }
  }
  return run;
}

// Each of these gives the points of the node that `root` belongs to, or none when it is no node of that kind.

Features OffsetNode(const CentreCurve& /*centre*/, Feature& root) {
  const auto* offset = As<OffsetPoint>(&root);
  Feature* anchor = offset && offset->Anchor() ? offset->Anchor() : &root;
  Features points = anchor->Users();
  std::erase_if(points, [](const Feature* user) { return !As<OffsetPoint>(user) || !IsRoutePoint(*user); });
  if (offset || !points.empty()) points.push_back(anchor);
  return points;
}

Features SupportNode(const CentreCurve& centre, Feature& root) {
  return SupportOf(&root) ? RunOnOnePart(centre, root) : Features();
}

Features PlainNode(const CentreCurve& centre, Feature& root) {
  if (SupportOf(&root)) return {};
  if (As<PortPoint>(&root)) return RunOnOnePart(centre, root);
  return !DirectionalPointsOn(root).empty() && OffsetNode(centre, root).empty() ? Features{&root} : Features();
}

HRESULT FindNode(const QOTBaseUnknown* route, int index, Features (*pointsOfNode)(const CentreCurve&, Feature&),
                 QOTRvxRouteNodeData*& node) {
  node = nullptr;
  const GeomRoute* geometry = GeomRouteOf(route);
  if (!geometry) return E_FAIL;
  const CentreCurve& centre = geometry->Centre();
  if (!centre.HasIndex(index)) return E_INVALIDARG;
  if (!centre.PointAt(index)) return E_FAIL;

  Feature& root = RootOf(*centre.PointAt(index));
  Features members = pointsOfNode(centre, root);
  if (members.empty()) return S_FALSE;

  QOTRawCollint points;
  QOTRawCollint directionalPoints;
  for (std::size_t i = 0; i < members.size(); ++i) {
    (As<DirectionalPoint>(members[i]) ? directionalPoints : points).AppendList(centre.IndicesOf(*members[i]));
    for (Feature* dependent : DirectionalPointsOn(*members[i])) {
      if (std::ranges::count(members, dependent) == 0) members.push_back(dependent);
    }
  }
  std::ranges::sort(points);
  std::ranges::sort(directionalPoints);
  const Import* port = As<PortPoint>(&root) ? ImportFollowedBy(&root) : nullptr;
  node = new QOTRvxRouteNodeData(std::move(points), std::move(directionalPoints), port ? port->Source() : nullptr);
  return S_OK;
}

}  // namespace

std::vector<DirectionalPoint*> DirectionalPointsOn(const Feature& anchor) {
  Features candidates = anchor.Users();
  if (const auto* onPort = As<PortPoint>(&anchor); onPort && onPort->PortInput()) {
    for (const Link* link : onPort->PortInput()->IncomingLinks()) {
      if (const auto* vertex = As<Feature>(&link->Owner()); vertex && link->GetKind() == Link::kSource) {
        std::ranges::copy(vertex->Users(), std::back_inserter(candidates));
      }
    }
  }

  std::vector<DirectionalPoint*> points;
  for (const Feature* candidate : candidates) {
    auto* point = As<DirectionalPoint>(candidate);
    if (point && point->Anchor() == &anchor && IsRoutePoint(*point)) points.push_back(point);
  }
  return points;
}

}  // namespace host

HRESULT QOTARvxRoute::ListAssociatedNodes(const int& index, const QOTIPLMNavOccurrence_var& /*occurrence*/,
                                          QOTRvxRouteNodeData*& node) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  return host::FindNode(this, index, host::PlainNode, node);
}

HRESULT QOTARvxRoute::ListAssociatedNodesFromOffestPoint(const int& index,
                                                         const QOTIPLMNavOccurrence_var& /*occurrence*/,
                                                         QOTRvxRouteNodeData*& node) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  return host::FindNode(this, index, host::OffsetNode, node);
}

HRESULT QOTARvxRoute::ListAssociatedNodesForSupport(const int& index, const QOTIPLMNavOccurrence_var& /*occurrence*/,
                                                    QOTRvxRouteNodeData*& node, QOTBoolean& onSupport) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  const HRESULT result = host::FindNode(this, index, host::SupportNode, node);
  onSupport = node != nullptr;
  return result;
}

HRESULT QOTARvxRoute::GetSupportFromRouteNode(const QOTIRvxRoute_var& route, const int& index,
                                              QOTIPrdObject_var& support, QOTBoolean& isShared, int& supportIndex,
                                              QOTISpecObject* /*point*/, QOTBaseUnknown_var /*context*/) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  support = nullptr;
  isShared = 0;
  supportIndex = 0;
  const host::GeomRoute* geometry = host::GeomRouteOf(route);
  if (!geometry || !geometry->Centre().HasIndex(index)) return E_INVALIDARG;
  host::Feature* point = geometry->Centre().PointAt(index);
  host::Occurrence* found = host::SupportOf(point);
  if (!found) return S_FALSE;

  const host::Import* seat = host::ImportFollowedBy(point);
  const auto& ports = found->Definition().Ports();
  const auto port = std::ranges::find(ports, seat->Source(), &host::Port::Geometry);
  support = found;
  supportIndex = port == ports.end() ? 0 : static_cast<int>(port - ports.begin()) + 1;
  isShared =
      std::ranges::any_of(ImportsFrom(*found), [&](const host::Import* other) { return other->To() != seat->To(); });
  return S_OK;
}
