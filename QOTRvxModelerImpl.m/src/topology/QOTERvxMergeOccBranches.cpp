// Keeps the branches of both routes where they are.
#include <algorithm>
#include <cmath>

#include <math/QOTTolerance.h>
#include <routing/QOTIOrzBranchPortsMgr.h>
#include <routing/QOTIOrzPorts.h>
#include <routing/QOTOrzServices.h>
#include <routing/QOTRvxGeometryServices.h>
#include <routing/QOTRvxUpdateServices.h>

#include "support/Domain.h"
#include "support/Features.h"
#include "support/Imports.h"
#include "support/Points.h"
#include "support/Results.h"
#include "support/Routes.h"
#include "support/Units.h"
#include "topology/QOTERvxMergeOcc.h"

namespace rvx {
namespace {

bool Coincide(const QOTMathPoint& a, const QOTMathPoint& b) {
  const auto agree = [tolerance = QOTGetDefaultTolerance()](double own, double other) {
    return std::abs(own - other) < (std::abs(own) + tolerance.floor) * tolerance.ratio;
  };
  return agree(a.x, b.x) && agree(a.y, b.y) && agree(a.z, b.z);
}

/// The first point of the route that stands where `feature`, of the same part, does; 0 when there is none, and nothing
/// when that cannot be told.
std::optional<int> IndexAtPlaceOf(const QOTISpecObject_var& feature, QOTIWqmGeomRoute& route, int count) {
  if (!feature) return 0;
  const std::optional<QOTMathPoint> place = PositionOf(feature);
  if (!place) return std::nullopt;
  for (int index = 1; index <= count; ++index) {
    const std::optional<QOTMathPoint> position = PositionOf(PointAt(&route, index));
    if (!position) return std::nullopt;
    if (Coincide(*position, *place)) return index;
  }
  return 0;
}

/// Gives the point the length that leads along the route's curve from `node`, a feature of the route's part, to the
/// global position.
HRESULT MeasureFrom(const QOTISpecObject_var& node, QOTIRvxRoute* route, QOTMathPoint position,
                    const QOTIPVQPointOnCurve_var& point) {
  constexpr double kSameLengthInMetres = 1e-9;
  const QOTISpecObject_var curve = RouteCurveOf(QOTIWqmGeomRoute_var(GeomRouteOf(route)));
  double along = 0.0;
  QOTILmvParm_var length;
  if (FAILED(UpdateFeature(curve)) || FAILED(QOTRvxGeometryServices::ConvertGlobalToLocal(position, route)) ||
      FAILED(QOTRvxGeometryServices::GetPointPositionOnCurve(position, curve, along, node)) ||
      FAILED(point->GetLength(length)) || !RealOf(length) ||
      FAILED(point->SetOrientation(along < 0.0 ? kInvertedOrientation : kSameOrientation))) {
    return E_FAIL;
  }
  // A length that a formula drives cannot be written, and need not be while it holds.
  const double metres = ToMetres(std::abs(along));
  return std::abs(*RealOf(length) - metres) <= kSameLengthInMetres ? S_OK : length->SetRealValue(metres);
}

/// Several branch points may share an import, which then goes with the last of them.
void DeleteVacated(const QOTIStructureAnalyse_var& import) {
  if (!IsUnused(import)) return;
  QOTRvxPortServices::BreakLink(import);
  DeleteFeature(import);
}

/// The point that a branch point counts from, null for none; nothing when that cannot be read.
std::optional<QOTISpecObject_var> ReadReferenceOf(const QOTIPVQPointOnCurve_var& point) {
  QOTISpecObject_var reference;
  if (!point || FAILED(point->GetReferencePoint(reference))) return std::nullopt;
  return reference;
}

bool CountsFromPointOf(QOTIWqmGeomRoute& route, const QOTIPVQPointOnCurve_var& point) {
  const QOTISpecObject_var reference = ReferencePointOf(point);
  QOTRawCollint indices;
  if (const QOTISpecObject_var node = FollowedBy(reference)) route.GetPointIndices(node, indices);
  return !reference || !indices.IsEmpty();
}

}  // namespace

/// Those of `other` are left out: it is about to be one route with `main`, which cannot branch off itself. Nothing when
/// a branch cannot be read. `main` lists a branch by a point on its curve, so one in which none is found was not read.
std::optional<QOTERvxMergeOcc::BranchPoints> QOTERvxMergeOcc::ListBranchPoints(const Side& main, const Side& other) {
  const QOTISpecObject_var curve = RouteCurveOf(main.geometry);
  const QOTIOrzRoute_var route(main.occurrence);
  QOTCountedList branches;
  if (!curve || !route || FAILED(route->ListBranchRoutes(branches))) return std::nullopt;

  BranchPoints points;
  for (QOTBaseUnknown* branch : branches) {
    QOTIPrdObject_var holder;
    QOTOrzProdServices::GetPrdObjOccInRootContext(QOTIPrdObject_var(main.occurrence), QOTIPrdObject_var(branch), holder,
                                                  nullptr);
    if (!holder) return std::nullopt;
    if (holder == other.occurrence) continue;
    QOTOrzPLMObjServices::ChangeToDesign(holder);

    const std::optional<QOTListValQOTISpecObject_var> branchPoints = PointsOf(QOTIRvxRoute_var(holder));
    if (!branchPoints) return std::nullopt;
    bool onCurve = false;
    for (const QOTISpecObject_var& point : *branchPoints) {
      const QOTISpecObject_var pointCurve = CurveOf(point);
      if (FollowedBy(pointCurve) != curve) continue;
      onCurve = true;
      UpdateFeature(point);
      const std::optional<QOTMathPoint> position = PositionOf(point, holder);
      const std::optional<QOTISpecObject_var> reference = ReadReferenceOf(point);
      if (!position || !reference) return std::nullopt;
      points.push_back(
          {.point = point, .holder = holder, .position = *position, .curve = pointCurve, .reference = *reference});
    }
    if (!onCurve) return std::nullopt;
  }
  return points;
}

std::optional<QOTERvxMergeOcc::BranchPoints> QOTERvxMergeOcc::CollectBranchPoints(const Job& job) {
  std::optional<BranchPoints> points = ListBranchPoints(job.absorbed, job.survivor);
  if (!points) return std::nullopt;
  for (BranchPoint& branch : *points) {
    // A reference whose source cannot be found is not one that the point lacks.
    const std::optional<ImportSource> source = SourceOf(branch.reference);
    if (branch.reference && !source) return std::nullopt;
    const std::optional<int> reference =
        IndexAtPlaceOf(source ? source->feature : nullptr, *job.absorbed.geometry, job.layout.count2);
    if (!reference) return std::nullopt;
    branch.oldReference = *reference;
  }
  return points;
}

std::optional<QOTERvxMergeOcc::BranchPoints> QOTERvxMergeOcc::CollectOwnBranchPoints(const Job& job) {
  std::optional<BranchPoints> points = ListBranchPoints(job.survivor, job.absorbed);
  if (!points || !CollectBranchPortPoints(job.survivor, job.layout.Junction1(), *points)) return std::nullopt;
  return points;
}

/// Appends the points of the branch ports that count from the route's point at the index. False when they cannot be
/// told.
bool QOTERvxMergeOcc::CollectBranchPortPoints(const Side& side, int index, BranchPoints& points) {
  bool referred = false;
  QOTListValQOTBaseUnknown_var found;
  QOTListValQOTBaseUnknown_var holders;
  const QOTISpecObject_var node = PointAt(side.geometry, index);
  if (!node ||
      FAILED(QOTRvxUpdateManager().CheckIfPtIsReferredByRigidBranch(side.occurrence, node, referred, found, holders))) {
    return false;
  }
  for (const QOTBaseUnknown_var& point : found) {
    const std::optional<QOTMathPoint> position = PositionOf(point, side.occurrence);
    const std::optional<QOTISpecObject_var> reference = ReadReferenceOf(point);
    if (!position || !reference) return false;
    points.push_back({.point = point, .holder = side.route, .position = *position, .reference = *reference});
  }
  return true;
}

/// Whether one of the points is on a segment that ends at the inner point at the index, or a branch port counts from an
/// end of such a segment. Nothing when that cannot be told.
std::optional<bool> QOTERvxMergeOcc::HasBranchBeside(const Side& side, int index, const BranchPoints& points) {
  BranchPoints ports;
  for (const int node : {index - 1, index, index + 1}) {
    if (!CollectBranchPortPoints(side, node, ports)) return std::nullopt;
  }
  if (!ports.empty()) return true;
  for (const BranchPoint& branch : points) {
    int segment = 0;
    if (FAILED(side.route->GetSelectedSegment(QOTIPrdObject_var(side.occurrence), branch.position, segment, nullptr))) {
      return std::nullopt;
    }
    if (segment == index - 1 || segment == index) return true;
  }
  return false;
}

HRESULT QOTERvxMergeOcc::RebaseBranchPoints(const Job& job, const BranchPoints& points) {
  const Side& main = job.survivor;
  HRESULT result = S_OK;
  for (const BranchPoint& branch : points) {
    // The import that the point lay on is the one that it was collected by: read again, it might not be found, and
    // would stay behind in the branch's part after the absorbed route has gone.
    const QOTISpecObject_var curve =
        ImportInto(PartHolding(branch.point), RouteCurveOf(main.geometry), main.occurrence, branch.holder);
    if (curve && SUCCEEDED(branch.point->SetCurve(curve))) {
      DeleteVacated(branch.curve);
      CountFrom(main, BranchReferenceIndex(job.layout, job.map, branch.oldReference), branch);
    } else {
      DeleteVacated(curve);
      result = E_FAIL;
    }
  }
  return result;
}

/// A point without a reference counts from the start of the curve, which has moved to the far end.
void QOTERvxMergeOcc::RebaseOwnBranchPoints(const Job& job, const BranchPoints& points) {
  if (!job.layout.junctionAtStart1) return;
  for (const BranchPoint& branch : points) {
    if (!branch.reference) CountFrom(job.survivor, 1, branch);
  }
}

/// This may fail while the curve cannot be built around the two junction points. The repair then makes up for it.
void QOTERvxMergeOcc::CountFrom(const Side& main, int index, const BranchPoint& branch) {
  const QOTISpecObject_var node = PointAt(main.geometry, index);
  const QOTISpecObject_var reference = ImportInto(PartHolding(branch.point), node, main.occurrence, branch.holder);
  if (!reference || FAILED(branch.point->SetReferencePoint(reference))) return DeleteVacated(reference);
  DeleteVacated(branch.reference);
  MeasureFrom(node, main.route, branch.position, branch.point);
}

HRESULT QOTERvxMergeOcc::TransferBranchPorts(const Job& job) {
  constexpr int kNoLimit = -1;
  return job.survivor.route->UpdateBranchConnection(QOTIPrdObject_var(job.survivor.occurrence),
                                                    QOTIPrdObject_var(job.absorbed.occurrence), kNoLimit, kNoLimit,
                                                    /*updateTargetFirst=*/true);
}

/// A point needs repair when its reference has left the route, or has become a bend, which lengths count from mid-arc.
HRESULT QOTERvxMergeOcc::RepairBranches(const Side& main, const BranchPoints& points) {
  const auto repair = [&](const BranchPoint& branch) {
    const std::optional<QOTMathPoint> position = CurrentPositionOf(branch.point, branch.holder);
    const bool inPlace = position && position->DistanceTo(branch.position) <= kGeometricTolerance;
    if (branch.holder == main.route) {
      return inPlace ? S_OK : MeasureFrom(ReferencePointOf(branch.point), main.route, branch.position, branch.point);
    }
    if (inPlace && CountsFromPointOf(*main.geometry, branch.point)) return S_OK;
    const int index = PointsOf(branch.holder).value_or(QOTListValQOTISpecObject_var()).Locate(branch.point);
    return QOTFluBranchServices::RepairBranchAfterRefPtMoved(main.occurrence, {branch.holder}, {index},
                                                             {branch.position});
  };

  HRESULT result = S_OK;
  for (const BranchPoint& branch : points) {
    if (FAILED(repair(branch))) result = E_FAIL;
  }
  return result;
}

}  // namespace rvx
