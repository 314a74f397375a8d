// Keeps the chains and the references of parallel points in order while single points are edited.
#include <math/QOTMathShapes.h>
#include <routing/QOTIOrzPorts.h>
#include <routing/QOTWqmServices.h>
#include <runtime/QOTError.h>

#include "route/ExternalReferences.h"
#include "route/QOTERvxRoutePrd.h"
#include "support/Features.h"
#include "support/ParallelRoutes.h"
#include "support/Products.h"
#include "support/Results.h"
#include "support/Routes.h"

namespace rvx {
namespace {

/// Chains `next` after the point before `removed`, or lets it start the chain.
HRESULT CloseChainOver(const QOTIWqmParallelPoint_var& removed, const QOTIWqmParallelPoint_var& next) {
  const QOTISpecObject_var previous = PreviousPointOf(removed);
  if (!previous) return next->ResetPreviousPoint();
  if (FAILED(next->SetPreviousPoint(previous))) return E_FAIL;

  const QOTIWqmParallelPoint_var before(previous);
  const QOTISpecObject_var nextMaster = FirstReferenceOf(next);
  return before && nextMaster ? before->SetSecondReference(nextMaster) : E_FAIL;
}

HRESULT DeleteUnlessHeld(const QOTIStructureAnalyse_var& point) {
  if (!point) return E_FAIL;
  [[maybe_unused]] const HVTTkCompatCtx scope;
  QOTListValQOTBaseUnknown_var users;
  point->ListUsers(QOTBaseUnknown::ClassName(), users);
  if (users.Size() > 1) return S_OK;
  if (users.Size() == 1) {
    QOTIWqmGeometricServices_var services;
    QOTWqmServicesFactory::CreateQOTIWqmGeometricServices(services.Put());
    if (!QOTISpecObject_var(users[1]) || !services || !services->CheckSingleUser(users[1])) return S_OK;
  }
  return OkOrFail(DeleteFeature(point));
}

/// Slides the point along its master's segment until it stands square to the master point.
HRESULT MoveAbeam(QOTIWqmParallelPoint& point, const QOTISpecObject_var& first, const QOTISpecObject_var& second) {
  const std::optional<QOTMathPoint> master = PositionOf(first);
  const std::optional<QOTMathPoint> ahead = PositionOf(second);
  QOTMathPoint position;
  if (!master || !ahead || master->DistanceTo(*ahead) <= kGeometricTolerance) return S_OK;
  if (FAILED(point.GetCoordinates(position.x, position.y, position.z))) return S_OK;
  const QOTMathPoint abeam = QOTMathPlane(*master, *ahead - *master).Project(position);
  return point.SetCoordinates(abeam.x, abeam.y, abeam.z);
}

/// Makes every parallel point of the route that rests on `old`, or takes its direction from it, rest on `newPoint` of
/// `master`. A point whose neighbour has left the route may hold the old point as its second reference alone.
HRESULT RelinkParallelPoints(const ConnectedImports::Import& old, QOTBaseUnknown* master,
                             const QOTISpecObject_var& newPoint) {
  const QOTIRvxRoute_var route(old.product);
  if (!route) return S_OK;
  const std::optional<QOTListValQOTISpecObject_var> points = PointsOf(route);
  if (!points || points->IsEmpty()) return E_FAIL;

  QOTISpecObject_var import;
  const auto relink = [&](QOTIWqmParallelPoint& point,
                          HRESULT (QOTIWqmParallelPoint::*set)(const QOTISpecObject_var&)) {
    if (!import) import = ImportInto(PartOf(route), newPoint, master, route);
    return import ? (point.*set)(import) : E_FAIL;
  };
  for (const QOTIWqmParallelPoint_var point : *points) {
    if (!point) continue;
    if (FirstReferenceOf(point) == old.feature && FAILED(relink(*point, &QOTIWqmParallelPoint::SetFirstReference))) {
      return E_FAIL;
    }
    if (SecondReferenceOf(point) == old.feature && FAILED(relink(*point, &QOTIWqmParallelPoint::SetSecondReference))) {
      return E_FAIL;
    }
  }
  return OkOrFail(QOTRvxPortServices::BreakLink(old.feature));
}

}  // namespace

HRESULT QOTERvxRoutePrd::DeleteRemovedParallelPoint(const QOTIWqmParallelPoint_var& point) {
  const QOTISpecObject_var reference = FirstReferenceOf(point);
  const QOTIWqmParallelPoint_var next(NextPointOf(point));
  const QOTISpecObject_var beforeNext = PreviousPointOf(next);
  if (!reference || !beforeNext) return E_FAIL;

  if (beforeNext == point) {
    // While the master still has the point, the parallel route leaves it here, and the chain must start anew.
    const bool masterHasPoint = SourceOf(reference, this).has_value();
    const HRESULT result =
        masterHasPoint ? StartChainAt(next, SoleIndexOf(next).value_or(0)) : CloseChainOver(point, next);
    if (FAILED(result)) return E_FAIL;
  }
  return DeleteUnlessHeld(point);
}

HRESULT QOTERvxRoutePrd::UpdateNextParallelPointOnReplace(QOTBaseUnknown* newPoint, QOTIRvxRoute* delegate, int index) {
  const QOTISpecObject_var oldPoint = PointAt(delegate, index);
  if (!oldPoint) return E_FAIL;
  const QOTIWqmParallelPoint_var next(index < PointCountOf(delegate) ? PointAt(delegate, index + 1) : nullptr);
  if (!next) return S_FALSE;

  if (PreviousPointOf(next) != oldPoint) return S_OK;
  return OkOrFail(QOTIWqmParallelPoint_var(newPoint) ? next->ResetPreviousPoint() : StartChainAt(next, index + 1));
}

HRESULT QOTERvxRoutePrd::UpdateNextParallelPointOnInsert(QOTIRvxRoute* delegate, int index) {
  if (index <= 1 || index >= PointCountOf(delegate)) return S_FALSE;
  const QOTIWqmParallelPoint_var before(PointAt(delegate, index - 1));
  const QOTIWqmParallelPoint_var next(PointAt(delegate, index + 1));
  if (!before || !next) return S_FALSE;
  return PreviousPointOf(next) == before ? OkOrFail(StartChainAt(next, index + 1)) : S_OK;
}

HRESULT QOTERvxRoutePrd::RelinkParallelPointsToNewPoint(const QOTISpecObject_var& oldPoint, int index) {
  std::vector<Connection> connections;
  const QOTISpecObject_var newPoint = PointAt(this, index);
  if (!oldPoint || !newPoint || ListConnections(this, connections) != S_OK) return E_FAIL;

  for (const ConnectedImports::Import& import : ConnectedImports(this, connections).Of(*oldPoint)) {
    if (FAILED(RelinkParallelPoints(import, this, newPoint))) return E_FAIL;
  }
  return S_OK;
}

HRESULT QOTERvxRoutePrd::StartChainAt(const QOTIWqmParallelPoint_var& point, int index) {
  return SUCCEEDED(point->ResetPreviousPoint()) ? RepositionParallelPoint(point, index) : E_FAIL;
}

HRESULT QOTERvxRoutePrd::RepositionParallelPoint(const QOTIWqmParallelPoint_var& point, int index) {
  const QOTISpecObject_var first = FirstReferenceOf(point);
  if (!first) return S_OK;
  if (const QOTISpecObject_var second = SecondReferenceOf(point)) return MoveAbeam(*point, first, second);
  if (index < 1) return S_OK;

  // With no segment before it and none after it, the point has nothing to be parallel to.
  const std::optional<QOTMathPoint> position = PositionOf(point);
  const QOTISpecObject_var plain = position ? CreateCoordPoint(*position, GeomRouteOf(this)) : nullptr;
  return plain ? OkOrFail(ReplacePoint(plain, index, kNoOccurrence, kMarkDirty, kPointOnly)) : E_FAIL;
}

}  // namespace rvx
