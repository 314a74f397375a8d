/*
 * Serves the platform's layout interfaces from the host's own route geometry: it makes routes and
 * ports in a container, reads and sets guides and sweep orientations, and finds the part behind a
 * representation. A call narrows the object it is given to a host type and then works on that
 * feature or on the solid built from it. Nothing is kept between calls. Routes are made only in a
 * container that may be edited, and the calls that read geometry into an output ask for read
 * access before they touch it.
 */
#include <routing/QOTWqmServices.h>

#include "host/math/Math.h"
#include "host/product/Product.h"
#include "host/routing/GeomRoute.h"
#include "host/routing/Ports.h"
#include "host/runtime/Dictionary.h"
#include "host/runtime/FaultPoint.h"

namespace host {
namespace {

// Takes either a representation or the container itself. Null means that there is neither, and
// LayoutFactory then does not apply to the object.
Container* ContainerBehind(const QOTBaseUnknown& object) {
  const auto* representation = As<Representation>(&object);
  return representation ? &representation->GetContainer() : As<Container>(&object);
}

class LayoutFactory final : public View<QOTBaseUnknown, QOTIWqmFactory> {
 public:
  static bool AppliesTo(QOTBaseUnknown& object) { return ContainerBehind(object) != nullptr; }

  HRESULT CreateGeomRoute(const QOTUnicodeString& name, const QOTUnicodeString& sectionName, bool flexible,
                          QOTISpecObject_var& route) override {
    route = nullptr;
    // Only a round route without a named section is made here, so a section or a flexible route is
    // declined before anything is created.
    if (!sectionName.IsEmpty() || flexible) return E_NOTIMPL;
    if (!Target().MayEdit()) return E_FAIL;
    GeomRoute& made = GeomRoute::MakeRound(Target(), 0.0, 0.0, 0.0);
    made.SetName(name);
    route = &made;
    return S_OK;
  }

  HRESULT CreateProfileGeomRoute(const QOTWqmProfile& profile, double bendRadius, double minTangentLength,
                                 QOTISpecObject_var& route) override {
    route = nullptr;
    if (!Target().MayEdit()) return E_FAIL;
    GeomRoute& made = GeomRoute::MakeSketched(Target(), profile, bendRadius);
    route = &made;
    // The caller gives millimetres and the parameter takes metres: 50 becomes 0.05. The bend
    // radius is handed on as it came.
    return made.MinTangentLength().Assign(Value::Length(minTangentLength / kMillimetresPerMetre));
  }

  QOTISpecObject_var CreateLayoutFeature(QOTIWqmGeomPort::Type kind) override {
    return Target().TryCreate<GeomPort>(kind);
  }

 private:
  // Relies on AppliesTo, which accepts only objects with a container behind them; otherwise this
  // would dereference null.
  Container& Target() const { return *ContainerBehind(*this); }
};

const Offer<LayoutFactory> kLayoutFactory;

class GeometricServices final : public QOTImplements<QOTIWqmGeometricServices> {
 public:
  HRESULT GetFeatureKind(QOTBaseUnknown* feature, int& kind) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    // Centre curves are the one kind reported; for anything else `kind` stays as the caller left
    // it.
    if (!As<CentreCurve>(feature)) return E_FAIL;
    kind = kCentreCurveKind;
    return S_OK;
  }

  HRESULT GetSweepGuide(QOTBaseUnknown* centreCurve, QOTISpecObject_var& guide) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    const auto* curve = As<CentreCurve>(centreCurve);
    guide = curve ? curve->Guide() : nullptr;
    // The result tells only whether a centre curve was given, so a caller still has to test the
    // guide itself.
    return curve ? S_OK : E_INVALIDARG;
  }

  HRESULT SetGuide(QOTBaseUnknown* centreCurve, const QOTISpecObject_var& guide) override {
    auto* curve = As<CentreCurve>(centreCurve);
    return curve ? curve->SetGuide(guide) : E_INVALIDARG;
  }

