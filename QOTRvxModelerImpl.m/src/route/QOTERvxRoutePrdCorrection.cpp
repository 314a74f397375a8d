// Clears a route of its plain points, after moving what rests on them to points that stay.
#include <set>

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

/// Gives `node` the branches that count from the point, and tells whether there were any. Nothing on failure.
std::optional<bool> MoveOrdinaryBranches(QOTIRvxRoute* route, const QOTISpecObject_var& point,
                                         std::optional<int> node) {
  bool referred = false;
  Components branchPoints;
  Components branches;
  if (FAILED(QOTRvxUpdateManager().CheckIfPtIsReferredByBranch(route, point, referred, branchPoints, branches))) {
    return std::nullopt;
  }
  if (!referred || branchPoints.IsEmpty() || branches.IsEmpty()) return false;
  if (!node) return true;

  branches.RemoveDuplicates();
  for (const QOTIRvxRoute_var branch : branches) {
    const std::optional<Features> points = PointsOf(branch);
    if (!points) return std::nullopt;
    Features own;
    for (const QOTISpecObject_var branchPoint : branchPoints) {
      if (!branchPoint) return std::nullopt;
      if (points->Locate(branchPoint) > 0) own.Append(branchPoint);
    }
    if (FAILED(QOTRvxUpdatePartServices::ChangeExtRefOfBranch(branch, route, *node, own, false, false))) {
      return std::nullopt;
    }
  }
  return true;
}

/// As MoveOrdinaryBranches, for the branch ports.
std::optional<bool> MoveRigidBranches(QOTIRvxRoute* route, const QOTISpecObject_var& point, std::optional<int> node) {
  bool referred = false;
  Components branchPoints;
  Components branches;
  if (FAILED(QOTRvxUpdateManager().CheckIfPtIsReferredByRigidBranch(route, point, referred, branchPoints, branches))) {
    return std::nullopt;
  }
  if (!referred || branchPoints.IsEmpty() || branchPoints.Size() != branches.Size()) return false;
  if (!node) return true;

  for (int i = 1; i <= branches.Size(); ++i) {
    const Features own{branchPoints[i]};
    if (FAILED(QOTRvxUpdatePartServices::ChangeExtRefOfBranch(branches[i], route, *node, own, true, true))) {
      return std::nullopt;
    }
  }
  return true;
}

/// A branch counts from the nearest point below that stays. Where none does, everything below goes with the point, and
/// the stretch on which the branch lies with it: the point then stays too.
HRESULT MoveBranches(QOTIRvxRoute* route, Candidates& candidates) {
  for (const int index : std::vector(candidates.indices.begin(), candidates.indices.end())) {
    const std::optional<int> node = candidates.ReplacementOf(index, kDownward);
    const QOTISpecObject_var point = PointAt(route, index);
    const std::optional<bool> ordinary = point ? MoveOrdinaryBranches(route, point, node) : std::nullopt;
    const std::optional<bool> rigid = ordinary ? MoveRigidBranches(route, point, node) : std::nullopt;
    if (!rigid) return E_FAIL;
    if (!node && (*ordinary || *rigid)) candidates.indices.erase(index);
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
  insulated->GetInsulationsEndingAtNode(&index, route, &found, &insulations, &ends, &atFirstEnd);
  if (ends.Size() != insulations.Size() || atFirstEnd.Size() != insulations.Size()) return E_FAIL;

  for (int i = 1; found && i <= insulations.Size(); ++i) {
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
HRESULT MoveInsulationEnds(const QOTIRvxInsulatedRoute_var& route, Candidates& candidates) {
  if (!route) return S_OK;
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
