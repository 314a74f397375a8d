#include <features/QOTIPVQFactory.h>
#include <features/QOTIPrtFactory.h>

#include "host/features/Datum.h"
#include "host/geometry/Solid.h"
#include "host/math/Math.h"
#include "host/runtime/Dictionary.h"

namespace host {
namespace {

class SolidSweep final : public Class<SolidSweep, Feature, QOTISweep> {
 public:
  const char* IsA() const override { return "SolidSweep"; }
  HRESULT SetProfile(const QOTISpecObject_var& profile) override { return SetInput(profile_, profile); }
  HRESULT SetCenterCurve(const QOTISpecObject_var& curve) override { return SetInput(curve_, curve); }

 private:
  Ref<Body> Build() override {
    // Like a sweep of a surface, it takes the profile where it lies, which must be across the start of the curve.
    const std::optional<Boundary> profile = ShapeOf<Boundary>(profile_.Get());
    Curve* curve = ResultOf<Curve>(curve_.Get());
    if (!profile || !curve) return nullptr;
    const QOTMathAxis& frame = profile->face.frame;
    const bool atStart = frame.origin.DistanceTo(curve->PointAt(0.0)) <= kContactTolerance;
    const bool across = Cross(frame.first, curve->TangentAt(0.0)).Norm() <= kContactTolerance;
    return atStart && across ? SweptSolid::Make(profile->face.outline, curve, frame.third) : nullptr;
  }

  LinkTo<Feature> profile_{*this};
  LinkTo<Feature> curve_{*this};
};

class SolidFactory final : public View<Container, QOTIPrtFactory> {
 public:
  QOTISpecObject_var CreateSweep() override {
    const Ref<SolidSweep> sweep = Subject().TryCreate<SolidSweep>();
    if (sweep) sweep->FileUnder(Subject().RootPart().PlaceForNewFeatures());
    return sweep;
  }
};

const Offer<SolidFactory> kSolidFactory;

}  // namespace
}  // namespace host

HRESULT QOTEngPVQServices::DumpBody(QOTBody* body, const QOTUnicodeString& name, const QOTISpecObject_var& father,
                                    QOTISpecObject_var& feature) {
  feature = nullptr;
  auto* holder = host::As<host::Feature>(father);
  if (!holder || !host::As<host::Body>(body)) return E_INVALIDARG;
  if (!holder->MayEdit()) return E_FAIL;
  auto& datum = holder->GetContainer()->CreateUnder<host::Datum>(*holder, *host::As<host::Body>(body));
  datum.SetName(name);
  feature = &datum;
  return S_OK;
}