  HRESULT IsSweep(QOTBaseUnknown* feature, bool& isSweep) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    isSweep = As<Sweep>(feature) != nullptr;
    return feature ? S_OK : E_INVALIDARG;
  }

  HRESULT GetSweepOrientation(QOTBaseUnknown* sweep, QOTMathVector& up) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    const SweptSolid* solid = ResultOf<SweptSolid>(As<Sweep>(sweep));
    if (!solid) return E_FAIL;
    // The up direction is taken at 0.0 on the path, the same place that GetOreintationforSweep
    // uses, so the two agree.
    up = solid->UpAt(0.0);
    return S_OK;
  }

  HRESULT SetSweepOrientation(QOTBaseUnknown* sweep, const QOTMathVector& up) override {
    auto* feature = As<Sweep>(sweep);
    // UnitOf serves only as a test that the vector has a direction; the feature receives `up` at
    // its given length.
    return feature && UnitOf(up) ? feature->SetUp(up) : E_INVALIDARG;
  }

  bool CheckSingleUser(QOTBaseUnknown* user) override {
    const auto* feature = As<Feature>(user);
    // True only for a feature that nothing uses; null or an object of another type gives false.
    return feature && feature->Users().empty();
  }
};

}  // namespace
}  // namespace host

HRESULT QOTEngPipingServices::GetHeightWidhtofPiPSweep(const QOTISpecObject_var& sweep, double& height1, double& width1,
                                                       double& height2, double& width2) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  const auto* solid = host::ResultOf<host::SweptSolid>(host::As<host::Sweep>(sweep));
  if (!solid) return E_FAIL;
  // The solid has one section, so both pairs get the same numbers: a section 40 high and 20 wide
  // gives 40, 20, 40, 20.
  height1 = height2 = solid->Section().height;
  width1 = width2 = solid->Section().width;
  return S_OK;
}

HRESULT QOTWqmServicesFactory::CreateQOTIWqmGeometricServices(QOTIWqmGeometricServices** services) {
  return QOTHandOut(QOTMake<host::GeometricServices>(), services);
}

HRESULT QOTWqmMdlServices::GetPart(QOTIPsiRepresentationReference* representation, QOTISpecObject_var& part) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  const auto* shape = host::As<host::Representation>(representation);
  part = shape ? shape->GetContainer().GetPart() : nullptr;
  return part ? S_OK : E_FAIL;
}

HRESULT QOTWqmMdlServices::GetPartContainer(QOTIPsiRepresentationReference* representation,
                                            QOTIContainer_var& container) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  const auto* shape = host::As<host::Representation>(representation);
  // The owner is tested before the container is asked for, so a representation without an owner
  // ends in E_FAIL.
  container = shape && shape->Owner() ? &shape->GetContainer() : nullptr;
  return container ? S_OK : E_FAIL;
}

HRESULT QOTWqmMdlServices::GetSweepFromRoute(const QOTISpecObject_var& geomRoute, QOTISpecObject_var& sweep) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  auto* geometry = host::As<host::GeomRoute>(geomRoute);
  // Cleared first, so that an object that is no route leaves no stale sweep with the caller.
  sweep = nullptr;
  return geometry ? geometry->GetResultFeature(sweep) : E_INVALIDARG;
}

HRESULT QOTWqmMdlServices::GetOreintationforSweep(const QOTISpecObject_var& sweep, QOTMathVector& up,
                                                  QOTMathVector& side) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  const auto* solid = host::ResultOf<host::SweptSolid>(host::As<host::Sweep>(sweep));
  if (!solid) return E_FAIL;
  up = solid->UpAt(0.0);
  // The order of the factors sets the sign: with up along z and the path along x, the side points
  // along +y.
  side = Cross(up, solid->Path().TangentAt(0.0));
  return S_OK;
}
