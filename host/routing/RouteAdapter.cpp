#include <algorithm>

#include <routing/QOTARvxRoute.h>
#include <routing/QOTRvxGeometryServices.h>

#include "host/math/Math.h"
#include "host/routing/GeomRoute.h"
#include "host/runtime/FaultPoint.h"

HRESULT QOTARvxRoute::GetSelectedSegment(QOTBaseUnknown* context, const QOTMathPoint& point, int& segment,
                                         int* nearerEnd) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  segment = 0;
  const host::GeomRoute* geometry = host::GeomRouteOf(this);
  QOTMathPoint local = point;
  if (!geometry || (context && FAILED(QOTRvxGeometryServices::ConvertGlobalToLocal(local, context)))) return E_FAIL;

  const host::CentreCurve& centre = geometry->Centre();
  double leastDistance = host::Box::kFar;
  for (int index = 1; index < centre.Count(); ++index) {
    const std::optional<QOTMathPoint> start = PositionOf(centre.PointAt(index));
    const std::optional<QOTMathPoint> end = PositionOf(centre.PointAt(index + 1));
    if (!start || !end || start->DistanceTo(*end) <= host::kResolution) continue;

    const QOTMathVector leg = *end - *start;
    const double fraction = std::clamp(Dot(local - *start, leg) / leg.SquareNorm(), 0.0, 1.0);
    const double distance = local.DistanceTo(*start + fraction * leg);
    if (!(distance < leastDistance - host::kResolution)) continue;
    leastDistance = distance;
    segment = index;
    if (nearerEnd) *nearerEnd = fraction <= 0.5 ? index : index + 1;
  }
  return segment > 0 ? S_OK : E_FAIL;
}
