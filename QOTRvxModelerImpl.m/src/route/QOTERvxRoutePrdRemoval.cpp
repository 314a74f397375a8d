// Removing, replacing and isolating points, and the clean-up after it.
#include <functional>
#include <set>

#include <features/QOTIMf3DAxisSystem.h>
#include <features/QOTIPVQPoint.h>
#include <routing/QOTIOrzPorts.h>
#include <routing/QOTIRvxInsulatedRoute.h>
#include <routing/QOTIWqmRoutePoints.h>
#include <routing/QOTRvxGeometryServices.h>
#include <routing/QOTRvxPortData.h>
#include <routing/QOTRvxUpdateServices.h>
#include <runtime/QOTError.h>

#include "route/ExternalReferences.h"
#include "route/QOTERvxRoutePrd.h"
#include "support/Features.h"
#include "support/Insulations.h"
#include "support/ListIndex.h"
#include "support/Points.h"
#include "support/Results.h"
#include "support/Routes.h"

namespace rvx {

/// Points on their way out of a route. The lists run in parallel; a point that sits on no port has a null reference.
struct QOTERvxRoutePrd::OutgoingPoints {
  QOTListValQOTISpecObject_var points;
  QOTListValQOTISpecObject_var portReferences;
  QOTListValQOTISpecObject_var former;  ///< All the points of the route before any went; empty when unknown.

