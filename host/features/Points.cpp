#include "host/features/Points.h"

#include "host/features/Copier.h"
#include "host/features/ShapeFactory.h"
#include "host/geometry/Curve.h"
#include "host/math/Math.h"
#include "host/runtime/FaultPoint.h"

namespace host {

CoordinatePoint& CoordinatePoint::At(Container& container, const QOTMathPoint& position) {
  Parameter& x = container.CreateLengthInMillimetres("X", position.x);
  Parameter& y = container.CreateLengthInMillimetres("Y", position.y);
  Parameter& z = container.CreateLengthInMillimetres("Z", position.z);
  return container.Create<CoordinatePoint>(&x, &y, &z);
}

HRESULT CoordinatePoint::MoveTo(const QOTMathPoint& position) {
  const auto assign = [](const LinkTo<Parameter>& coordinate, double millimetres) {
    return coordinate && SUCCEEDED(coordinate->Assign(Value::Length(millimetres / kMillimetresPerMetre)));
  };
  return IsFinite(position) && assign(x_, position.x) && assign(y_, position.y) && assign(z_, position.z) ? S_OK
                                                                                                          : E_FAIL;
}

Ref<Feature> CoordinatePoint::Duplicate(Copier& copy) {
  return copy.Create<CoordinatePoint>(copy(x_), copy(y_), copy(z_));
}

HRESULT CoordinatePoint::GetCoordinates(QOTILmvParm_var& x, QOTILmvParm_var& y, QOTILmvParm_var& z) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  x = x_.Get();
  y = y_.Get();
  return GetInput(z_, z);
}

Ref<Body> CoordinatePoint::Build() {
  const QOTMathPoint position{x_->Millimetres(), y_->Millimetres(), z_->Millimetres()};
  return IsFinite(position) ? BodyOf(position) : nullptr;
}

Ref<Feature> PointOnCurve::Duplicate(Copier& copy) {
  return copy.Create<PointOnCurve>(copy(curve_), copy(reference_), copy(length_), orientation_);
}

HRESULT PointOnCurve::GetOrientation(QOTPVQOrientation& orientation) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  orientation = orientation_;
  return IsDeleted() ? E_FAIL : S_OK;
}

Ref<Body> PointOnCurve::Build() {
  const Curve* curve = ResultOf<Curve>(curve_.Get());
  const std::optional<QOTMathPoint> reference = PositionOf(reference_.Get());
  if (!curve || (reference_ && !reference)) return nullptr;

  const bool forward = orientation_ == kSameOrientation;
  const double endCountedFrom = forward ? 0.0 : curve->Length();
  const double step = forward ? length_->Millimetres() : -length_->Millimetres();
  double along = endCountedFrom + step;
  if (reference) along = (step < 0.0 ? curve->LocateAsEnd(*reference) : curve->Locate(*reference)) + step;
  if (along < -kResolution || along > curve->Length() + kResolution) return nullptr;
  return BodyOf(curve->PointAt(along));
}

QOTIPVQPoint_var ShapeFactory::CreatePointFromParameters(const QOTILmvParm_var& x, const QOTILmvParm_var& y,
                                                         const QOTILmvParm_var& z) {
  return Subject().TryCreate<CoordinatePoint>(As<Parameter>(x), As<Parameter>(y), As<Parameter>(z));
}

QOTIPVQPoint_var ShapeFactory::CreatePointFromCoordinates(double x, double y, double z) {
  return IsFinite({x, y, z}) && Subject().MayEdit() ? &CoordinatePoint::At(Subject(), {x, y, z}) : nullptr;
}

QOTIPVQPointOnCurve_var ShapeFactory::CreatePointOnCurve(const QOTISpecObject_var& curve,
                                                         const QOTISpecObject_var& referencePoint,
                                                         const QOTILmvParm_var& length, QOTPVQOrientation orientation) {
  if (!Own(curve) || (referencePoint && !Own(referencePoint)) || !As<Parameter>(length) || !Subject().MayEdit()) {
    return nullptr;
  }
  return &Subject().Create<PointOnCurve>(Own(curve), Own(referencePoint), As<Parameter>(length), orientation);
}

}  // namespace host
