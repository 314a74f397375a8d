// Carries the branches and the connection at the far end across to the copy.
#include <cmath>

#include <routing/QOTIOrzBranchPortsMgr.h>
#include <routing/QOTIOrzRoute.h>
#include <routing/QOTOrzServices.h>
#include <routing/QOTRvxGeometryServices.h>

#include "support/Connections.h"
#include "support/Features.h"
#include "support/Imports.h"
#include "support/Insulations.h"
#include "support/Points.h"
#include "support/Products.h"
#include "support/Results.h"
#include "support/Routes.h"
#include "support/Units.h"
#include "topology/QOTERvxSplitOccSteps.h"

namespace rvx {
namespace {

/// Beyond the split point, and not in the cut.
bool IsPointOnCurveAfterSplit(const RouteSplit& split, const QOTISpecObject_var& point, QOTBaseUnknown* branch) {
  const auto distanceFrom = [&](int index) {
    return DistanceFromRoutePoint(split.source, index, PositionOf(point, branch));
  };
  if (split.CutStart() >= 1 && distanceFrom(split.CutStart()).value_or(0.0) <= kGeometricTolerance) return false;
  const std::optional<double> intoCopy = distanceFrom(split.firstCopyIndex);
  return intoCopy && *intoCopy >= -kGeometricTolerance;
}

/// The point of the copy at which the segment under `point` starts.
std::optional<int> ReferenceIndexFor(const RouteSplit& split, const QOTISpecObject_var& point, QOTBaseUnknown* branch) {
  const QOTIRvxRoute_var& route = split.source.route;
  const std::optional<QOTMathPoint> position = PositionOf(point, branch);
  int segment = 0;
  if (!position || FAILED(route->GetSelectedSegment(route, *position, segment, nullptr))) return std::nullopt;
  // The copy's first point is also the end of the segment before it.
  return split.IndexInCopy(std::max(segment, split.firstCopyIndex));
}

CarriedBranch CollectPointsOfBranch(const RouteSplit& split, QOTBaseUnknown* route,
                                    std::vector<StayingPoint>& staying) {
  CarriedBranch branch{route};
  QOTOrzPLMObjServices::ChangeToDesign(route);
  QOTIWqmGeomRoute_var geometry;
  int count = 0;
  if (FAILED(GetGeometricRoute(route, geometry)) || FAILED(geometry->GetNbPoints(count))) return branch;

  const QOTISpecObject_var sourceCurve = RouteCurveOf(split.source.geometry);
  bool anyStays = false;
  for (int index = 1; index <= count; ++index) {
    const QOTIPVQPointOnCurve_var point(PointAt(geometry, index));
    const QOTISpecObject_var curve = CurveOf(point);
    if (!sourceCurve || FollowedBy(curve) != sourceCurve) continue;
    UpdateFeature(point);
    const std::optional<int> referenceIndex =
        IsPointOnCurveAfterSplit(split, point, route) ? ReferenceIndexFor(split, point, route) : std::nullopt;
    if (!referenceIndex) {
      anyStays = true;
      const std::optional<QOTMathPoint> position = PositionOf(point, route);
      if (DistanceFromRoutePoint(split.source, split.firstCopyIndex - 1, position).value_or(0.0) <
          -kGeometricTolerance) {
        staying.push_back({route, index, *position});
      }
      continue;
    }
    branch.points.push_back({point, *referenceIndex});
    branch.obsoleteImports.Append(curve);
    if (const QOTISpecObject_var reference = ReferencePointOf(point); SourceOf(reference))
      branch.obsoleteImports.Append(reference);
  }
  if (anyStays) branch.obsoleteImports.RemoveAll();
  return branch;
}

HRESULT PutOnCurveOf(const RouteSplit::Half& copy, const CarriedBranch::Point& carried, QOTBaseUnknown* branch) {
  const auto& [point, referenceIndex] = carried;
  const std::optional<double> distance = DistanceFromRoutePoint(copy, referenceIndex, PositionOf(point, branch));
  const QOTIPrtPart_var part = PartHolding(point);
  QOTILmvParm_var length;
  if (!distance || !part || FAILED(point->GetLength(length)) || !length) return E_FAIL;

  const QOTISpecObject_var curve = ImportInto(part, RouteCurveOf(copy.geometry), copy.route, branch);
  const QOTISpecObject_var reference =
      curve ? ImportInto(part, PointAt(copy.route, referenceIndex), copy.route, branch) : nullptr;
  if (!reference || FAILED(point->SetCurve(curve)) || FAILED(point->SetReferencePoint(reference)) ||
      FAILED(point->SetOrientation(*distance < 0.0 ? kInvertedOrientation : kSameOrientation))) {
    return E_FAIL;
  }
  return OkOrFail(length->SetRealValue(ToMetres(std::abs(*distance))));
}

}  // namespace

std::optional<double> DistanceFromRoutePoint(const RouteSplit::Half& half, int index,
                                             std::optional<QOTMathPoint> position) {
  const QOTISpecObject_var origin = PointAt(half.geometry, index);
  double distance = 0.0;
  if (!position || !origin || FAILED(QOTRvxGeometryServices::ConvertGlobalToLocal(*position, half.route)) ||
      FAILED(
          QOTRvxGeometryServices::GetPointPositionOnCurve(*position, RouteCurveOf(half.geometry), distance, origin))) {
    return std::nullopt;
  }
  return distance;
}

BranchPoints CollectConnectedRoutePointsOnCurve(const RouteSplit& split) {
  BranchPoints branches;
  QOTCountedList routes;
  if (const QOTIOrzRoute_var source{split.source.route}) source->ListBranchRoutes(routes);
  for (QOTBaseUnknown* route : routes) {
    CarriedBranch branch = CollectPointsOfBranch(split, route, branches.staying);
    if (!branch.points.empty()) branches.carried.push_back(std::move(branch));
  }
  return branches;
}

HRESULT KeepInPlace(const RouteSplit::Half& source, const std::vector<StayingPoint>& points) {
  FirstFailure outcome;
  for (const auto& [route, index, position] : points) {
    const QOTISpecObject_var point = PointAt(QOTIRvxRoute_var(route), index);
    const std::optional<QOTMathPoint> now = CurrentPositionOf(point, route);
    if (now && now->DistanceTo(position) <= kGeometricTolerance) continue;
    outcome.Note(QOTFluBranchServices::RepairBranchAfterRefPtMoved(source.route, {route}, {index}, {position}));
    UpdateFeature(point);
  }
  return outcome.Result();
}

HRESULT RecreatePointsOnCurveOnNewRoute(const RouteSplit::Half& copy, const std::vector<CarriedBranch>& branches) {
  for (const CarriedBranch& branch : branches) {
    for (const CarriedBranch::Point& point : branch.points) {
      if (FAILED(PutOnCurveOf(copy, point, branch.route))) return E_FAIL;
    }
    for (const QOTISpecObject_var& import : branch.obsoleteImports) DeleteIfUnused(import);
  }
  // A branch may have other points that lie in the cut, so its update does not count.
  for (const CarriedBranch& branch : branches) UpdateFeature(PartOf(branch.route));
  return S_OK;
}

std::optional<EndConnection> CollectEndPortConnections(const RouteSplit& split) {
  QOTIPLMPort_var lastPort;
  FindEndPort(split.source.route, RouteEnd::kLast, lastPort);
  const QOTISpecObject_var lastPoint = PointAt(split.source.route, split.pointCount);
  std::vector<Connection> connections;
  if (!lastPort || !lastPoint || ListConnections(split.source.route, connections) != S_OK) return std::nullopt;

  for (const Connection& connection : connections) {
    const QOTIRvxRoute_var other(connection.object);
    if (!other) continue;
    for (const int index : {1, PointCountOf(other)}) {
      const QOTISpecObject_var end = PointAt(other, index);
      const bool follows = QOTIPLMPort_var(connection.ownConnector)
                               ? connection.ownConnector == lastPort && connection.otherConnector == end
                               : FollowedBy(end) == lastPoint;
      if (follows) return EndConnection{other, index};
    }
  }
  return std::nullopt;
}

HRESULT RelinkEndPortConnections(const RouteSplit::Half& copy, const EndConnection& end) {
  if (QOTIWqmGeomPortPoint_var(PointAt(end.route, end.index))) {
    return RelinkEndConnection(end, copy.route, RouteEnd::kLast, Aim::kAlways);
  }

  // The end is a copy of the last point itself.
  const QOTISpecObject_var point =
      ImportInto(PartOf(end.route), PointAt(copy.route, PointCountOf(copy.route)), copy.route, end.route);
  if (!point || FAILED(ReplaceInsulatedPoint(*end.route, point, end.index))) return E_FAIL;
  end.route->UpdateRoute(kNoOccurrence);
  return S_OK;
}

}  // namespace rvx
