#include <features/QOTIGeometricalElement.h>

#include "host/features/BuiltFeature.h"
#include "host/features/Container.h"
#include "host/geometry/Curve.h"
#include "host/math/Math.h"
#include "host/runtime/Dictionary.h"
#include "host/runtime/FaultPoint.h"

namespace host {
namespace {

class Vertex final : public QOTImplements<QOTPoint> {
 public:
  explicit Vertex(const QOTMathPoint& position) : position_(position) {}
  double GetX() override { return position_.x; }
  double GetY() override { return position_.y; }
  double GetZ() override { return position_.z; }

 private:
  QOTMathPoint position_;
};

class GeometricalElement final : public View<Feature, QOTIGeometricalElement> {
 public:
  static bool AppliesTo(Feature& feature) { return !As<Aggregate>(&feature); }

  QOTBody_var GetBodyResult() override { return MayRead(HOST_CALLER) ? Subject().Result() : nullptr; }
  HRESULT ResetResult() override { return Publish(nullptr); }
  HRESULT SetResult(const QOTList<QOTBody_var>& bodies) override {
    Body* body = bodies.Size() == 1 ? As<Body>(bodies[1]) : nullptr;
    return body ? Publish(body) : E_INVALIDARG;
  }

 private:
  HRESULT Publish(Body* body) {
    auto* built = As<BuiltFeature>(this);
    return built ? built->Publish(body) : E_NOTIMPL;
  }
};

const Offer<GeometricalElement> kGeometricalElement;

}  // namespace

QOTBaseUnknown_var Container::GetGeometricContainer() { return &AttachmentOf<GeoFactory>(*this); }

}  // namespace host

using host::As;

QOTBody_var QOTMfTopoServices::CopyBody(QOTBody* body) {
  const auto* source = As<host::Body>(body);
  return source ? source->Transformed({}) : nullptr;
}

QOTBody_var QOTGmoUtilitiesBody::GetFirstBody(QOTBaseUnknown* feature) {
  if (!host::MayRead(HOST_CALLER)) return nullptr;
  return host::ResultOf<host::Body>(As<host::Feature>(feature));
}

QOTPoint_var QOTGmoUtilitiesBody::GetFirstVertex(QOTBody* body) {
  if (!host::MayRead(HOST_CALLER)) return nullptr;
  const auto* curve = As<host::Curve>(body);
  const std::optional<QOTMathPoint> position = curve ? curve->PointAt(0.0) : PositionIn(As<host::Body>(body));
  return position ? QOTMake<host::Vertex>(*position) : nullptr;
}

QOTGeoFactory_var QOTGmoUtilitiesBody::GetGeoFactory(QOTBaseUnknown* feature) {
  if (!host::MayRead(HOST_CALLER)) return nullptr;
  const auto* known = As<host::Feature>(feature);
  return known && known->GetContainer() ? known->GetContainer()->GetGeometricContainer() : nullptr;
}

bool QOTGmoUtilitiesBody::GetBodyFromMathPoint(QOTGeoFactory* factory, const QOTMathPoint& point, QOTBody_var& body) {
  if (!host::MayRead(HOST_CALLER)) return false;
  body = factory && host::IsFinite(point) ? host::BodyOf(point) : nullptr;
  return body != nullptr;
}

QOTMathVector QOTGmoUtilitiesBody::GetTangent(QOTBody* curve, QOTBody* point, QOTGeoFactory* /*factory*/,
                                              QOTMathPoint& place) {
  const auto* path = As<host::Curve>(curve);
  const std::optional<QOTMathPoint> position = PositionIn(As<host::Body>(point));
  if (!path || !position) return {};
  const double along = path->Locate(*position);
  place = path->PointAt(along);
  return path->TangentAt(along);
}
