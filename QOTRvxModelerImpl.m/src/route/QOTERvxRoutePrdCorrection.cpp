// Clears a route of its plain points. What counts its place along the route from any of its points keeps that place
// where the route still runs through it, else comes as near to it as the route then allows, and counts from a point
// that stays on the side that it did. The platform re-references a branch on the route as it stands, so the lengths
// are measured here, on the route that the points that stay leave.
#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include <math/QOTRvxMathServices.h>
#include <routing/QOTIOrzBranchPortsMgr.h>
#include <routing/QOTIOrzRoute.h>
#include <routing/QOTIRvxInsulatedRoute.h>
#include <routing/QOTIRvxInsulationRoute.h>
#include <routing/QOTIRvxPort.h>
#include <routing/QOTRvxGeometryServices.h>
#include <routing/QOTRvxUpdateServices.h>

#include "route/QOTERvxRoutePrd.h"
#include "support/Domain.h"
#include "support/Features.h"
#include "support/ListIndex.h"
#include "support/ParallelRoutes.h"
#include "support/Points.h"
#include "support/Products.h"
#include "support/RoutePath.h"
#include "support/Routes.h"
#include "support/Units.h"

namespace rvx {
namespace {

using Components = QOTListValQOTBaseUnknown_var;
using Features = QOTListValQOTISpecObject_var;

/// The points that are to go, of a route of `pointCount` points.
struct Candidates {
  std::set<int> indices;
  int pointCount = 0;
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
  // The route keeps its ends: what runs past its last fixed point to a free end is the route's as well.
  for (int index = 2; index < points->Size(); ++index) {
    const QOTISpecObject_var& point = (*points)[index];
    if (auxiliary.Contains(point)) continue;
    const std::optional<bool> plain = point ? IsPlain(route, point, index) : std::nullopt;
    if (!plain) return std::nullopt;
    if (*plain && !referred->contains(index)) candidates.indices.insert(index);
  }
  return candidates;
}

/// Something that counts its place along the route from one of the route's points: a branch point, the point of a
/// branch port, an insulation end.
struct Rider {
  enum Kind { kBranch, kBranchPort, kInsulationEnd };
  Kind kind = kBranch;
  int node = 0;
  QOTBaseUnknown_var holder;  ///< The branch route, or the insulation.
  QOTBaseUnknown_var element;
  QOTIPVQPointOnCurve_var onCurve;  ///< Null for an end that is its node's own copy.
  std::optional<QOTMathPoint> place;
  QOTPVQOrientation orientation = kSameOrientation;
  double length = 0.0;         ///< Millimetres, with its sign.
  double along = 0.0;          ///< Along the route's path.
  int stretch = 0;             ///< The point before its place, or on it.
  std::optional<int> onPoint;  ///< The point at its place, if any.

  double newAlong = 0.0;  ///< Along the path that the points that stay leave.
  int newNode = 0;
  double newLength = 0.0;

