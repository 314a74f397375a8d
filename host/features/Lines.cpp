#include "host/features/Lines.h"

#include "host/features/Copier.h"
#include "host/features/ShapeFactory.h"
#include "host/geometry/Curve.h"
#include "host/math/Math.h"
#include "host/runtime/FaultPoint.h"

namespace host {
namespace {

class LineAlongDirection final : public Class<LineAlongDirection, Feature, QOTIPVQLinePtDir, QOTIPVQLine> {
 public:
  LineAlongDirection(Feature* point, Feature* direction, Parameter* start, Parameter* end,
                     QOTPVQOrientation orientation)
      : point_(*this, point),
        direction_(*this, direction),
        start_(*this, start),
        end_(*this, end),
        orientation_(orientation) {}
  const char* IsA() const override { return "Line"; }

  Ref<Feature> Duplicate(Copier& copy) override {
    const auto twin =
        copy.Create<LineAlongDirection>(copy(point_), copy(direction_), copy(start_), copy(end_), orientation_);
    twin->mode_ = twin->requestedMode_ = mode_;
    return twin;
  }
  HRESULT SetLineMode(LineMode mode) override { return SetValue(requestedMode_, mode); }
  HRESULT ApplyLineSetting() override { return SetValue(mode_, requestedMode_); }

 private:
  Ref<Body> Build() override {
    // Every curve has ends, so an unbounded line has them beyond any part.
    constexpr double kBeyondAnyPart = 1e5;
    const std::optional<QOTMathPoint> point = PositionOf(point_.Get());
    const std::optional<QOTMathVector> direction = DirectionOf(direction_.Get());
    if (!point || !direction) return nullptr;
    const QOTMathLine line(*point, SignOf(orientation_) * *direction);
    if (mode_ == kUnbounded) return Curve::Segment(line.EvalPoint(-kBeyondAnyPart), line.EvalPoint(kBeyondAnyPart));
    return Curve::Segment(line.EvalPoint(start_->Millimetres()), line.EvalPoint(end_->Millimetres()));
  }

  LinkTo<Feature> point_;
  LinkTo<Feature> direction_;
  LinkTo<Parameter> start_;
  LinkTo<Parameter> end_;
  QOTPVQOrientation orientation_;
  LineMode mode_ = kBetweenLengths;
  LineMode requestedMode_ = kBetweenLengths;
};

}  // namespace

Ref<Feature> Direction::Duplicate(Copier& copy) {
  if (element_ || !x_) return copy.Create<Direction>(copy(element_));
  return copy.Create<Direction>(copy(x_), copy(y_), copy(z_));
}

HRESULT Direction::GetComponents(QOTILmvParm_var& x, QOTILmvParm_var& y, QOTILmvParm_var& z) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  x = x_.Get();
  y = y_.Get();
  return GetInput(z_, z);
}

HRESULT Direction::GetDirectionComponents(double& x, double& y, double& z) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  const std::optional<QOTMathVector> direction = DirectionOf(this);
  if (!direction) return E_FAIL;
  x = direction->x;
  y = direction->y;
  z = direction->z;
  return S_OK;
}

Ref<Body> Direction::Build() {
  if (element_ || !x_) return BodyOf(DirectionOf(element_.Get()));
  return BodyOf(UnitOf({x_->Number(), y_->Number(), z_->Number()}));
}

Ref<Feature> LineBetweenPoints::Duplicate(Copier& copy) {
  return copy.Create<LineBetweenPoints>(copy(from_), copy(to_));
}

Ref<Body> LineBetweenPoints::Build() {
  const std::optional<QOTMathPoint> from = PositionOf(from_.Get());
  const std::optional<QOTMathPoint> to = PositionOf(to_.Get());
  return from && to ? Curve::Segment(*from, *to) : nullptr;
}

QOTIPVQDirection_var ShapeFactory::CreateDirectionFromComponents(const QOTILmvParm_var& x, const QOTILmvParm_var& y,
                                                                 const QOTILmvParm_var& z) {
  return Subject().TryCreate<Direction>(As<Parameter>(x), As<Parameter>(y), As<Parameter>(z));
}

QOTIPVQLinePtPt_var ShapeFactory::CreateLinePointPoint(const QOTISpecObject_var& from, const QOTISpecObject_var& to) {
  return Subject().TryCreate<LineBetweenPoints>(Own(from), Own(to));
}

QOTIPVQLinePtDir_var ShapeFactory::CreateLinePointDirection(const QOTISpecObject_var& point,
                                                            const QOTIPVQDirection_var& direction,
                                                            const QOTILmvParm_var& start, const QOTILmvParm_var& end,
                                                            QOTPVQOrientation orientation) {
  return Subject().TryCreate<LineAlongDirection>(Own(point), Own(direction), As<Parameter>(start), As<Parameter>(end),
                                                 orientation);
}

}  // namespace host
