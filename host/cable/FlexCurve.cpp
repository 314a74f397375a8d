/*
 * Holds what a flexible curve is built from: the points it passes, the tangent imposed at each,
 * and its attributes. A change to an attribute that is followed has the curve built again.
 * PositionAt and TangentAt turn the linked features into coordinates and vectors, while the Get
 * methods hand out the stored links and settings once MayRead agrees.
 */
#include "host/cable/FlexCurve.h"

#include "host/features/FeatureAttributes.h"
#include "host/geometry/Curve.h"
#include "host/runtime/FaultPoint.h"

namespace host {

FlexCurve::FlexCurve(FlexSettings settings) : settings_(std::move(settings)) {
  AttributeSet& attributes = AttributesOf(*this);
  Follow(attributes.Define(QOTKib::kBuildMethod, Value::Text("Slack")));
  Follow(attributes.Define(QOTKib::kLength, Value::Length(0.0)));
  Follow(attributes.Define(QOTKib::kSlack, Value::Real(0.0)));
  Follow(attributes.Define(QOTKib::kMinBendRadius, Value::Length(0.0)));
  // The outputs are not followed; otherwise writing a result would ask for another build.
  attributes.Define(QOTKib::kOutputLength, Value::Length(0.0));
  attributes.Define(QOTKib::kOutputSlack, Value::Real(0.0));
  attributes.Define(QOTKib::kBendRadiusCheck, Value::Integer(kNoAlgoError));
}

Parameter* FlexCurve::Attribute(const QOTUnicodeString& name) { return AttributesOf(*this).Find(name); }

void FlexCurve::SetTangent(int index, Feature* element, QOTPVQOrientation orientation) {
  // Unlike the readers, this throws std::out_of_range for a bad index, 0 included.
  Passage& passage = passages_.at(index - 1);
  // The element goes into one link and the other is cleared, so a point never has both a direction
  // and a support. A null element clears both and leaves the tangent free.
  const bool isDirection = QOTIPVQDirection_var(element) != nullptr;
  passage.direction.Set(isDirection ? element : nullptr);
  passage.support.Set(isDirection ? nullptr : element);
  passage.orientation = orientation;
}

std::optional<QOTMathPoint> FlexCurve::PositionAt(int index) const {
  return HasIndex(index) ? PositionOf(passages_[index - 1].point.Get()) : std::nullopt;
}

std::optional<QOTMathVector> FlexCurve::TangentAt(int index) const {
  // A support curve gives its tangent at the place located from this point, so a position is
  // needed. A plain direction is refused without one too.
  const std::optional<QOTMathPoint> position = PositionAt(index);
  if (!position) return std::nullopt;
  const Passage& passage = passages_[index - 1];
  // A support that has a curve as its result goes before the direction.
  const Curve* support = ResultOf<Curve>(passage.support.Get());
  const std::optional<QOTMathVector> tangent =
      support ? support->TangentAt(support->Locate(*position)) : DirectionOf(passage.direction.Get());
  // Reversal applies to either source. With no tangent, the empty value is returned as it is.
  return tangent && passage.orientation == kInvertedOrientation ? -*tangent : tangent;
}

HRESULT FlexCurve::GetNbPoints(int& count) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  if (IsDeleted()) return E_FAIL;
  count = Count();
  return S_OK;
}

HRESULT FlexCurve::GetPoint(QOTISpecObject_var& point, int index) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  return HasIndex(index) ? GetInput(passages_[index - 1].point, point) : E_INVALIDARG;
}

HRESULT FlexCurve::GetTangentType(TangentType& type, int index) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  if (!HasIndex(index)) return E_INVALIDARG;
  const Passage& passage = passages_[index - 1];
  // The support is tested first, in the same order as in TangentAt.
  type = passage.support ? kTangentBySupport : passage.direction ? kTangentByDirection : kFreeTangent;
  return S_OK;
}

HRESULT FlexCurve::GetDirection(QOTIPVQDirection_var& direction, int index) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  return HasIndex(index) ? GetInput(passages_[index - 1].direction, direction) : E_INVALIDARG;
}

HRESULT FlexCurve::GetTangencySupport(QOTISpecObject_var& support, int index) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  return HasIndex(index) ? GetInput(passages_[index - 1].support, support) : E_INVALIDARG;
}

HRESULT FlexCurve::GetTangentOrientation(QOTPVQOrientation& orientation, int index) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  if (!HasIndex(index)) return E_INVALIDARG;
  // Given even where the tangent is free; it is then whatever was last set, or kSameOrientation.
  orientation = passages_[index - 1].orientation;
  return S_OK;
}

}  // namespace host
