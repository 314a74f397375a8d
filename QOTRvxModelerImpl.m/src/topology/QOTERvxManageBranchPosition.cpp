#include "topology/QOTERvxManageBranchPosition.h"

#include <cmath>
#include <optional>

#include <features/QOTIPVQPoint.h>
#include <math/QOTRvxMathServices.h>
#include <routing/QOTRvxUpdateServices.h>

#include "support/Domain.h"
#include "support/Features.h"
#include "support/Points.h"
#include "support/Routes.h"
#include "support/Units.h"

namespace rvx {
namespace {

/// Where the route leaves the moved point towards a branch point that counts forward along it, or backward: towards
/// the point after it or the one before, which has not moved. Nothing at the route's end, or when it cannot be read.
std::optional<QOTMathVector> LegTowards(const QOTIRvxRoute_var& route, int index, bool forward,
                                        const QOTMathPoint& oldPosition) {
  const std::optional<QOTMathPoint> next = PositionOf(PointAt(route, forward ? index + 1 : index - 1), route);
  if (!next) return std::nullopt;
  return *next - oldPosition;
}

/// A point that cannot be read is passed over.
HRESULT KeepInPlace(const QOTIPVQPointOnCurve_var& branchPoint, const QOTBaseUnknown_var& route, int index,
                    const QOTMathPoint& oldPosition, const QOTMathVector& move) {
  QOTILmvParm_var parameter;
  QOTPVQOrientation orientation = kSameOrientation;
  if (!branchPoint || FAILED(branchPoint->GetLength(parameter)) || FAILED(branchPoint->GetOrientation(orientation))) {
    return S_OK;
  }
  const std::optional<double> length = RealOf(parameter);
  const std::optional<QOTMathPoint> position = GlobalPositionOf(branchPoint, route);
  if (!length || !position) return S_OK;

  // The length's size is the distance along the route from the point, whichever way it counts, and its sign and the
  // point's orientation tell that way. Moved along the line of the leg that leads to the branch point, the point
  // leaves the rest of the route as it was, and so the distance grows or shrinks by the move, also for a branch point
  // beyond that leg. A point that passes the branch point leaves it on the other side.
  const bool forward = (*length >= 0.0) == (orientation == kSameOrientation);
  const std::optional<QOTMathVector> leg = LegTowards(route, index, forward, oldPosition);
  const QOTMathVector towardsBranch = leg ? *leg : *position - oldPosition;
  bool alongTheLine = false;
  bool away = false;
  if (FAILED(QOTRvxMathServices::CheckIfVectorsAreParallel(towardsBranch, move, alongTheLine, kGeometricTolerance,
                                                           nullptr, &away))) {
    return E_FAIL;
  }
  const double moved = alongTheLine ? ToMetres(move.Norm()) : 0.0;
  double distance = std::abs(*length) + (away ? moved : -moved);
  // Passed by the route's end, it would lie off the route: it stays at that end.
  if (distance < 0.0 && (forward ? index == 1 : index == PointCountOf(QOTIRvxRoute_var(route)))) distance = 0.0;
  if (FAILED(parameter->SetRealValue((*length < 0.0 ? -1.0 : 1.0) * distance))) return E_FAIL;
  return branchPoint->SetLength(parameter);
}

}  // namespace

HRESULT QOTERvxManageBranchPosition::UpdateBranchPointsAfterMove(const QOTBaseUnknown_var* route, const int* index,
                                                                 const QOTMathPoint* oldPosition,
                                                                 const QOTMathPoint* newPosition) {
  if (!route || !*route || !index || *index < 1 || !oldPosition || !newPosition) return E_INVALIDARG;
  const QOTISpecObject_var point = PointAt(QOTIRvxRoute_var(*route), *index);
  if (!point) return E_FAIL;
  if (*newPosition == *oldPosition) return S_OK;

  const QOTRvxUpdateManager manager;
  bool referred = false;
  QOTListValQOTBaseUnknown_var branchPoints;
  QOTListValQOTBaseUnknown_var branches;
  // Without both lists, some branch points would be left where the moved point takes them.
  if (FAILED(manager.CheckIfPtIsReferredByBranch(*route, point, referred, branchPoints, branches)) ||
      FAILED(manager.CheckIfPtIsReferredByRigidBranch(*route, point, referred, branchPoints, branches)) ||
      branchPoints.Size() != branches.Size()) {
    return E_FAIL;
  }

  for (const QOTBaseUnknown_var& branchPoint : branchPoints) {
    if (FAILED(KeepInPlace(branchPoint, *route, *index, *oldPosition, *newPosition - *oldPosition))) return E_FAIL;
  }
  return S_OK;
}

}  // namespace rvx
