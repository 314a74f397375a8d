// Clears a route of its plain points, after moving what rests on them to points that stay.
#include <algorithm>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include <math/QOTRvxMathServices.h>
#include <routing/QOTIOrzBranchPortsMgr.h>
#include <routing/QOTIOrzRoute.h>
#include <routing/QOTIRvxInsulatedRoute.h>
#include <routing/QOTIRvxInsulationRoute.h>
#include <routing/QOTRvxGeometryServices.h>
#include <routing/QOTRvxUpdateServices.h>

#include "route/QOTERvxRoutePrd.h"
#include "support/Features.h"
#include "support/ListIndex.h"
#include "support/ParallelRoutes.h"
#include "support/Points.h"
#include "support/Products.h"
#include "support/Routes.h"
#include "support/Units.h"

namespace rvx {
namespace {

using Components = QOTListValQOTBaseUnknown_var;
using Features = QOTListValQOTISpecObject_var;

enum Search { kDownward = -1, kUpward = 1 };

/// The points that are to go, of a route of `pointCount` points.
struct Candidates {
  std::set<int> indices;
  int pointCount = 0;

  /// The nearest point that stays.
  std::optional<int> ReplacementOf(int index, Search search) const {
    while (indices.contains(index)) index += search;
    return index >= 1 && index <= pointCount ? std::optional(index) : std::nullopt;
  }
  /// Keeps the point unless it or a point beyond it, in the direction of the search, stays.
  void KeepUnlessPassed(int index, Search search) {
    if (!ReplacementOf(index, search)) indices.erase(index);
  }
};

/// Whether the point is built on nothing that the route must keep to. Nothing when that cannot be told.
std::optional<bool> IsPlain(QOTIRvxRoute* route, const QOTISpecObject_var& point, int index) {
  bool onPort = false;
  bool offset = false;
  QOTIPrdObject_var support;
  QOTBoolean isShared = 0;
  int supportIndex = 0;
  if (FAILED(QOTRvxPortServices::IsPortPoint(point, onPort)) ||
      FAILED(QOTRvxPortServices::IsOffSetPoint(point, offset)) ||
      FAILED(route->GetSupportFromRouteNode(route, index, support, isShared, supportIndex, point, nullptr))) {
    return std::nullopt;
  }
  return !onPort && !offset && !support && !QOTIWqmGeomDirectionalPoint_var(point) && !QOTIWqmParallelPoint_var(point);
}

std::optional<Candidates> FindCandidates(QOTIRvxRoute* route) {
  const std::optional<Features> points = PointsOf(route);
  Features auxiliaryPoints;
  if (!points || FAILED(route->ListAuxiliaryPoints(auxiliaryPoints))) return std::nullopt;
  ParallelRoutes parallelRoutes;
  parallelRoutes.ListOn(*route);
  const std::optional<std::set<int>> referred = parallelRoutes.ReferredIndices();
  if (!referred) return std::nullopt;

  const ListIndex auxiliary(auxiliaryPoints);
  Candidates candidates{.pointCount = points->Size()};
  for (int index = 1; index <= points->Size(); ++index) {
    const QOTISpecObject_var& point = (*points)[index];
    if (auxiliary.Contains(point)) continue;
    const std::optional<bool> plain = point ? IsPlain(route, point, index) : std::nullopt;
    if (!plain) return std::nullopt;
    if (*plain && !referred->contains(index)) candidates.indices.insert(index);
  }
  return candidates;
}

/// What counts from a point of the route.
struct Riders {
  Components branchPoints;  ///< Of several branch routes.
  Components branches;
  Components portPoints;  ///< Point k is that of the branch port of route k.
  Components portRoutes;

