#include "topology/QOTERvxManageBranchPosition.h"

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
  const double moved = alongTheLine ? ToMetres(move.Norm()) : 0.0;
  if (FAILED(parameter->SetRealValue(towards ? *length - moved : *length + moved))) return E_FAIL;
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
  manager.CheckIfPtIsReferredByBranch(*route, point, referred, branchPoints, branches);
  manager.CheckIfPtIsReferredByRigidBranch(*route, point, referred, branchPoints, branches);
  if (branchPoints.Size() != branches.Size()) return E_FAIL;

  for (const QOTBaseUnknown_var& branchPoint : branchPoints) {
    if (FAILED(KeepInPlace(branchPoint, *route, *oldPosition, *newPosition - *oldPosition))) return E_FAIL;
  }
  return S_OK;
}

}  // namespace rvx
