/*
 * Reads what points refer to and where they lie; a null point or a failed call becomes null or
 * nothing.
 */
#include "support/Points.h"

#include "support/Features.h"
#include "support/Imports.h"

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

std::optional<QOTMathPoint> GlobalPositionOf(const QOTIPVQPointOnCurve_var& branchPoint, QOTBaseUnknown* route) {
  // The import is looked up from the point that the branch point counts from, and without one the
  // route gives the frame. The local keeps the product pointer valid through the call below.
  const std::optional<ImportSource> source = SourceOf(ReferencePointOf(branchPoint), route);
  return PositionOf(branchPoint, source ? source->importingProduct.Get() : route);
}

}  // namespace rvx
