/*
 * Answers queries on a feature's result and on lengths and ends along a curve. Each asks MayRead
 * first, and the two curve queries write their outputs only once the arguments have proved usable.
 */
#include <cmath>

#include <geometry/QOTEngTopoServices.h>

#include "host/geometry/Curve.h"
#include "host/runtime/FaultPoint.h"

using host::As;

QOTBody_var QOTEngTopoServices::GetSpecBody(QOTBaseUnknown* feature) {
  if (!host::MayRead(HOST_CALLER)) return nullptr;
  const host::Ref<host::BodyHolder> holder(feature);
  return holder ? holder->Result() : nullptr;
}

HRESULT QOTEngTopoServices::GetCurvilinearDistance(QOTBody* curve, QOTBody* from, QOTBody* to, double& distance) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  const auto* path = As<host::Curve>(curve);
  const std::optional<QOTMathPoint> start = PositionIn(As<host::Body>(from));
  const std::optional<QOTMathPoint> end = PositionIn(As<host::Body>(to));
  if (!path || !start || !end) return E_INVALIDARG;
  // Both places are lengths along the curve, so their difference is the distance. The absolute
  // value allows `to` to lie before `from`.
  distance = std::abs(path->LocateAsEnd(*end) - path->Locate(*start));
  return S_OK;
}

HRESULT QOTEngTopoServices::GetExtremities(QOTBody* curve, QOTMathPoint& start, QOTMathPoint& end) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  const auto* path = As<host::Curve>(curve);
  if (!path) return E_INVALIDARG;
  // Places on a curve are lengths from its start, so the ends are at 0 and Length().
  start = path->PointAt(0.0);
  end = path->PointAt(path->Length());
  return S_OK;
}
