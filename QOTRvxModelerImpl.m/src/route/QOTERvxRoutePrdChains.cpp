// Keeps the chains and the references of parallel points in order while single points are edited.
#include <math/QOTMathShapes.h>
#include <math/QOTMathTransformation.h>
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

/// Where a run of points left a master route: the points that stay on either side of it, null at an end, and the old
/// index of each point of the master.
struct Gap {
  int index;
  QOTISpecObject_var before;
  QOTISpecObject_var after;
  const ListIndex& oldPoints;
  QOTBaseUnknown* master;

  /// 0 for no reference; nothing for one that cannot be traced to a point that the master had.
  std::optional<int> OldIndexOf(const QOTISpecObject_var& reference) const {
    if (!reference) return 0;
    const std::optional<ImportSource> source = SourceOf(reference, master);
    const int index = source ? oldPoints.Locate(source->feature) : 0;
    return index > 0 ? std::optional(index) : std::nullopt;
  }
};

/// Turns a vector as `from` turns onto `to`.
QOTMathVector TurnWith(const QOTMathVector& vector, const QOTMathVector& from, const QOTMathVector& to) {
  const QOTMathVector axis = Cross(from, to);
  if (axis.Norm() <= kGeometricTolerance * from.Norm() * to.Norm()) return vector;
  return QOTMathTransformation::Rotation(Normalized(axis), from.GetAngleTo(to)) * vector;
}

/// Puts a parallel point whose master point has gone onto the parallel of the leg from `first` to `second` that closes
/// the gap, and lets it follow that leg from there. It keeps its offset from where the old master point falls on the
/// leg, turned as its master direction turns onto the leg.
HRESULT MoveOntoLeg(QOTIWqmParallelPoint& point, const QOTISpecObject_var& old, const QOTISpecObject_var& first,
                    const QOTISpecObject_var& second) {
  const QOTISpecObject_var oldSecond = SecondReferenceOf(&point);
  const std::optional<QOTMathPoint> gone = PositionOf(old);
  const std::optional<QOTMathPoint> from = PositionOf(first);
  const std::optional<QOTMathPoint> to = PositionOf(second);
  const std::optional<QOTMathPoint> ahead = oldSecond ? PositionOf(oldSecond) : gone;
  QOTMathPoint position;
  if (!gone || !from || !to || !ahead || FAILED(point.GetCoordinates(position.x, position.y, position.z))) {
    return E_FAIL;
  }
  const QOTMathVector leg = *to - *from;
  const QOTMathVector before = *gone - *from;
  const QOTMathVector looked = ahead->DistanceTo(*gone) > kGeometricTolerance ? *ahead - *gone : before;
  if (leg.Norm() <= kGeometricTolerance || looked.Norm() <= kGeometricTolerance) return E_FAIL;

  const QOTMathVector along = Normalized(leg);
  const QOTMathVector in = Normalized(looked);
  const QOTMathPoint onLeg = *from + Dot(before, along) * along + TurnWith(position - *gone, in, along);

  const QOTISpecObject_var previous = PreviousPointOf(&point);
  if (SUCCEEDED(point.ResetPreviousPoint()) && SUCCEEDED(point.SetFirstReference(first)) &&
      SUCCEEDED(point.SetSecondReference(second)) && SUCCEEDED(point.SetCoordinates(onLeg.x, onLeg.y, onLeg.z))) {
    return S_OK;
  }
  // Half a move would carry the point off by as far as the two master points stand apart.
  point.SetFirstReference(old);
  point.SetSecondReference(oldSecond);
  point.SetCoordinates(position.x, position.y, position.z);
  if (previous) point.SetPreviousPoint(previous);
  return E_FAIL;
}

/// Makes the parallel points of the route that held `old`, an import of a point that left the master, follow the
/// points on either side of the gap: one that rested on it goes onto the leg that closes the gap, one that took its
/// direction from it takes it from the point beyond.
HRESULT FollowOverGap(const ConnectedImports::Import& old, const Gap& gap) {
  const QOTIRvxRoute_var route(old.product);
  if (!route) return S_OK;
  const std::optional<QOTListValQOTISpecObject_var> points = PointsOf(route);
  if (!points) return E_FAIL;

  QOTISpecObject_var imports[2];
  const auto importOf = [&](bool after) {
    const QOTISpecObject_var& point = after ? gap.after : gap.before;
    QOTISpecObject_var& made = imports[after ? 1 : 0];
    if (!made && point) made = ImportInto(PartOf(route), point, gap.master, route);
    return made;
  };
  FirstFailure outcome;
  for (const QOTIWqmParallelPoint_var point : *points) {
    if (!point) continue;
    if (FirstReferenceOf(point) == old.feature) {
      // The gap is crossed the way the point looked along the master.
      const std::optional<int> towards = gap.OldIndexOf(SecondReferenceOf(point));
      if (!towards) {
        outcome.Note(E_FAIL);
        continue;
      }
      const bool ahead = *towards == 0 || *towards > gap.index;
      const QOTISpecObject_var first = importOf(!ahead);
      const QOTISpecObject_var second = importOf(ahead);
      // At an end of the master there is no leg to go onto.
      if (first && second) outcome.Note(MoveOntoLeg(*point, old.feature, first, second));
    } else if (SecondReferenceOf(point) == old.feature) {
      const std::optional<int> from = gap.OldIndexOf(FirstReferenceOf(point));
      const QOTISpecObject_var beyond = from && *from > 0 ? importOf(*from < gap.index) : nullptr;
      if (beyond) outcome.Note(point->SetSecondReference(beyond));
    }
  }
  return outcome.Result();
}

}  // namespace

HRESULT QOTERvxRoutePrd::FollowOverRemovedPoints(const ConnectedImports& imports,
                                                 const QOTListValQOTISpecObject_var& former,
                                                 const QOTListValQOTISpecObject_var& removed) {
  const ListIndex outgoing(removed);
  const ListIndex old(former);
  FirstFailure outcome;
  for (int index = 1; index <= former.Size(); ++index) {
    if (!outgoing.Contains(former[index])) continue;
    const std::vector<ConnectedImports::Import> followed = imports.Of(*former[index]);
    if (followed.empty()) continue;
    Gap gap{index, nullptr, nullptr, old, this};
    for (int i = index - 1; i >= 1 && !gap.before; --i) {
      if (!outgoing.Contains(former[i])) gap.before = former[i];
    }
    for (int i = index + 1; i <= former.Size() && !gap.after; ++i) {
      if (!outgoing.Contains(former[i])) gap.after = former[i];
    }
    for (const ConnectedImports::Import& import : followed) outcome.Note(FollowOverGap(import, gap));
  }
  return outcome.Result();
}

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
