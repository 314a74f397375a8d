#include "support/Points.h"

namespace rvx {

QOTISpecObject_var CurveOf(const QOTIPVQPointOnCurve_var& point) {
  QOTISpecObject_var curve;
  return point && SUCCEEDED(point->GetCurve(curve)) ? curve : nullptr;
}

QOTISpecObject_var ReferencePointOf(const QOTIPVQPointOnCurve_var& point) {
  QOTISpecObject_var reference;
  return point && SUCCEEDED(point->GetReferencePoint(reference)) ? reference : nullptr;
}

QOTISpecObject_var BasePointOf(const QOTIWqmGeomDirectionalPoint_var& point) {
  QOTISpecObject_var base;
  return point && SUCCEEDED(point->GetReferencePoint(base.Put())) ? base : nullptr;
}

}  // namespace rvx