  bool IsEmpty() const { return branchPoints.IsEmpty() && portPoints.IsEmpty(); }
};

/// Nothing on failure.
std::optional<Riders> RidersOf(QOTIRvxRoute* route, const QOTISpecObject_var& point) {
  const QOTRvxUpdateManager manager;
  Riders riders;
  bool onBranches = false;
  bool onPorts = false;
  if (FAILED(manager.CheckIfPtIsReferredByBranch(route, point, onBranches, riders.branchPoints, riders.branches)) ||
      FAILED(manager.CheckIfPtIsReferredByRigidBranch(route, point, onPorts, riders.portPoints, riders.portRoutes))) {
    return std::nullopt;
  }
  if (!onBranches || riders.branches.IsEmpty()) riders.branchPoints.RemoveAll();
  if (!onPorts || riders.portPoints.Size() != riders.portRoutes.Size()) riders.portPoints.RemoveAll();
  return riders;
}

/// Two neighbouring points of the route.
struct Stretch {
  int first = 0;
  int last = 0;
};

/// The stretch of the route through the nodes that lies nearest to the position; the first of several as near.
/// Nothing for a route of fewer than two nodes.
std::optional<Stretch> StretchAt(const std::vector<QOTMathPoint>& nodes, const QOTMathPoint& position) {
  std::optional<Stretch> nearest;
  double least = std::numeric_limits<double>::infinity();
  for (int last = 2; last <= static_cast<int>(nodes.size()); ++last) {
    const QOTMathPoint& start = nodes[last - 2];
    const QOTMathVector leg = nodes[last - 1] - start;
    const double squared = leg.SquareNorm();
    const double ratio = squared > 0.0 ? std::clamp(Dot(position - start, leg) / squared, 0.0, 1.0) : 0.0;
    if (const double distance = position.DistanceTo(start + ratio * leg); distance < least) {
      least = distance;
      nearest = Stretch{last - 1, last};
    }
  }
  return nearest;
}

/// In global coordinates; nothing when a point cannot be read.
std::optional<std::vector<QOTMathPoint>> NodesOf(QOTIRvxRoute* route, int pointCount) {
  std::vector<QOTMathPoint> nodes;
  for (int index = 1; index <= pointCount; ++index) {
    const std::optional<QOTMathPoint> position = PositionOf(PointAt(route, index), route);
    if (!position) return std::nullopt;
    nodes.push_back(*position);
  }
  return nodes;
}

/// Keeps on the route what counts from the point at the index, whichever way it counts: a point must stay at or below
/// both its place and that point, and one at or above its place. Where none does, the end of its stretch on that side
/// stays. This holds for what counts from a point that stays as well, since a plain point beyond its place may go.
/// It keeps a rider on the route, and in place on a straight stretch, but not every corner that bounds it: the
/// correction is there to clear the route of its plain points. On a bent route, a rider whose corner goes keeps its
/// length along the route, and so moves with the route as it straightens.
void KeepPlacesOf(QOTIRvxRoute* route, const Riders& riders, int index,
                  const std::optional<std::vector<QOTMathPoint>>& nodes, Candidates& candidates) {
  // A place that cannot be told may lie on either side of the point that it counts from.
  const Stretch around{std::max(index - 1, 1), std::min(index + 1, candidates.pointCount)};
  Components points = riders.branchPoints;
  points.AppendList(riders.portPoints);
  for (const QOTIPVQPointOnCurve_var point : points) {
    const std::optional<QOTMathPoint> position = nodes ? GlobalPositionOf(point, route) : std::nullopt;
    const Stretch stretch = (position ? StretchAt(*nodes, *position) : std::nullopt).value_or(around);
    candidates.KeepUnlessPassed(std::min(index, stretch.first), kDownward);
    candidates.KeepUnlessPassed(stretch.last, kUpward);
  }
}

HRESULT MoveOrdinaryBranches(QOTIRvxRoute* route, const Riders& riders, int node) {
  if (riders.branchPoints.IsEmpty()) return S_OK;
  Components branches = riders.branches;
  branches.RemoveDuplicates();
  for (const QOTIRvxRoute_var branch : branches) {
    const std::optional<Features> points = PointsOf(branch);
    if (!points) return E_FAIL;
    Features own;
    for (const QOTISpecObject_var branchPoint : riders.branchPoints) {
      if (!branchPoint) return E_FAIL;
      if (points->Locate(branchPoint) > 0) own.Append(branchPoint);
    }
    if (FAILED(QOTRvxUpdatePartServices::ChangeExtRefOfBranch(branch, route, node, own, false, false))) return E_FAIL;
  }
  return S_OK;
}

HRESULT MoveRigidBranches(QOTIRvxRoute* route, const Riders& riders, int node) {
  for (int i = 1; i <= riders.portPoints.Size(); ++i) {
    const Features own{riders.portPoints[i]};
    if (FAILED(QOTRvxUpdatePartServices::ChangeExtRefOfBranch(riders.portRoutes[i], route, node, own, true, true))) {
      return E_FAIL;
    }
  }
  return S_OK;
}

/// Whatever counts from a point that goes then counts from the nearest point below that stays. What counts from any
/// point is kept on the route first, so that the points that it needs are known before anything moves.
HRESULT MoveBranches(QOTIRvxRoute* route, Candidates& candidates) {
  const std::optional<std::vector<QOTMathPoint>> nodes = NodesOf(route, candidates.pointCount);
  std::vector<std::pair<int, Riders>> ridden;
  for (int index = 1; index <= candidates.pointCount; ++index) {
    const QOTISpecObject_var point = PointAt(route, index);
    std::optional<Riders> riders = point ? RidersOf(route, point) : std::nullopt;
    if (!riders) return E_FAIL;
    if (riders->IsEmpty()) continue;
    KeepPlacesOf(route, *riders, index, nodes, candidates);
    ridden.emplace_back(index, std::move(*riders));
  }

  for (const auto& [index, riders] : ridden) {
    if (!candidates.indices.contains(index)) continue;
    // A point below this one stays, as its riders were kept in place.
    const int node = *candidates.ReplacementOf(index, kDownward);
    if (FAILED(MoveOrdinaryBranches(route, riders, node)) || FAILED(MoveRigidBranches(route, riders, node))) {
      return E_FAIL;
    }
  }
  return S_OK;
}

/// How far along the route `position` lies from the node, which `search` led to. A bend counts from its middle.
std::optional<double> DistanceFromNode(QOTIRvxRoute* route, int node, Search search, const QOTMathPoint& position) {
  const QOTISpecObject_var point = PointAt(route, node);
  const std::optional<QOTMathPoint> corner = PositionOf(point);
  if (!corner) return std::nullopt;
  if (!PointAt(route, node + search)) return position.DistanceTo(*corner);

  const std::optional<QOTMathPoint> before = PositionOf(PointAt(route, node - 1));
  const std::optional<QOTMathPoint> after = PositionOf(PointAt(route, node + 1));
  QOTMathLine in;
  QOTMathLine out;
  double radius = 0.0;
  if (!before || !after || FAILED(in.Set(*before, *corner)) || FAILED(out.Set(*corner, *after))) return std::nullopt;
  if (FAILED(route->GetBendRadiusAtPoint(&node, &radius)) && FAILED(route->GetDefaultBendRadius(&radius))) {
    return std::nullopt;
  }

  QOTMathPoint bendStart;
  QOTMathPoint bendEnd;
  double arcLength = 0.0;
  const bool computed = QOTIWqmGeomComputedPoint_var(point) != nullptr;
  switch (QOTRvxMathServices::CheckTurnRadius(in, out, radius, bendStart, bendEnd, computed, arcLength)) {
    case QOTRvxMathServices::kBendFits:
      return position.DistanceTo(search == kDownward ? bendEnd : bendStart) + arcLength / 2.0;
    case QOTRvxMathServices::kNoBend:
      return position.DistanceTo(*corner);
    default:
      return std::nullopt;
  }
}

HRESULT MoveInsulationEndsAt(const QOTIRvxInsulatedRoute_var& insulated, int index, const Candidates& candidates) {
  const QOTIRvxRoute_var route(insulated);
  bool found = false;
  QOTCountedList insulations;
  QOTCountedList ends;
  QOTRawCollint atFirstEnd;
  // A lookup that fails may have listed some of the insulations that end here: none of them moves then, so that the
  // point stays for all of them.
  const bool listed =
      SUCCEEDED(insulated->GetInsulationsEndingAtNode(&index, route, &found, &insulations, &ends, &atFirstEnd));
  if (ends.Size() != insulations.Size() || atFirstEnd.Size() != insulations.Size()) return E_FAIL;

  for (int i = 1; listed && found && i <= insulations.Size(); ++i) {
    const QOTIRvxInsulationRoute_var insulation(insulations[i]);
    std::optional<QOTMathPoint> position = insulation ? PositionOf(ends[i], insulation) : std::nullopt;
    if (!position || FAILED(QOTRvxGeometryServices::ConvertGlobalToLocal(*position, route))) return E_FAIL;
    int start = 0;
    int end = 0;
    if (FAILED(insulation->GetSpan(start, end))) return E_FAIL;
    // An end counts into its span, so its new node lies outside, also when the span runs against the route.
    const Search search = (atFirstEnd[i] == 1) == (start < end) ? kDownward : kUpward;
    const std::optional<int> node = candidates.ReplacementOf(index, search);
    if (!node) continue;

    const std::optional<double> distance = DistanceFromNode(route, *node, search, *position);
    if (!distance) return E_FAIL;
    const double length = ToMetres(*distance);
    if (FAILED(insulation->RelinkEnd(ends[i], PointAt(route, *node), route, &length))) return E_FAIL;
  }
  return S_OK;
}

/// A candidate at which an insulation ends even then is a candidate no more: the insulation would lose its node.
HRESULT MoveInsulationEnds(QOTIRvxRoute* self, Candidates& candidates) {
  // Insulations lie on occurrences only. One that cannot be asked for them would lose them with its points.
  const QOTIRvxInsulatedRoute_var route(self);
  if (!route) return QOTIPLMNavOccurrence_var(self) ? E_FAIL : S_OK;
  for (const int index : candidates.indices) {
    if (FAILED(MoveInsulationEndsAt(route, index, candidates))) return E_FAIL;
  }
  std::erase_if(candidates.indices, [&](int index) {
    bool found = false;
    route->GetInsulationsEndingAtNode(&index, nullptr, &found, nullptr, nullptr, nullptr);
    return found;
  });
  return S_OK;
}

HRESULT UpdateEach(const QOTListPtrQOTBaseUnknown& routes) {
  for (const QOTIRvxRoute_var route : routes) {
    if (!route) return E_FAIL;
    route->UpdateRoute(QOTIPLMNavOccurrence_var(route));
  }
  return S_OK;
}

HRESULT UpdateBranches(const QOTIOrzRoute_var& route) {
  QOTCountedList onCurve;
  if (!route || FAILED(route->ListBranchRoutes(onCurve)) || FAILED(UpdateEach(onCurve))) return E_FAIL;

  const QOTIOrzBranchPortsMgr_var manager(ReferenceOf(route));
  QOTCountedList ports;
  QOTCountedList sourcePorts;
  QOTListValQOTMathPoint positions;
  if (!manager || FAILED(manager->ListBranchPorts(ports, sourcePorts, positions))) return E_FAIL;
  if (ports.Size() != sourcePorts.Size()) return E_FAIL;
  if (ports.IsEmpty()) return S_OK;

  QOTCountedList onPorts;
  return SUCCEEDED(route->ListConnectedBranchRoutes(onPorts, ports, /*skipFreePorts=*/true)) ? UpdateEach(onPorts)
                                                                                             : E_FAIL;
}

}  // namespace

HRESULT QOTERvxRoutePrd::CorrectReferencesAfterEdit() {
  QOTRvxUpdatePartServices::CorrectBranchReferencePoints(this);
  QOTRvxUpdatePartServices::CorrectInsulationReferencePoints(this);

  std::optional<Candidates> candidates = FindCandidates(this);
  if (!candidates || FAILED(MoveBranches(this, *candidates)) || FAILED(MoveInsulationEnds(this, *candidates))) {
    return E_FAIL;
  }

  QOTRawCollint indices;
  for (const int index : candidates->indices) indices.Append(index);
  const bool removed = indices.IsEmpty() || SUCCEEDED(RemoveRoutePoints(indices, kNoOccurrence, kMarkDirty));
  if (FAILED(UpdateRoute(QOTIPLMNavOccurrence_var(this))) || FAILED(UpdateBranches(this))) return E_FAIL;
  return removed ? S_OK : E_FAIL;
}

}  // namespace rvx
