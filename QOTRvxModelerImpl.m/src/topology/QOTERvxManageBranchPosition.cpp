#include "topology/QOTERvxManageBranchPosition.h"

#include <cmath>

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

/// A point that cannot be read is passed over.
HRESULT KeepInPlace(const QOTIPVQPointOnCurve_var& branchPoint, QOTBaseUnknown* route, const QOTMathPoint& oldPosition,
                    const QOTMathVector& move) {
  QOTILmvParm_var parameter;
  if (!branchPoint || FAILED(branchPoint->GetLength(parameter))) return S_OK;
  const std::optional<double> length = RealOf(parameter);
  const std::optional<QOTMathPoint> position = GlobalPositionOf(branchPoint, route);
  if (!length || !position) return S_OK;

  bool alongTheLine = false;
  bool towards = false;
  if (FAILED(QOTRvxMathServices::CheckIfVectorsAreParallel(oldPosition - *position, move, alongTheLine,
                                                           kGeometricTolerance, nullptr, &towards))) {
    return E_FAIL;
  }
  // The length's size is the distance from the point, whichever way it counts, and its sign tells that way. It grows
  // as the point moves away along the line and shrinks as it comes nearer; a point that passes the branch point
  // leaves it on the other side.
  const double moved = alongTheLine ? ToMetres(move.Norm()) : 0.0;
  const double distance = std::abs(*length) + (towards ? -moved : moved);
  if (FAILED(parameter->SetRealValue(std::copysign(1.0, *length) * distance))) return E_FAIL;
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
    if (FAILED(KeepInPlace(branchPoint, *route, *oldPosition, *newPosition - *oldPosition))) return E_FAIL;
  }
  return S_OK;
}

}  // namespace rvx
