#include "host/features/PickedFace.h"

#include <features/QOTISelection.h>

#include "host/features/Container.h"
#include "host/geometry/Solid.h"
#include "host/runtime/FaultPoint.h"

namespace host {
namespace {

class FaceFeature final : public Class<FaceFeature, Feature, QOTIIndicatorDescription, QOTIOrientation> {
 public:
  FaceFeature(Feature* solid, int number, int orientation)
      : solid_(*this, solid), number_(number), orientation_(orientation) {}
  const char* IsA() const override { return "Face"; }

  HRESULT GetDirection(QOTMathVector& direction) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return ReadNormal(1, direction);
  }
  HRESULT GetIndicatorDirection(QOTMathVector& direction) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return ReadNormal(orientation_, direction);
  }
  int GetOrientation() override { return orientation_; }

 private:
  HRESULT ReadNormal(int sign, QOTMathVector& direction) {
    const std::optional<QOTMathVector> normal = DirectionOf(this);
    if (normal) direction = sign * *normal;
    return normal ? S_OK : E_FAIL;
  }

  Ref<Body> Build() override {
    const Solid* solid = ResultOf<Solid>(solid_.Get());
    const std::vector<Face> faces = solid ? solid->EndFaces() : std::vector<Face>();
    if (number_ < 1 || number_ > std::ssize(faces)) return nullptr;
    const QOTMathAxis& frame = faces[number_ - 1].frame;
    return BodyOf(QOTMathPlane(frame.origin, frame.second, frame.third));
  }

  LinkTo<Feature> solid_;
  int number_;
  int orientation_;
};

class PickedFace final : public QOTImplements<QOTIFeaturize, QOTIBRepAccess> {
 public:
  PickedFace(Feature& solid, int number, int orientation)
      : solid_(&solid), number_(number), orientation_(orientation) {}

  QOTISpecObject_var Featurize(QOTMfFeaturizeMode /*mode*/) override {
    Container* container = solid_->GetContainer();
    return container ? container->TryCreate<FaceFeature>(solid_.Get(), number_, orientation_) : nullptr;
  }

  QOTISpecObject_var GetSupport() override { return solid_; }

 private:
  Ref<Feature> solid_;
  int number_;
  int orientation_;
};

}  // namespace

QOTBaseUnknown_var PickEndFace(Feature& solid, int number, bool fromInside) {
  return QOTMake<PickedFace>(solid, number, fromInside ? -1 : 1);
}

}  // namespace host