  void Add(const QOTISpecObject_var& point);
};

namespace {

using Features = QOTListValQOTISpecObject_var;
using Components = QOTListValQOTBaseUnknown_var;

QOTISpecObject_var PortReferenceOf(const QOTIWqmGeomPortPoint_var& point) {
  QOTBaseUnknown_var port;
  return point && SUCCEEDED(point->GetPortReference(port.Put())) ? port : nullptr;
}

/// The port from whose vertex a directional point counts; null for any other point.
QOTISpecObject_var PortLeftBy(const QOTISpecObject_var& point) {
  const QOTIMfFvertex_var vertex(BasePointOf(point));
  return vertex ? vertex->GetOwningFeature() : nullptr;
}

/// Null for a point that belongs to no node.
QOTHandle<QOTRvxRouteNodeData> NodeAt(QOTIRvxRoute& route, int index, const QOTIPLMNavOccurrence_var& occurrence) {
  QOTHandle<QOTRvxRouteNodeData> node;
  QOTBoolean onSupport = 0;
  route.ListAssociatedNodes(index, occurrence, *node.Put());
  if (!node) route.ListAssociatedNodesFromOffestPoint(index, occurrence, *node.Put());
  if (!node && FAILED(route.ListAssociatedNodesForSupport(index, occurrence, *node.Put(), onSupport))) return nullptr;
  return node;
}

QOTRawCollint DirectionalIndicesOf(const QOTRvxRouteNodeData* node) {
  QOTRawCollint indices;
  if (node) node->GetRelatedDirectionalPoints(indices);
  return indices;
}

/// All of them, each once and in ascending order.
QOTRawCollint IndicesOf(const QOTRvxRouteNodeData& node) {
  QOTRawCollint related;
  node.GetRelatedPoints(related);
  node.GetRelatedDirectionalPoints(related);
  QOTRawCollint indices;
  for (const int index : std::set(related.begin(), related.end())) indices.Append(index);
  return indices;
}

/// Stops at the first point that cannot be read.
QOTRawCollint CollectPointsRelatedToDirectionalPoints(QOTIRvxRoute* route, const QOTRawCollint& directionalIndices) {
  QOTRawCollint indices;
  const std::optional<Features> points = directionalIndices.IsEmpty() ? std::nullopt : PointsOf(route);
  if (!points) return indices;
  for (const int index : directionalIndices) {
    if (!points->HasIndex(index)) break;
    const QOTIWqmGeomDirectionalPoint_var directional((*points)[index]);
    Features related;
    if (directional && (FAILED(directional->ListRelatedPoints(related)) || related.IsEmpty())) break;
    for (const QOTISpecObject_var& point : related) {
      if (const int position = points->Locate(point); position > 0) indices.Append(position);
    }
  }
  return indices;
}

/// The first of the indices at which an insulation begins or ends.
std::optional<int> FindInsulationEnd(const QOTIRvxInsulatedRoute_var& route, const QOTRawCollint& indices) {
  if (!route) return std::nullopt;
  for (const int index : indices) {
    bool endsHere = false;
    const HRESULT result = route->GetInsulationsEndingAtNode(&index, nullptr, &endsHere, nullptr, nullptr, nullptr);
    if (SUCCEEDED(result) && endsHere) return index;
  }
  return std::nullopt;
}

/// The outgoing directional points that leave an outgoing port. They may go although they hold that port's vertex.
Features CollectDirectionalPointsOnRemovedPorts(const Features& points, const Features& portReferences) {
  const ListIndex ports(portReferences);
  Features directionalPoints;
  for (const QOTISpecObject_var& point : points) {
    if (ports.Contains(PortLeftBy(point))) directionalPoints.Append(point);
  }
  return directionalPoints;
}

/// Whether anything is built on the point, other than one directional point that goes with it.
bool IsStillUsed(const QOTISpecObject_var& point, const ListIndex& outgoing) {
  const QOTIStructureAnalyse_var structure(point);
  if (!structure) return true;
  [[maybe_unused]] const HVTTkCompatCtx scope;
  QOTListValQOTBaseUnknown_var users;
  structure->ListUsersOfClass(QOTBaseUnknown::ClassName(), users);
  if (users.Size() != 1) return !users.IsEmpty();
  return BasePointOf(users[1]) != point || !outgoing.Contains(users[1]);
}

bool HoldsItsReferencePoint(const QOTISpecObject_var& point) {
  QOTBoolean aggregated = 0;
  QOTRvxGeometryServices::CheckIfRefPtOfDirPtIsAggregatedInItself(point, aggregated);
  return aggregated == 1;
}

/// The features that connected points on curves count from; nothing when one of them cannot be traced.
std::optional<Features> SourcesOfReferencePoints(QOTBaseUnknown* route, const std::vector<Connection>& connections) {
  Features sources;
  for (const Connection& connection : connections) {
    const QOTISpecObject_var reference = ReferencePointOf(connection.otherConnector);
    if (!reference) continue;
    const std::optional<ImportSource> source = SourceOf(reference, route);
    if (!source) return std::nullopt;
    sources.Append(source->feature);
  }
  return sources;
}

/// The ports that the points of a route sit on, or leave from; nothing when that cannot be told. A point leaves from a
/// port through the port's vertex, which it holds.
std::optional<Components> PortsUsedBy(const Features& points) {
  Components ports;
  for (const QOTISpecObject_var& point : points) {
    if (const QOTIWqmGeomPortPoint_var onPort{point}) {
      QOTBaseUnknown_var port;
      if (FAILED(onPort->GetPortReference(port.Put()))) return std::nullopt;
      ports.Append(port);
    }
    QOTBoolean holdsItsReference = 0;
    if (FAILED(QOTRvxGeometryServices::CheckIfRefPtOfDirPtIsAggregatedInItself(point, holdsItsReference))) {
      return std::nullopt;
    }
    if (holdsItsReference == 0) continue;
    const QOTISpecObject_var port = PortLeftBy(point);
    if (!port) return std::nullopt;
    ports.Append(port);
  }
  return ports;
}

/// Whether a point that stays may be built on the port.
bool IsInUse(QOTBaseUnknown* port, const std::optional<Components>& portsInUse) {
  return port && (!portsInUse || ListIndex(*portsInUse).Contains(port));
}

/// The branch points that count from a point along the route, with their routes, ordinary and rigid.
struct CountingFrom {
  Components branchPoints;
  Components branches;
  Components portPoints;
  Components portRoutes;
};

/// Nothing when that cannot be told.
std::optional<CountingFrom> ListCountingFrom(QOTBaseUnknown* route, QOTBaseUnknown* point) {
  const QOTRvxUpdateManager manager;
  CountingFrom counting;
  bool referred = false;
  if (!point ||
      FAILED(manager.CheckIfPtIsReferredByBranch(route, point, referred, counting.branchPoints, counting.branches)) ||
      FAILED(
          manager.CheckIfPtIsReferredByRigidBranch(route, point, referred, counting.portPoints, counting.portRoutes))) {
    return std::nullopt;
  }
  return counting;
}

/// Makes what counted from a point that another took the place of count from that one, where it stands.
HRESULT CountFromSuccessor(const QOTIRvxRoute_var& route, const CountingFrom& counting, int index) {
  FirstFailure outcome;
  for (const bool rigid : {false, true}) {
    const Components& points = rigid ? counting.portPoints : counting.branchPoints;
    const Components& branches = rigid ? counting.portRoutes : counting.branches;
    for (int i = 1; i <= points.Size() && i <= branches.Size(); ++i) {
      const Features own{QOTISpecObject_var(points[i])};
      outcome.Note(QOTRvxUpdatePartServices::ChangeExtRefOfBranch(branches[i], route, index, own, rigid, rigid));
    }
  }
  return outcome.Result();
}

/// `beforeCut` sees the imports of the points in connected products before their links are cut.
HRESULT DeleteRemovedPointFeatures(QOTIRvxRoute* route, const Features& points, const Features& portReferences,
                                   const Features& onRemovedPorts,
                                   const std::function<void(const ConnectedImports&)>& beforeCut = nullptr) {
  std::vector<Connection> connections;
  if (points.IsEmpty()) return E_INVALIDARG;
  if (FAILED(ListConnections(route, connections))) return E_FAIL;
  const std::optional<Features> countedFrom = SourcesOfReferencePoints(route, connections);
  if (!countedFrom) return E_FAIL;

  const ListIndex outgoing(points);
  const ConnectedImports imports(route, connections);
  if (beforeCut) beforeCut(imports);
  const std::optional<Features> staying = PointsOf(route);
  const std::optional<Components> portsInUse = staying ? PortsUsedBy(*staying) : std::nullopt;
  for (int i = 1; i <= points.Size(); ++i) {
    const QOTISpecObject_var& point = points[i];
    const bool repeated = outgoing.Locate(point) != i;
    if (repeated || IsStillUsed(point, outgoing) || countedFrom->Locate(point) > 0) continue;
    if (HoldsItsReferencePoint(point) && onRemovedPorts.Locate(point) == 0) {
      // It stays in the model, but the route no longer follows the port that it left from unless another point does.
      if (const QOTISpecObject_var port = PortLeftBy(point); port && !IsInUse(port, portsInUse)) {
        QOTRvxPortServices::BreakLink(port);
      }
      continue;
    }

    // A port that a point which stays is built on keeps its link: without it that point could not follow the port.
    if (portReferences[i] && !IsInUse(portReferences[i], portsInUse) && FAILED(DeleteFeature(portReferences[i]))) {
      return E_FAIL;
    }
    // The imports come first: one that still followed the deleted point could never be updated again.
    for (const ConnectedImports::Import& import : imports.Of(*point)) {
      if (FAILED(QOTRvxPortServices::BreakLink(import.feature))) return E_FAIL;
    }
    DeleteFeature(point);
  }
  return S_OK;
}

}  // namespace

void QOTERvxRoutePrd::OutgoingPoints::Add(const QOTISpecObject_var& point) {
  if (!point) return;
  points.Append(point);
  portReferences.Append(PortReferenceOf(point));
}

HRESULT QOTERvxRoutePrd::RemoveRoutePoint(const int* index, QOTIPLMNavOccurrence* occurrence,
                                          QOTBaseUnknown* /*context*/, bool withNode, int* blockingIndex,
                                          QOTRawCollint* removedIndices, bool markDirty) {
  Reset(removedIndices);
  const QOTIRvxRoute_var delegate = GetRouteDelegate();
  if (!delegate) return E_FAIL;
  if (!index) return E_INVALIDARG;

  const QOTIPLMNavOccurrence_var own = OwnOccurrenceOr(occurrence);
  const QOTHandle<QOTRvxRouteNodeData> node = withNode ? NodeAt(*delegate, *index, own) : nullptr;
  const QOTRawCollint indices = node ? IndicesOf(*node) : QOTRawCollint{*index};

  if (blockingIndex) {
    QOTRawCollint affected = indices;
    affected.AppendList(CollectPointsRelatedToDirectionalPoints(delegate, DirectionalIndicesOf(node)));
    if (const std::optional<int> blocked = FindInsulationEnd(own, affected)) {
      *blockingIndex = *blocked;
      return S_OK;
    }
  }

  for (int i = indices.Size(); removedIndices && i >= 1; --i) removedIndices->Append(indices[i]);
  return RemoveRoutePoints(indices, occurrence, markDirty);
}

HRESULT QOTERvxRoutePrd::RemoveRoutePoints(const QOTRawCollint& indices, QOTIPLMNavOccurrence* occurrence,
                                           bool markDirty) {
  const QOTIRvxRoute_var delegate = GetRouteDelegate();
  if (!delegate) return E_FAIL;

  const OutgoingPoints outgoing = Detach(delegate, indices);
  const Features onRemovedPorts = CollectDirectionalPointsOnRemovedPorts(outgoing.points, outgoing.portReferences);
  if (const HRESULT result = delegate->RemoveRoutePoints(indices, occurrence, markDirty); FAILED(result)) return result;
  DeleteRemovedPointFeatures(
      this, outgoing.points, outgoing.portReferences, onRemovedPorts,
      [&](const ConnectedImports& imports) { FollowOverRemovedPoints(imports, outgoing.former, outgoing.points); });
  return RemoveIsolatedExternalReferences();
}

HRESULT QOTERvxRoutePrd::RemoveRoutePointsKeepSpecs(const QOTRawCollint& indices,
                                                    QOTListValQOTISpecObject_var& removedPoints,
                                                    QOTListValQOTISpecObject_var& portReferences,
                                                    QOTIPLMNavOccurrence* occurrence, bool markDirty) {
  const QOTIRvxRoute_var delegate = GetRouteDelegate();
  if (!delegate) return E_FAIL;

  OutgoingPoints outgoing = Detach(delegate, indices);
  const HRESULT result = delegate->RemoveRoutePoints(indices, occurrence, markDirty);
  if (FAILED(result)) return result;
  removedPoints = std::move(outgoing.points);
  portReferences = std::move(outgoing.portReferences);
  return result;
}

HRESULT QOTERvxRoutePrd::ReplacePoint(QOTBaseUnknown* newPoint, int index, QOTIPLMNavOccurrence* occurrence,
                                      bool markDirty, bool withNode) {
  const QOTIRvxRoute_var delegate = GetRouteDelegate();
  if (!delegate) return E_FAIL;
  if (!newPoint) return E_INVALIDARG;

  const QOTIPLMNavOccurrence_var own = OwnOccurrenceOr(occurrence);
  Features directionalPoints;
  for (const int directional : DirectionalIndicesOf(withNode ? NodeAt(*delegate, index, own) : nullptr)) {
    directionalPoints.Append(PointAt(delegate, directional));
  }
  const QOTISpecObject_var oldPoint = PointAt(delegate, index);
  const std::optional<CountingFrom> counting = ListCountingFrom(this, oldPoint);
  const EndsAtNode insulationEnds(own, index);
  OutgoingPoints outgoing;
  outgoing.Add(oldPoint);
  const Features onRemovedPorts = CollectDirectionalPointsOnRemovedPorts(outgoing.points, outgoing.portReferences);

  UpdateNextParallelPointOnReplace(newPoint, delegate, index);
  HRESULT result = delegate->ReplacePoint(newPoint, index, own, markDirty, kPointOnly);
  if (SUCCEEDED(result)) {
    if (counting) CountFromSuccessor(this, *counting, index);
    if (FAILED(insulationEnds.Relink())) result = E_FAIL;
    RelinkParallelPointsToNewPoint(oldPoint, index);
    DeleteRemovedPointFeatures(this, outgoing.points, outgoing.portReferences, onRemovedPorts);
    const HRESULT cleared = RemoveIsolatedExternalReferences();
    if (SUCCEEDED(result)) result = cleared;
  }

  QOTRawCollint directionalIndices;
  for (const QOTISpecObject_var& point : directionalPoints) {
    if (const std::optional<int> found = SoleIndexOf(point)) directionalIndices.Append(*found);
  }
  if (!directionalIndices.IsEmpty()) delegate->RemoveRoutePoints(directionalIndices, occurrence, markDirty);
  return result;
}

HRESULT QOTERvxRoutePrd::IsolatePoint(const int* index) {
  const QOTIRvxRoute_var delegate = GetRouteDelegate();
  if (!delegate) return E_FAIL;
  if (!index) return E_INVALIDARG;

  const QOTISpecObject_var oldPoint = PointAt(delegate, *index);
  const std::optional<CountingFrom> counting = ListCountingFrom(this, oldPoint);
  const EndsAtNode insulationEnds(OwnOccurrenceOr(nullptr), *index);
  const HRESULT result = delegate->IsolatePoint(index);
  if (FAILED(result)) return result;
  if (counting) CountFromSuccessor(this, *counting, *index);
  const HRESULT relinked = insulationEnds.Relink();
  RelinkParallelPointsToNewPoint(oldPoint, *index);
  return FAILED(relinked) ? E_FAIL : result;
}

HRESULT QOTERvxRoutePrd::RemoveIsolatedExternalReferences() {
  QOTISpecObject_var set;
  if (const HRESULT found = FindGeometricalSet(this, "Isolated External References", set); found != S_OK) return found;
  const QOTIDescendants_var descendants(set);
  if (!descendants) return E_FAIL;
  QOTListValQOTISpecObject_var children;
  descendants->GetAllChildren(QOTBaseUnknown::ClassName(), children);
  return children.IsEmpty() ? OkOrFail(DeleteFeature(set)) : S_OK;
}

/// Mending a chain may put other points in the place of those that are to go, so they are collected afterwards.
QOTERvxRoutePrd::OutgoingPoints QOTERvxRoutePrd::Detach(QOTIRvxRoute* delegate, const QOTRawCollint& indices) {
  const int count = PointCountOf(delegate);
  std::optional<Features> staying = PointsOf(delegate);
  OutgoingPoints outgoing;
  if (staying) outgoing.former = *staying;
  for (int i = staying ? staying->Size() : 0; i >= 1; --i) {
    if (indices.Locate(i) > 0) staying->RemovePosition(i);
  }
  const std::optional<Components> portsInUse = staying ? PortsUsedBy(*staying) : std::nullopt;

  for (int i = indices.Size(); i >= 1; --i) {
    const QOTISpecObject_var point = indices[i] <= count ? PointAt(delegate, indices[i]) : nullptr;
    if (!point) continue;
    // The port of a point that goes may still be left by one that stays.
    if (!IsInUse(PortReferenceOf(point), portsInUse)) QOTRvxPortServices::BreakLink(point);
    if (const QOTIWqmParallelPoint_var parallel{point}) DeleteRemovedParallelPoint(parallel);
    Hide(point);
  }

  for (const int index : indices) outgoing.Add(PointAt(delegate, index));
  return outgoing;
}

std::optional<int> QOTERvxRoutePrd::SoleIndexOf(QOTBaseUnknown* point) {
  const QOTIWqmGeomRoute_var geometry(GeomRouteOf(this));
  QOTRawCollint indices;
  if (geometry && point) geometry->GetPointIndices(point, indices);
  return indices.Size() == 1 ? std::optional(indices[1]) : std::nullopt;
}

}  // namespace rvx
