#pragma once

#include <array>

#include <features/QOTIMf3DAxisSystem.h>

#include "host/features/Feature.h"

namespace host {

/// The late type of every feature whose result is a frame. Each of them answers QOTIMf3DAxisSystem.
inline constexpr char kAxisSystemType[] = "AxisSystem";

/// An axis system that the user can bind. What is not bound stays as near to the frame it was made with as it can.
class AxisSystem final : public Class<AxisSystem, Feature> {
 public:
  using Axis = QOTIMf3DAxisSystem::Axis;
  using AxisType = QOTIMf3DAxisSystem::AxisType;

  explicit AxisSystem(const QOTMathAxis& frame) : frame_(frame) {}
  AxisSystem(const QOTMathAxis& frame, Feature& origin, Feature& firstAxis) : frame_(frame), origin_(*this, &origin) {
    axes_.front().element.Set(&firstAxis);
  }
  const char* IsA() const override { return kAxisSystemType; }

  Feature* OriginElement() const { return origin_.Get(); }
  Feature* AxisElement(Axis axis) const { return axes_.at(axis - 1).element.Get(); }
  AxisType TypeOf(Axis axis) const { return axes_.at(axis - 1).type; }
  HRESULT SetFrame(const QOTMathAxis& frame) { return SetValue(frame_, frame); }
  /// An axis cannot aim at the point that the origin follows, so neither binding takes a point that the other holds.
  HRESULT BindOrigin(QOTBaseUnknown* point);
  HRESULT BindAxis(Axis axis, QOTBaseUnknown* element);
  HRESULT SetType(Axis axis, AxisType type) { return SetValue(axes_.at(axis - 1).type, type); }
  /// The last built frame, with the types that were set since on the axes that follow no element. Such a type only
  /// turns its axis round, which needs no update to be seen.
  QOTMathAxis AsTypedNow(QOTMathAxis built) const;

 private:
  struct Binding {
    explicit Binding(Node& owner) : element(owner) {}
    std::optional<QOTMathVector> DirectionFrom(const QOTMathPoint& origin) const;

    LinkTo<Feature> element;
    AxisType type = QOTIMf3DAxisSystem::kSameDirection;
  };

  Ref<Body> Build() override;

  QOTMathAxis frame_;
  std::array<AxisType, 3> builtTypes_{};
  LinkTo<Feature> origin_{*this};
  std::array<Binding, 3> axes_{Binding(*this), Binding(*this), Binding(*this)};
};

/// The origin of an axis system as a point feature, and an axis as a line feature. Each is made once, under the axis
/// system, and goes with it.
Feature& VertexOf(Feature& axisSystem);
Feature& EdgeOf(Feature& axisSystem, QOTIMf3DAxisSystem::Axis axis);

}  // namespace host
