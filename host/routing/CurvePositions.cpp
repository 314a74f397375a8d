/*
 * Measures where points lie along a curve, as signed lengths, and finds the point at a given share
 * of a curve. Features of other parts are first brought into the curve's coordinates; the point
 * and the optional reference are then located on the curve, and the difference of their lengths is
 * the result. A curve without a computed result gives E_FAIL.
 */
#include <routing/QOTRvxGeometryServices.h>

#include "host/geometry/Curve.h"
#include "host/math/Math.h"
#include "host/product/Product.h"
#include "host/runtime/FaultPoint.h"

namespace host {
namespace {

/// Without a product, the feature is placed by the first occurrence of its part.
QOTMathTransformation PlacementOf(const Feature* feature, const QOTBaseUnknown* product) {
  Occurrence* occurrence = OccurrenceOf(product ? product : OwnerOf(feature));
  return occurrence ? occurrence->Absolute() : QOTMathTransformation();
}

/// Where a feature, which may be of another part, lies in the coordinates of the curve.
std::optional<QOTMathPoint> PositionBeside(Feature* feature, const QOTBaseUnknown* product, const Feature& curve,
                                           const QOTBaseUnknown* curveProduct) {
  const std::optional<QOTMathPoint> place = PositionOf(feature);
  // Features in one container share their coordinates, so the products are not consulted for them.
  if (!place || feature->GetContainer() == curve.GetContainer()) return place;
  return InverseOfRigid(PlacementOf(&curve, curveProduct)) * (PlacementOf(feature, product) * *place);
}

// Without a reference the length counts from the start of the curve. A point at 300 with a
// reference at 450 gives -150. `position` is written only on success.
HRESULT MeasureAlong(Feature& curve, const QOTBaseUnknown* curveProduct, const std::optional<QOTMathPoint>& point,
                     Feature* reference, const QOTBaseUnknown* referenceProduct, double& position) {
  const auto* path = ResultOf<Curve>(&curve);
  if (!path || !point) return E_FAIL;
  double length = path->Locate(*point);
  if (reference) {
    const std::optional<QOTMathPoint> origin = PositionBeside(reference, referenceProduct, curve, curveProduct);
    if (!origin) return E_FAIL;
    length -= path->Locate(*origin);
  }
  // Rounding can leave a tiny length of either sign where the two places coincide; within the
  // resolution it becomes exactly 0.
  position = std::abs(length) <= kResolution ? 0.0 : length;
  return S_OK;
}

}  // namespace
}  // namespace host

using host::As;
using host::Feature;
using host::MeasureAlong;
using host::PositionBeside;

HRESULT QOTRvxGeometryServices::GetPointPositionOnCurve(const QOTISpecObject_var& point,
                                                        const QOTISpecObject_var& curve, double& position,
                                                        const QOTISpecObject_var& reference,
                                                        QOTBaseUnknown* curveProduct,
                                                        QOTBaseUnknown* referenceProduct) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  auto* along = As<Feature>(curve);
  if (!point || !along) return E_INVALIDARG;
  // No product comes with the point, so one from another part is placed by the first occurrence of
  // that part.
  return MeasureAlong(*along, curveProduct, PositionBeside(As<Feature>(point), nullptr, *along, curveProduct),
                      As<Feature>(reference), referenceProduct, position);
}

HRESULT QOTRvxGeometryServices::GetPointPositionOnCurve(const QOTMathPoint& point, const QOTISpecObject_var& curve,
                                                        double& position, const QOTISpecObject_var& reference) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  auto* along = As<Feature>(curve);
  // The bare point is taken to be in the curve's coordinates already; a reference from another
  // part is still converted.
  return along ? MeasureAlong(*along, nullptr, point, As<Feature>(reference), nullptr, position) : E_INVALIDARG;
}

HRESULT QOTRvxGeometryServices::GetMathPointOnCurveFromLength(const QOTISpecObject_var& curve, double ratio,
                                                              QOTMathPoint& point) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  const auto* path = host::ResultOf<host::Curve>(As<Feature>(curve));
  if (!path) return E_FAIL;
  // The ratio is a share of the whole length: 0.25 on a curve of 800 mm gives the point at 200 mm.
  point = path->PointAt(ratio * path->Length());
  return S_OK;
}