  /// Along the route, or against it.
  int Direction() const { return (length < 0.0) == (orientation == kSameOrientation) ? -1 : 1; }
  /// Where it lies from its point, along the route.
  double Offset() const { return orientation == kSameOrientation ? length : -length; }
  /// An insulation end cannot be turned to face along the route by a length.
  bool CanMove() const {
    return onCurve && place && (kind != kInsulationEnd || Direction() < 0 || orientation == kSameOrientation);
  }
};

/// What counts from a point of the route.
struct Counted {
  Components branchPoints;  ///< Of several branch routes.
  Components branches;
  Components portPoints;  ///< Point k is that of the branch port of route k.
  Components portRoutes;
};

/// Nothing on failure.
std::optional<Counted> CountedFrom(QOTIRvxRoute* route, const QOTISpecObject_var& point) {
  const QOTRvxUpdateManager manager;
  Counted counted;
  bool onBranches = false;
  bool onPorts = false;
  if (FAILED(manager.CheckIfPtIsReferredByBranch(route, point, onBranches, counted.branchPoints, counted.branches)) ||
      FAILED(manager.CheckIfPtIsReferredByRigidBranch(route, point, onPorts, counted.portPoints, counted.portRoutes))) {
    return std::nullopt;
  }
  if (!onBranches || counted.branches.IsEmpty()) counted.branchPoints.RemoveAll();
  if (!onPorts || counted.portPoints.Size() != counted.portRoutes.Size()) counted.portPoints.RemoveAll();
  return counted;
}

/// Its orientation and signed length, when it has them.
void ReadLength(Rider& rider) {
  QOTILmvParm_var parameter;
  const bool read = rider.onCurve && SUCCEEDED(rider.onCurve->GetOrientation(rider.orientation)) &&
                    SUCCEEDED(rider.onCurve->GetLength(parameter));
  const std::optional<double> metres = read ? RealOf(parameter) : std::nullopt;
  if (!metres) {
    rider.onCurve = nullptr;
    return;
  }
  rider.length = ToMillimetres(*metres);
}

HRESULT AddBranches(QOTIRvxRoute* route, int index, std::vector<Rider>& riders) {
  const QOTISpecObject_var point = PointAt(route, index);
  const std::optional<Counted> counted = point ? CountedFrom(route, point) : std::nullopt;
  if (!counted) return E_FAIL;
  for (const QOTISpecObject_var branchPoint : counted->branchPoints) {
    if (!branchPoint) return E_FAIL;
    for (const QOTIRvxRoute_var branch : counted->branches) {
      const std::optional<Features> points = branch ? PointsOf(branch) : std::nullopt;
      if (!points) return E_FAIL;
      if (points->Locate(branchPoint) == 0) continue;
      Rider& rider = riders.emplace_back(Rider{.node = index, .holder = branch, .element = branchPoint});
      rider.onCurve = branchPoint;
      rider.place = GlobalPositionOf(rider.onCurve, route);
      ReadLength(rider);
      break;
    }
  }
  for (int i = 1; i <= counted->portPoints.Size(); ++i) {
    Rider& rider = riders.emplace_back(Rider{.kind = Rider::kBranchPort,
                                             .node = index,
                                             .holder = counted->portRoutes[i],
                                             .element = counted->portPoints[i]});
    rider.onCurve = rider.element;
    rider.place = GlobalPositionOf(rider.onCurve, route);
    ReadLength(rider);
  }
  return S_OK;
}

/// A lookup that fails may have listed some of the insulations that end at the point: none of them moves then, so
/// that the point stays for all of them.
HRESULT AddInsulationEnds(const QOTIRvxInsulatedRoute_var& insulated, int index, std::vector<Rider>& riders,
                          std::set<int>& staying) {
  const QOTIRvxRoute_var route(insulated);
  bool found = false;
  QOTCountedList insulations;
  QOTCountedList ends;
  QOTRawCollint atFirstEnd;
  const bool listed =
      SUCCEEDED(insulated->GetInsulationsEndingAtNode(&index, route, &found, &insulations, &ends, &atFirstEnd));
  if (ends.Size() != insulations.Size() || atFirstEnd.Size() != insulations.Size()) return E_FAIL;
  if (!listed) staying.insert(index);
  for (int i = 1; listed && found && i <= insulations.Size(); ++i) {
    const QOTIRvxInsulationRoute_var insulation(insulations[i]);
    if (!insulation || !ends[i]) return E_FAIL;
    Rider& rider = riders.emplace_back(
        Rider{.kind = Rider::kInsulationEnd, .node = index, .holder = insulation, .element = ends[i]});
    rider.onCurve = rider.element;
    rider.place = PositionOf(QOTISpecObject_var(ends[i]), insulation);
    if (!rider.place) return E_FAIL;
    ReadLength(rider);
  }
  return S_OK;
}

/// Everything that counts from a point of the route. The points of those that cannot be moved go to `staying`.
HRESULT ListRiders(QOTIRvxRoute* self, int pointCount, std::vector<Rider>& riders, std::set<int>& staying) {
  // Insulations lie on occurrences only. One that cannot be asked for them would lose them with its points.
  const QOTIRvxInsulatedRoute_var insulated(self);
  if (!insulated && QOTIPLMNavOccurrence_var(self)) return E_FAIL;
  for (int index = 1; index <= pointCount; ++index) {
    if (FAILED(AddBranches(self, index, riders))) return E_FAIL;
    if (insulated && FAILED(AddInsulationEnds(insulated, index, riders, staying))) return E_FAIL;
  }
  return S_OK;
}

/// The route that the points that stay leave.
struct Remaining {
  std::vector<int> indices;
  Path path;

