// Removes from each half the points of the other, and clears away what they leave behind.
#include <features/QOTIPVQLine.h>
#include <features/QOTIPVQPointKinds.h>
#include <routing/QOTIOrzPorts.h>
#include <routing/QOTIWqmRoutePoints.h>
#include <routing/QOTRvxGeometryServices.h>
#include <routing/QOTRvxUpdateServices.h>

#include "support/Features.h"
#include "support/Guarded.h"
#include "support/ListIndex.h"
#include "support/Results.h"
#include "support/Routes.h"
#include "topology/QOTERvxSplitOccSteps.h"

namespace rvx {
namespace {

using Features = QOTListValQOTISpecObject_var;
using Half = RouteSplit::Half;

bool Exists(const QOTISpecObject_var& feature) { return feature && feature->GetFeatureContainer(); }

/// A run of points of a half, from the last to the first. An index without a point has no entry in `points`.
struct SurplusPoints {
  QOTRawCollint indices;
  Features points;
};

enum class Run { kBelow, kFrom };

/// The points of a half that lie below the first copy index, or those from it on.
SurplusPoints PartitionPointIndices(const RouteSplit& split, const Half& half, Run run) {
  const int first = run == Run::kBelow ? 1 : split.firstCopyIndex;
  const int last = run == Run::kBelow ? split.firstCopyIndex - 1 : split.pointCount;
  SurplusPoints surplus;
  for (int index = last; index >= first; --index) {
    surplus.indices.Append(index);
    if (QOTISpecObject_var point = PointAt(half.geometry, index)) surplus.points.Append(std::move(point));
  }
  return surplus;
}

HRESULT RemoveGeomPointsDirect(QOTIWqmGeomRoute& geometry, const SurplusPoints& surplus) {
  for (const QOTISpecObject_var& point : surplus.points) Hide(point);
  return geometry.RemovePoints(surplus.indices, kMarkDirty);
}

/// Whether the points go from the geometry directly: one of them is a directional point whose reference lies inside
/// itself. Nothing when that cannot be told.
std::optional<bool> GoDirectly(const SurplusPoints& surplus) {
  for (const QOTISpecObject_var& point : surplus.points) {
    QOTBoolean aggregated = 0;
    if (FAILED(QOTRvxGeometryServices::CheckIfRefPtOfDirPtIsAggregatedInItself(point, aggregated))) return std::nullopt;
    if (aggregated != 0) return true;
  }
  return false;
}

/// The surplus of a half, and how it goes.
struct Removal {
  SurplusPoints surplus;
  bool direct = false;
};

std::optional<Removal> PlanRemoval(const RouteSplit& split, const Half& half, Run run) {
  Removal removal{PartitionPointIndices(split, half, run)};
  const std::optional<bool> direct = GoDirectly(removal.surplus);
  if (!direct) return std::nullopt;
  removal.direct = *direct;
  return removal;
}

HRESULT RemoveSplitPoints(const Half& half, const Removal& removal) {
  const SurplusPoints& surplus = removal.surplus;
  if (surplus.indices.IsEmpty()) return S_OK;
  if (removal.direct) return OkOrFail(RemoveGeomPointsDirect(*half.geometry, surplus));

  Features removed;
  Features portReferences;
  if (FAILED(half.route->RemoveRoutePointsKeepSpecs(surplus.indices, removed, portReferences, kNoOccurrence,
                                                    kMarkDirty))) {
    return E_FAIL;
  }
  half.route->DeleteRemovedPointsOptimized(half.route, removed, portReferences);
  half.route->RemoveIsolatedExternalReferences();
  return S_OK;
}

enum class Disposal { kUnlink, kDelete };

/// A point that a remaining one is built on is not deleted: without it the half could not be updated.
void ReleaseRemovedPoints(const Features& points, Disposal disposal) {
  for (const QOTISpecObject_var& point : points) {
    if (!Exists(point)) continue;
    QOTISpecObject_var linked = point;
    if (const QOTIPVQPointCenter_var centre{point}; centre && FAILED(centre->GetInput1(linked))) linked = nullptr;
    if (linked) QOTRvxPortServices::BreakLink(linked);
    if (disposal == Disposal::kDelete) DeleteIfUnused(point);
  }
}

void DeleteOrphanGeometry(const Half& half) {
  Features gathered;
  for (const char* kind : {QOTIWqmGeomDirectionalPoint::ClassName(), QOTIPVQPoint::ClassName(),
                           QOTIPVQLinePtPt::ClassName(), QOTIPVQProject::ClassName(), QOTIPVQTranslate::ClassName()}) {
    gathered.AppendList(ChildrenOf(half.geometry, kind));
  }
  const std::optional<Features> points = PointsOf(half.route);
  if (!points) return;

  const ListIndex routePoints(*points);
  const ListIndex positions(gathered);
  Features orphans;
  for (int i = 1; i <= gathered.Size(); ++i) {
    if (positions.Locate(gathered[i]) == i && !routePoints.Contains(gathered[i])) orphans.Append(gathered[i]);
  }
  for (const QOTISpecObject_var& orphan : orphans) QOTRvxPortServices::BreakLink(orphan);
  for (const QOTISpecObject_var& orphan : orphans) QOTOrzPartServices::RemovePartFeature(orphan);
}

HRESULT UpdateMovedPortLinks(const RouteSplit& split) {
  return split.copy.route->UpdatePortLinks(split.source.route, split.copy.route, split.firstCopyIndex, split.pointCount,
                                           split.caller);
}

HRESULT TrimCopy(const RouteSplit& split) {
  const Half& copy = split.copy;
  // The links come first: the copy's far port stands as the source's does only until the section is turned.
  if (!QOTIPLMNavOccurrence_var(copy.route) || FAILED(UpdateMovedPortLinks(split))) return E_FAIL;

  // Read where the copy will start, since the section may turn within the cut.
  QOTMathVector up;
  if (SUCCEEDED(QOTRvxRouteServices::GetOrientationAtPointUsingMFA(split.source.route, split.firstCopyIndex, up))) {
    QOTRvxRouteServices::SetOrientationDetailsForRaceway(copy.route, up);
  }
  const std::optional<Removal> removal = PlanRemoval(split, copy, Run::kBelow);
  if (!removal || FAILED(RemoveSplitPoints(copy, *removal))) return E_FAIL;
  ReleaseRemovedPoints(removal->surplus.points, Disposal::kDelete);

  if (SUCCEEDED(copy.route->UpdateRoute(kNoOccurrence))) return S_OK;
  DeleteOrphanGeometry(copy);
  return OkOrFail(copy.route->UpdateRoute(kNoOccurrence));
}

/// What the source's trim needs, read while the source still has all its points.
struct SourceTrim {
  Removal removal;
  BranchPoints branches;
  std::optional<EndConnection> end;
};

std::optional<SourceTrim> PlanSourceTrim(const RouteSplit& split) {
  std::optional<Removal> removal = PlanRemoval(split, split.source, Run::kFrom);
  std::optional<BranchPoints> branches = CollectConnectedRoutePointsOnCurve(split);
  std::optional<EndConnection> end;
  if (!removal || !branches || FAILED(CollectEndPortConnections(split, end))) return std::nullopt;
  return SourceTrim{std::move(*removal), std::move(*branches), std::move(end)};
}

HRESULT TrimSource(const RouteSplit& split, const SourceTrim& trim) {
  const Half& source = split.source;
  if (FAILED(RemoveSplitPoints(source, trim.removal))) return E_FAIL;
  ReleaseRemovedPoints(trim.removal.surplus.points, Disposal::kUnlink);

  FirstFailure outcome;
  outcome.Note(KeepInPlace(source, trim.branches.staying));
  outcome.Note(RecreatePointsOnCurveOnNewRoute(split.copy, trim.branches.carried));
  if (trim.end) outcome.Note(RelinkEndPortConnections(split.copy, *trim.end));
  // A branch that stays may still count from a point that has gone.
  QOTRvxUpdatePartServices::CorrectBranchReferencePoints(source.route);
  return outcome.Result();
}

HRESULT MoveBranchPorts(const RouteSplit& split) {
  constexpr int kToTheEnd = -1;
  return split.source.route->UpdateBranchConnection(QOTIPrdObject_var(split.copy.route),
                                                    QOTIPrdObject_var(split.source.route), split.splitIndex, kToTheEnd,
                                                    /*updateTargetFirst=*/false);
}

}  // namespace

void DeleteIfUnused(const QOTISpecObject_var& feature) {
  if (IsUnused(feature)) QOTOrzPartServices::RemovePartFeature(feature);
}

HRESULT TrimRouteHalves(const RouteSplit& split) {
  // Read before either half loses a point, so that a trim which cannot be made leaves both as they were.
  std::optional<SourceTrim> sourceTrim;
  if (FAILED(Guarded([&] {
        sourceTrim = PlanSourceTrim(split);
        return sourceTrim ? S_OK : E_FAIL;
      }))) {
    return E_FAIL;
  }
  if (FAILED(Guarded([&] { return TrimCopy(split); }))) return E_FAIL;

  // The ports are chosen on the source's whole curve, and laid out on the copy's final one.
  FirstFailure outcome;
  outcome.Note(MoveBranchPorts(split));
  outcome.Note(Guarded([&] { return TrimSource(split, *sourceTrim); }));
  return outcome.Result();
}

}  // namespace rvx
