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

/// The first point of the route that stands where `feature`, of the same part, does; 0 when there is none.
int IndexAtPlaceOf(const QOTISpecObject_var& feature, QOTIWqmGeomRoute& route, int count) {
  const std::optional<QOTMathPoint> place = PositionOf(feature);
  for (int index = 1; place && index <= count; ++index) {
    const std::optional<QOTMathPoint> position = PositionOf(PointAt(&route, index));
    if (position && Coincide(*position, *place)) return index;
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

bool CountsFromPointOf(QOTIWqmGeomRoute& route, const QOTIPVQPointOnCurve_var& point) {
  const QOTISpecObject_var reference = ReferencePointOf(point);
  QOTRawCollint indices;
  if (const QOTISpecObject_var node = FollowedBy(reference)) route.GetPointIndices(node, indices);
  return !reference || !indices.IsEmpty();
}

}  // namespace

/// Those of `other` are left out: it is about to be one route with `main`, which cannot branch off itself.
QOTERvxMergeOcc::BranchPoints QOTERvxMergeOcc::ListBranchPoints(const Side& main, const Side& other) {
  const QOTISpecObject_var curve = RouteCurveOf(main.geometry);
  QOTCountedList branches;
  if (curve) QOTIOrzRoute_var(main.occurrence)->ListBranchRoutes(branches);

  BranchPoints points;
  for (QOTBaseUnknown* branch : branches) {
    QOTIPrdObject_var holder;
    QOTOrzProdServices::GetPrdObjOccInRootContext(QOTIPrdObject_var(main.occurrence), QOTIPrdObject_var(branch), holder,
                                                  nullptr);
    if (!holder || holder == other.occurrence) continue;
    QOTOrzPLMObjServices::ChangeToDesign(holder);

    for (const QOTISpecObject_var& point :
         PointsOf(QOTIRvxRoute_var(holder)).value_or(QOTListValQOTISpecObject_var())) {
      if (FollowedBy(CurveOf(point)) != curve) continue;
      UpdateFeature(point);
      if (const auto position = PositionOf(point, holder)) points.push_back({point, holder, *position});
    }
  }
  return points;
}

QOTERvxMergeOcc::BranchPoints QOTERvxMergeOcc::CollectBranchPoints(const Job& job) {
  BranchPoints points = ListBranchPoints(job.absorbed, job.survivor);
  for (BranchPoint& branch : points) {
    branch.oldReference =
        IndexAtPlaceOf(FollowedBy(ReferencePointOf(branch.point)), *job.absorbed.geometry, job.layout.count2);
  }
  return points;
}

QOTERvxMergeOcc::BranchPoints QOTERvxMergeOcc::CollectOwnBranchPoints(const Job& job) {
  BranchPoints points = ListBranchPoints(job.survivor, job.absorbed);
  CollectBranchPortPoints(job.survivor, job.layout.Junction1(), points);
  return points;
}

/// Appends the points of the branch ports that count from the route's point at the index.
void QOTERvxMergeOcc::CollectBranchPortPoints(const Side& side, int index, BranchPoints& points) {
  bool referred = false;
  QOTListValQOTBaseUnknown_var found;
  QOTListValQOTBaseUnknown_var holders;
  QOTRvxUpdateManager().CheckIfPtIsReferredByRigidBranch(side.occurrence, PointAt(side.geometry, index), referred,
                                                         found, holders);
  for (const QOTBaseUnknown_var& point : found) {
    if (const auto position = PositionOf(point, side.occurrence)) points.push_back({point, side.route, *position});
  }
}

/// Whether one of the points is on a segment that ends at the inner point at the index, or a branch port counts from an
/// end of such a segment.
bool QOTERvxMergeOcc::HasBranchBeside(const Side& side, int index, const BranchPoints& points) {
  BranchPoints ports;
  for (const int node : {index - 1, index, index + 1}) CollectBranchPortPoints(side, node, ports);
  return !ports.empty() || std::ranges::any_of(points, [&](const BranchPoint& branch) {
    int segment = 0;
    side.route->GetSelectedSegment(QOTIPrdObject_var(side.occurrence), branch.position, segment, nullptr);
    return segment == index - 1 || segment == index;
  });
}

HRESULT QOTERvxMergeOcc::RebaseBranchPoints(const Job& job, const BranchPoints& points) {
  const Side& main = job.survivor;
  HRESULT result = S_OK;
  for (const BranchPoint& branch : points) {
    const QOTISpecObject_var oldCurve = CurveOf(branch.point);
    const QOTISpecObject_var curve =
        ImportInto(PartHolding(branch.point), RouteCurveOf(main.geometry), main.occurrence, branch.holder);
    if (curve && SUCCEEDED(branch.point->SetCurve(curve))) {
      DeleteVacated(oldCurve);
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
    if (!ReferencePointOf(branch.point)) CountFrom(job.survivor, 1, branch);
  }
}

/// This may fail while the curve cannot be built around the two junction points. The repair then makes up for it.
void QOTERvxMergeOcc::CountFrom(const Side& main, int index, const BranchPoint& branch) {
  const QOTISpecObject_var node = PointAt(main.geometry, index);
  const QOTISpecObject_var oldReference = ReferencePointOf(branch.point);
  const QOTISpecObject_var reference = ImportInto(PartHolding(branch.point), node, main.occurrence, branch.holder);
  if (!reference || FAILED(branch.point->SetReferencePoint(reference))) return DeleteVacated(reference);
  DeleteVacated(oldReference);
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