  /// How far along the path the point that stays at the index lies.
  double At(int index) const {
    return path.At(static_cast<int>(std::ranges::lower_bound(indices, index) - indices.begin()));
  }
  /// The nearest point that stays at or below the index, and at or above it. The route's ends stay.
  int Below(int index) const { return *std::prev(std::ranges::upper_bound(indices, index)); }
  int Above(int index) const { return *std::ranges::lower_bound(indices, index); }
  /// The nearest point that stays at or before the place along the path, or at or after it.
  int Before(double along) const {
    return *std::prev(std::ranges::upper_bound(indices, along + kSamePlace, {}, [&](int i) { return At(i); }));
  }
  int After(double along) const {
    return *std::ranges::lower_bound(indices, along - kSamePlace, {}, [&](int i) { return At(i); });
  }
};

std::optional<Remaining> RemainingOf(const std::vector<Node>& nodes, const Candidates& candidates) {
  std::vector<int> indices;
  std::vector<Node> kept;
  for (int index = 1; index <= candidates.pointCount; ++index) {
    if (candidates.indices.contains(index)) continue;
    indices.push_back(index);
    kept.push_back(nodes[index - 1]);
  }
  std::optional<Path> path = Path::Through(kept);
  if (!path) return std::nullopt;
  return Remaining{std::move(indices), std::move(*path)};
}

/// Where along the route's path the rider lies, and so between which of its points.
void Locate(Rider& rider, const Path& path, int pointCount) {
  rider.along = path.Closest(*rider.place, 0.0, path.Length());
  rider.stretch = 1;
  while (rider.stretch < pointCount && path.At(rider.stretch) <= rider.along + kSamePlace) ++rider.stretch;
  // A place that the route's curve gives for its point may differ from this curve's by as much as its bends do.
  constexpr double kOnPoint = 1e-3;
  if (std::abs(path.At(rider.stretch - 1) - rider.along) <= kOnPoint) {
    rider.onPoint = rider.stretch;
  } else if (rider.stretch < pointCount && std::abs(path.At(rider.stretch) - rider.along) <= kOnPoint) {
    rider.onPoint = rider.stretch + 1;
  }
}

/// A rider stays between the points that stay on either side of it, as near to its place as the route then runs.
/// One that counts from a point that goes counts next from the nearest point that stays on the side that its length
/// leads from, so that its length keeps its sign.
void Place(Rider& rider, const Remaining& remaining, const Candidates& candidates) {
  const double from = remaining.At(remaining.Below(rider.stretch));
  const double to = remaining.At(remaining.Above(std::min(rider.stretch + 1, candidates.pointCount)));
  // One on a point that stays stays on it, though the bend there may change: on neither side of it.
  const bool onStaying = rider.onPoint && !candidates.indices.contains(*rider.onPoint);
  rider.newAlong = onStaying ? remaining.At(*rider.onPoint) : remaining.path.Closest(*rider.place, from, to);
  rider.newNode = rider.node;
  if (candidates.indices.contains(rider.node)) {
    rider.newNode = rider.Direction() > 0 ? remaining.Before(rider.newAlong) : remaining.After(rider.newAlong);
  }
  const double offset = rider.newAlong - remaining.At(rider.newNode);
  const double signedOffset = rider.Direction() > 0 ? std::max(offset, 0.0) : std::min(offset, 0.0);
  rider.newLength = rider.orientation == kSameOrientation ? signedOffset : -signedOffset;
}

/// The other end of the same insulation; null when it is not listed.
const Rider* OtherEndOf(const Rider& end, const std::vector<Rider>& riders) {
  const auto other = std::ranges::find_if(riders, [&](const Rider& rider) {
    return &rider != &end && rider.kind == Rider::kInsulationEnd && rider.holder == end.holder;
  });
  return other == riders.end() ? nullptr : &*other;
}

/// The points without which a rider would leave the route, or an insulation fail: its two ends must count from two
/// points, and keep their order along the route and a length between them.
std::set<int> PointsNeeded(const std::vector<Rider>& riders, const Candidates& candidates) {
  std::set<int> needed;
  for (const Rider& rider : riders) {
    if (!rider.CanMove()) {
      needed.insert(rider.node);
      continue;
    }
    const Rider* other = rider.kind == Rider::kInsulationEnd ? OtherEndOf(rider, riders) : nullptr;
    if (!other || !other->CanMove()) continue;
    const bool sameNode = rider.newNode == other->newNode;
    const bool turned = (other->newAlong - rider.newAlong) * (other->along - rider.along) <= 0.0 ||
                        std::abs(other->newAlong - rider.newAlong) <= kSamePlace;
    if (sameNode) needed.insert(rider.node);
    if (turned) needed.insert({rider.node, rider.stretch, rider.stretch + 1});
  }
  std::erase_if(needed, [&](int index) { return !candidates.indices.contains(index); });
  return needed;
}

/// Finds where each rider goes, and from which point it counts then. Where that cannot be, the points that it needs
/// stay.
HRESULT PlanRiders(QOTIRvxRoute* route, Candidates& candidates, std::vector<Rider>& riders) {
  const std::optional<std::vector<Node>> nodes = NodesOf(route, candidates.pointCount);
  if (!nodes) return E_FAIL;
  const std::optional<Path> before = Path::AsBuilt(*nodes);
  if (!before) return E_FAIL;
  for (Rider& rider : riders) {
    if (rider.place) Locate(rider, *before, candidates.pointCount);
  }

  for (;;) {
    const std::optional<Remaining> remaining = RemainingOf(*nodes, candidates);
    if (!remaining) return E_FAIL;
    for (Rider& rider : riders) {
      if (rider.CanMove()) Place(rider, *remaining, candidates);
    }
    const std::set<int> needed = PointsNeeded(riders, candidates);
    if (needed.empty()) return S_OK;
    for (const int index : needed) candidates.indices.erase(index);
  }
}

HRESULT MoveBranches(QOTIRvxRoute* route, const std::vector<Rider>& riders) {
  std::vector<bool> moved(riders.size(), false);
  for (std::size_t i = 0; i < riders.size(); ++i) {
    const Rider& rider = riders[i];
    if (rider.kind == Rider::kInsulationEnd || rider.newNode == rider.node || moved[i]) continue;
    // A branch route's points that go to one point go together; a branch port's each on its own.
    Features own;
    for (std::size_t k = i; k < riders.size(); ++k) {
      const Rider& other = riders[k];
      const bool together = other.kind == Rider::kBranch && other.holder == rider.holder && other.node == rider.node &&
                            other.newNode == rider.newNode;
      if (k == i || (rider.kind == Rider::kBranch && together)) {
        own.Append(QOTISpecObject_var(other.element));
        moved[k] = true;
      }
    }
    const bool onPort = rider.kind == Rider::kBranchPort;
    if (FAILED(
            QOTRvxUpdatePartServices::ChangeExtRefOfBranch(rider.holder, route, rider.newNode, own, onPort, onPort))) {
      return E_FAIL;
    }
  }

  // The platform keeps the place that a branch has on the route as it is; its length must lead to the place that it
  // has on the route without the points that go.
  constexpr double kSameLengthInMetres = 1e-9;
  for (const Rider& rider : riders) {
    if (rider.kind == Rider::kInsulationEnd || !rider.CanMove()) continue;
    QOTILmvParm_var length;
    const std::optional<double> metres = SUCCEEDED(rider.onCurve->GetLength(length)) ? RealOf(length) : std::nullopt;
    if (!metres) return E_FAIL;
    const double wanted = ToMetres(rider.newLength);
    if (std::abs(*metres - wanted) > kSameLengthInMetres && FAILED(length->SetRealValue(wanted))) return E_FAIL;
  }
  return S_OK;
}

/// An end is relinked with the length that leads from its point along the route, which turns it to face back when
/// that is negative.
HRESULT MoveInsulationEnds(QOTIRvxRoute* route, const std::vector<Rider>& riders) {
  for (const Rider& rider : riders) {
    if (rider.kind != Rider::kInsulationEnd || !rider.CanMove()) continue;
    const double offset = rider.orientation == kSameOrientation ? rider.newLength : -rider.newLength;
    if (rider.newNode == rider.node && std::abs(offset - rider.Offset()) <= kSamePlace) continue;
    const double length = ToMetres(offset);
    if (FAILED(QOTIRvxInsulationRoute_var(rider.holder)
                   ->RelinkEnd(rider.element, PointAt(route, rider.newNode), route, &length))) {
      return E_FAIL;
    }
  }
  return S_OK;
}

/// A candidate at which an insulation ends even then is a candidate no more: the insulation would lose its node.
void KeepWhereInsulationsEnd(QOTIRvxRoute* self, Candidates& candidates) {
  const QOTIRvxInsulatedRoute_var route(self);
  if (!route) return;
  std::erase_if(candidates.indices, [&](int index) {
    bool found = false;
    route->GetInsulationsEndingAtNode(&index, nullptr, &found, nullptr, nullptr, nullptr);
    return found;
  });
}

/// The frame from which the platform turns a branch port about the route may turn with the route as a whole, though the
/// port's own stretch stays: such a port keeps its direction by its rotation about the route.
struct PortBearing {
  QOTIRvxPort_var port;
  QOTIOrzAttribute_var parameters;
  QOTMathVector direction;
};

std::vector<PortBearing> BearingsOf(QOTIRvxRoute* route) {
  std::vector<PortBearing> bearings;
  const QOTIOrzBranchPortsMgr_var manager(ReferenceOf(route));
  QOTCountedList ports;
  QOTCountedList sourcePorts;
  QOTListValQOTMathPoint positions;
  const QOTISpecObject_var geometry = GeomRouteOf(route);
  if (!manager || !geometry || FAILED(manager->ListBranchPorts(ports, sourcePorts, positions))) return bearings;
  for (const QOTBaseUnknown_var source : sourcePorts) {
    QOTISpecObject_var set;
    PortBearing bearing{.port = QOTIRvxPort_var(source)};
    if (!bearing.port ||
        FAILED(QOTWqmFeatureServices::GetBranchPortGeomSetOfABranchPortGeomElem(geometry, source, set)) ||
        FAILED(bearing.port->GetPortDirection(route, nullptr, bearing.direction))) {
      continue;
    }
    bearing.parameters = set;
    if (bearing.parameters) bearings.push_back(bearing);
  }
  return bearings;
}

/// S_FALSE when no port had turned.
HRESULT KeepBearings(QOTIRvxRoute* route, const std::vector<PortBearing>& bearings) {
  if (bearings.empty()) return S_FALSE;
  const std::optional<Features> points = PointsOf(route);
  const std::optional<std::vector<Node>> nodes = points ? NodesOf(route, points->Size()) : std::nullopt;
  const std::optional<Path> path = nodes ? Path::AsBuilt(*nodes) : std::nullopt;
  if (!path) return E_FAIL;
  constexpr double kSameDirection = 1e-9;
  HRESULT result = S_FALSE;
  for (const PortBearing& bearing : bearings) {
    QOTMathVector direction;
    QOTMathPoint origin;
    if (FAILED(bearing.port->GetPortDirection(route, nullptr, direction)) ||
        FAILED(bearing.port->GetPortOrigin(route, nullptr, origin))) {
      return E_FAIL;
    }
    if (direction.GetAngleTo(bearing.direction) <= kSameDirection) continue;
    const QOTMathVector axis = path->TangentAt(path->Closest(origin, 0.0, path->Length()));
    const QOTMathVector now = direction - Dot(direction, axis) * axis;
    const QOTMathVector was = bearing.direction - Dot(bearing.direction, axis) * axis;
    const double turn = std::atan2(Dot(Cross(now, was), axis), Dot(now, was));
    QOTILmvParm_var rotation;
    const std::optional<double> value =
        SUCCEEDED(bearing.parameters->GetAttribute(kBranchRotationAngle, rotation.Put())) ? RealOf(rotation)
                                                                                          : std::nullopt;
    if (!value || FAILED(rotation->SetRealValue(*value + turn)) ||
        FAILED(bearing.parameters->SetAttribute(kBranchRotationAngle, rotation))) {
      return E_FAIL;
    }
    result = S_OK;
  }
  return result;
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
  if (!candidates) return E_FAIL;
  std::vector<Rider> riders;
  std::set<int> staying;
  if (FAILED(ListRiders(this, candidates->pointCount, riders, staying))) return E_FAIL;
  for (const int index : staying) candidates->indices.erase(index);
  if (FAILED(PlanRiders(this, *candidates, riders)) || FAILED(MoveBranches(this, riders)) ||
      FAILED(MoveInsulationEnds(this, riders))) {
    return E_FAIL;
  }
  KeepWhereInsulationsEnd(this, *candidates);
  const std::vector<PortBearing> bearings = BearingsOf(this);

  QOTRawCollint indices;
  for (const int index : candidates->indices) indices.Append(index);
  const bool removed = indices.IsEmpty() || SUCCEEDED(RemoveRoutePoints(indices, kNoOccurrence, kMarkDirty));
  if (FAILED(UpdateRoute(QOTIPLMNavOccurrence_var(this)))) return E_FAIL;
  const HRESULT turned = KeepBearings(this, bearings);
  if (FAILED(turned) || (turned == S_OK && FAILED(UpdateRoute(QOTIPLMNavOccurrence_var(this)))) ||
      FAILED(UpdateBranches(this))) {
    return E_FAIL;
  }
  return removed ? S_OK : E_FAIL;
}

}  // namespace rvx
