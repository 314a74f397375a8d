#pragma once

#include <geometry/QOTBody.h>

class QOTEngTopoServices {
 public:
  /// The result of a feature; null when it has none.
  static QOTBody_var GetSpecBody(QOTBaseUnknown* feature);
  /// The length along a curve, in millimetres, between the places at which it comes closest to two points.
  /// Where a closed curve meets itself, `from` is its start and `to` its end.
  static HRESULT GetCurvilinearDistance(QOTBody* curve, QOTBody* from, QOTBody* to, double& distance);
  static HRESULT GetExtremities(QOTBody* curve, QOTMathPoint& start, QOTMathPoint& end);
};
