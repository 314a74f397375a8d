#include <routing/QOTRvxGeometryServices.h>

#include "host/geometry/Curve.h"
#include "host/math/Math.h"
#include "host/product/Product.h"

namespace host {
namespace {

/// Without a product, the feature is placed by the first occurrence of its part.
QOTMathTransformation PlacementOf(const Feature* feature, const QOTBaseUnknown* product) {
  Occurrence* occurrence = OccurrenceOf(product ? product : OwnerOf(feature));
  return occurrence ? occurrence->Absolute() : QOTMathTransformation();
}

}  // namespace
}  // namespace host

using host::As;
using host::Feature;
using host::PlacementOf;

HRESULT QOTRvxGeometryServices::GetPointPositionOnCurve(const QOTISpecObject_var& point,
                                                        const QOTISpecObject_var& curve, double& position,
                                                        const QOTISpecObject_var& reference,
                                                        QOTBaseUnknown* curveProduct,
                                                        QOTBaseUnknown* referenceProduct) {
  if (!point || !curve) return E_INVALIDARG;
  auto* along = As<Feature>(curve);
  const auto* path = host::ResultOf<host::Curve>(along);
  if (!path) return E_FAIL;

  const auto locate = [&](Feature* feature, const QOTBaseUnknown* product) -> std::optional<double> {
    const std::optional<QOTMathPoint> place = PositionOf(feature);
    if (!place) return std::nullopt;
    if (feature->GetContainer() == along->GetContainer()) return path->Locate(*place);
    const QOTMathPoint global = PlacementOf(feature, product) * *place;
    return path->Locate(host::InverseOfRigid(PlacementOf(along, curveProduct)) * global);
  };
  const std::optional<double> to = locate(As<Feature>(point), nullptr);
  const std::optional<double> from = reference ? locate(As<Feature>(reference), referenceProduct) : 0.0;
  if (!to || !from) return E_FAIL;
  position = std::abs(*to - *from) <= host::kResolution ? 0.0 : *to - *from;
  return S_OK;
}
