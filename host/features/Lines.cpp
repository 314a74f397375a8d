#include "host/features/Lines.h"

#include "host/features/Copier.h"
#include "host/features/ShapeFactory.h"
#include "host/geometry/Curve.h"
#include "host/math/Math.h"

namespace host {

Ref<Feature> Direction::Duplicate(Copier& copy) {
  if (element_ || !x_) return copy.Create<Direction>(copy(element_));
  return copy.Create<Direction>(copy(x_), copy(y_), copy(z_));
}

HRESULT Direction::GetComponents(QOTILmvParm_var& x, QOTILmvParm_var& y, QOTILmvParm_var& z) {
  x = x_.Get();
  y = y_.Get();
  return GetInput(z_, z);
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

}  // namespace host
