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

/// Beyond the split point, and not in the cut. Nothing when that cannot be told.
std::optional<bool> IsPointOnCurveAfterSplit(const RouteSplit& split, const QOTISpecObject_var& point,
                                             QOTBaseUnknown* branch) {
  const std::optional<QOTMathPoint> position = PositionOf(point, branch);
  const std::optional<double> pastCutStart = DistanceFromRoutePoint(split.source, split.CutStart(), position);
  if (!pastCutStart) return std::nullopt;
  if (*pastCutStart <= kGeometricTolerance) return false;
  const std::optional<double> intoCopy = DistanceFromRoutePoint(split.source, split.firstCopyIndex, position);
  if (!intoCopy) return std::nullopt;
  return *intoCopy >= -kGeometricTolerance;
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

/// Nothing when the branch cannot be read. The source lists a branch by a point on its curve, so one in which none
/// is found cannot have been read either.
std::optional<CarriedBranch> CollectPointsOfBranch(const RouteSplit& split, QOTBaseUnknown* route,
                                                   std::vector<StayingPoint>& staying) {
  CarriedBranch branch{route};
  QOTOrzPLMObjServices::ChangeToDesign(route);
  const QOTISpecObject_var sourceCurve = RouteCurveOf(split.source.geometry);
  QOTIWqmGeomRoute_var geometry;
  int count = 0;
  if (!sourceCurve || FAILED(GetGeometricRoute(route, geometry)) || FAILED(geometry->GetNbPoints(count))) {
    return std::nullopt;
  }

  bool onSource = false;
  bool anyStays = false;
  for (int index = 1; index <= count; ++index) {
    const QOTISpecObject_var feature = PointAt(geometry, index);
    if (!feature) return std::nullopt;
    const QOTIPVQPointOnCurve_var point(feature);
    const QOTISpecObject_var curve = CurveOf(point);
    if (!curve || FollowedBy(curve) != sourceCurve) continue;
    onSource = true;
    UpdateFeature(point);
    const std::optional<bool> after = IsPointOnCurveAfterSplit(split, point, route);
    if (!after) return std::nullopt;
    if (!*after) {
      anyStays = true;
      const std::optional<QOTMathPoint> position = PositionOf(point, route);
      const std::optional<double> beforeEnd = DistanceFromRoutePoint(split.source, split.firstCopyIndex - 1, position);
      if (!beforeEnd) return std::nullopt;
      if (*beforeEnd < -kGeometricTolerance) staying.push_back({route, index, *position});
      continue;
    }
    const std::optional<int> referenceIndex = ReferenceIndexFor(split, point, route);
    // The point's reference gives way to one of the copy's points, and goes once nothing else uses it: whether it is an
    // import need not be asked, and one that could not be told would stay behind in the branch's part.
    QOTISpecObject_var reference;
    if (!referenceIndex || FAILED(point->GetReferencePoint(reference))) return std::nullopt;
    branch.points.push_back({point, *referenceIndex});
    branch.obsoleteImports.Append(curve);
    if (reference) branch.obsoleteImports.Append(reference);
  }
  if (!onSource) return std::nullopt;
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

std::optional<BranchPoints> CollectConnectedRoutePointsOnCurve(const RouteSplit& split) {
  const QOTIOrzRoute_var source(split.source.route);
  QOTCountedList routes;
  if (!source || FAILED(source->ListBranchRoutes(routes))) return std::nullopt;
  BranchPoints branches;
  for (QOTBaseUnknown* route : routes) {
    std::optional<CarriedBranch> branch = CollectPointsOfBranch(split, route, branches.staying);
    if (!branch) return std::nullopt;
    if (!branch->points.empty()) branches.carried.push_back(std::move(*branch));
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

HRESULT CollectEndPortConnections(const RouteSplit& split, std::optional<EndConnection>& end) {
  end.reset();
  QOTIPLMPort_var lastPort;
  if (const HRESULT found = FindEndPort(split.source.route, RouteEnd::kLast, lastPort); !lastPort) {
    return found == S_FALSE ? S_FALSE : E_FAIL;
  }
  const QOTISpecObject_var lastPoint = PointAt(split.source.route, split.pointCount);
  std::vector<Connection> connections;
  if (!lastPoint || ListConnections(split.source.route, connections) != S_OK) return E_FAIL;

  for (const Connection& connection : connections) {
    const std::optional<QOTIRvxRoute_var> other = RouteOf(connection.object);
    if (!other) return E_FAIL;
    if (!*other) continue;
    for (const int index : {1, PointCountOf(*other)}) {
      const QOTISpecObject_var point = PointAt(*other, index);
      if (!point) return E_FAIL;
      // A route that follows the last point itself, and not the port, has a copy of it for an end.
      const bool onPort = connection.ownConnector == lastPort;
      if (onPort ? connection.otherConnector != point : FollowedBy(point) != lastPoint) continue;
      end = EndConnection{*other, index, onPort};
      return S_OK;
    }
  }
  return S_OK;
}

HRESULT RelinkEndPortConnections(const RouteSplit::Half& copy, const EndConnection& end) {
  // Told when the connection was found: a point that cannot be read now is no copy of the last point.
  if (end.onPort) {
    QOTIPLMPort_var port;
    if (FindEndPort(copy.route, RouteEnd::kLast, port) != S_OK) return E_FAIL;
    if (const HRESULT relinked = RelinkEndConnection(end, copy.route, port, Aim::kAlways); relinked != S_FALSE) {
      return relinked;
    }
    // A copy of the port's geometry, which is no port point. What is not seen as a port point must be seen to follow
    // the port, or it cannot be told from one whose view could not be found.
    if (!FollowedBy(PointAt(end.route, end.index))) return E_FAIL;
  }

  // The end is a copy of the last point, or of the port's geometry.
  const QOTISpecObject_var point =
      ImportInto(PartOf(end.route), PointAt(copy.route, PointCountOf(copy.route)), copy.route, end.route);
  if (!point || FAILED(ReplaceInsulatedPoint(*end.route, point, end.index))) return E_FAIL;
  end.route->UpdateRoute(kNoOccurrence);
  return S_OK;
}

}  // namespace rvx
