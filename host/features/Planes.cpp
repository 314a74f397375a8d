#include "host/features/Copier.h"
#include "host/features/ShapeFactory.h"
#include "host/geometry/Curve.h"
#include "host/math/Math.h"
#include "host/runtime/FaultPoint.h"

namespace host {
namespace {

class ShapePlane : public Class<ShapePlane, Feature, QOTIPVQPlane> {
 public:
  const char* IsA() const override { return "Plane"; }
};

class FixedPlane final : public Class<FixedPlane, ShapePlane> {
 public:
  explicit FixedPlane(const QOTMathPlane& plane) : plane_(plane) {}
  Ref<Feature> Duplicate(Copier& copy) override { return copy.Create<FixedPlane>(plane_); }

 private:
  Ref<Body> Build() override { return BodyOf(plane_); }

  QOTMathPlane plane_;
};

class OffsetPlane final : public Class<OffsetPlane, ShapePlane> {
 public:
  OffsetPlane(Feature* support, Parameter* offset, QOTPVQOrientation orientation)
      : support_(*this, support), offset_(*this, offset), orientation_(orientation) {}

  Ref<Feature> Duplicate(Copier& copy) override {
    return copy.Create<OffsetPlane>(copy(support_), copy(offset_), orientation_);
  }

 private:
  Ref<Body> Build() override {
    const std::optional<QOTMathPlane> support = ShapeOf<QOTMathPlane>(support_.Get());
    if (!support) return nullptr;
    const QOTMathVector shift = SignOf(orientation_) * offset_->Millimetres() * support->GetNormal();
    return BodyOf(QOTMathTransformation::Translation(shift) * *support);
  }

  LinkTo<Feature> support_;
  LinkTo<Parameter> offset_;
  QOTPVQOrientation orientation_;
};

class NormalPlane final : public Class<NormalPlane, ShapePlane, QOTIPVQPlaneNormal> {
 public:
  NormalPlane(Feature* curve, Feature* point) : curve_(*this, curve), point_(*this, point) {}

  Ref<Feature> Duplicate(Copier& copy) override { return copy.Create<NormalPlane>(copy(curve_), copy(point_)); }
  HRESULT GetPoint(QOTISpecObject_var& point) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return GetInput(point_, point);
  }

 private:
  Ref<Body> Build() override {
    const Curve* curve = ResultOf<Curve>(curve_.Get());
    const std::optional<QOTMathPoint> origin = PositionOf(point_.Get());
    return curve && origin ? BodyOf(QOTMathPlane(*origin, curve->TangentAt(curve->Locate(*origin)))) : nullptr;
  }

  LinkTo<Feature> curve_;
  LinkTo<Feature> point_;
};

}  // namespace

QOTIPVQPlane_var ShapeFactory::CreatePlaneFromPointAndVectors(const QOTMathPoint& origin, const QOTMathVector& first,
                                                              const QOTMathVector& second) {
  if (!IsFinite(origin) || !UnitOf(Cross(first, second))) return nullptr;
  return Subject().TryCreate<FixedPlane>(QOTMathPlane(origin, first, second));
}

QOTIPVQPlane_var ShapeFactory::CreateOffsetPlane(const QOTISpecObject_var& support, const QOTILmvParm_var& offset,
                                                 QOTPVQOrientation orientation) {
  return Subject().TryCreate<OffsetPlane>(Own(support), As<Parameter>(offset), orientation);
}

QOTIPVQPlane_var ShapeFactory::CreatePlaneNormalToCurve(const QOTISpecObject_var& curve,
                                                        const QOTISpecObject_var& point) {
  return Subject().TryCreate<NormalPlane>(Own(curve), Own(point));
}

}  // namespace host
