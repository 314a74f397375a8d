/*
 * Measures the visible solids of a part, finds the port published on a piece of geometry, and
 * compares values within a tolerance.
 */
#include <algorithm>

#include <routing/QOTIOrzPorts.h>
#include <routing/QOTRvxAttributeServices.h>
#include <routing/QOTRvxGeometryServices.h>

#include "host/geometry/Solid.h"
#include "host/product/Product.h"
#include "host/runtime/Dictionary.h"
#include "host/runtime/FaultPoint.h"

namespace host {
namespace {

class Visualisation final : public View<Occurrence, QOTI3DGeoVisu> {};

const Offer<Visualisation> kVisualisation;

}  // namespace
}  // namespace host

HRESULT QOTRvxGeometryServices::GetBaseCenter(QOTI3DGeoVisu* drawn, const QOTIMovable_var& /*placement*/,
                                              QOTMathPoint& baseCentre, QOTMathPoint& low, QOTMathPoint& high) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  const host::Reference* reference = host::ReferenceOf(drawn);
  if (!reference) return E_FAIL;

  host::Box box;
  // Walks the reference's own features, so the box is in the part's coordinates and the placement
  // plays no role. Hidden features do not widen it.
  for (host::Feature* feature : reference->GetContainer().RootPart().Descendants()) {
    if (const auto* solid = feature->IsShown() ? ResultOf<host::Solid>(feature) : nullptr) box.Add(solid->Bounds());
  }
  if (box.IsEmpty()) return E_FAIL;
  low = box.low;
  high = box.high;
  // The middle of the box's underside: corners (0, 0, 0) and (4, 2, 6) give (2, 1, 0).
  baseCentre = {(low.x + high.x) / 2.0, (low.y + high.y) / 2.0, low.z};
  return S_OK;
}

HRESULT QOTOrzPortServices::GetPortByGeometry(QOTILinkableObject* geometry, QOTIPLMPort** port) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  if (const auto* feature = host::As<host::Feature>(geometry)) {
    for (const host::Link* link : feature->IncomingLinks()) {
      // A port is recognised by its link to the geometry; the first one found is handed out.
      if (auto* published = host::As<host::Port>(&link->Owner())) return QOTHandOut(published, port);
    }
  }
  return QOTHandOut(nullptr, port);
}

bool QOTRvxAttributeServices::IsInTolerance(double value, double reference, double delta, double ratio) {
  // The wider limit wins: 104 against 100 passes with a delta of 1 and a ratio of 0.05, as 4 is
  // within 5. Near a reference of zero, the delta decides.
  return std::abs(value - reference) <= std::max(delta, ratio * std::abs(reference));
}
