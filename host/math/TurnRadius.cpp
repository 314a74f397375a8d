#include <math/QOTRvxMathServices.h>

#include "host/math/Math.h"

QOTRvxMathServices::TurnStatus QOTRvxMathServices::CheckTurnRadius(const QOTMathLine& before, const QOTMathLine& after,
                                                                   double radius, QOTMathPoint& firstTangentPoint,
                                                                   QOTMathPoint& secondTangentPoint,
                                                                   bool /*atComputedPoint*/, double& arcLength) {
  const QOTMathPoint& node = after.GetOrigin();
  const double angle = before.GetDirection().GetAngleTo(after.GetDirection());
  firstTangentPoint = secondTangentPoint = node;
  arcLength = 0.0;
  if (radius == 0.0 || angle <= host::kAngularResolution) return kNoBend;

  const double setBack = radius * std::tan(angle / 2.0);
  const bool fits = radius > 0.0 && setBack <= before.GetOrigin().DistanceTo(node) + host::kResolution &&
                    setBack <= after.GetReach() + host::kResolution;
  if (!fits) return kBendDoesNotFit;
  firstTangentPoint = node - setBack * before.GetDirection();
  secondTangentPoint = node + setBack * after.GetDirection();
  arcLength = radius * angle;
  return kBendFits;
}
