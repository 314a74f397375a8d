#pragma once

#include <limits>
#include <optional>

#include <geometry/QOTGeoFactory.h>
#include <math/QOTMathTransformation.h>

#include "host/runtime/Class.h"

namespace host {

/// An axis-aligned box, empty until something is added.
struct Box {
  static constexpr double kFar = std::numeric_limits<double>::infinity();

  QOTMathPoint low{kFar, kFar, kFar};
  QOTMathPoint high{-kFar, -kFar, -kFar};

  bool IsEmpty() const { return low.x > high.x; }
  void Add(const QOTMathPoint& point);
  void Add(const Box& box);
};

/// Keeps no geometry, so one is as good as another.
class GeoFactory final : public Class<GeoFactory, Object, QOTGeoFactory> {
 public:
  double GetResolution(int /*unit*/) override { return kModelResolution; }
  QOTTolerance GetToleranceObject() override { return {kModelResolution}; }

 private:
  static constexpr double kModelResolution = 0.001;
};

class Body : public Class<Body, Object, QOTBody> {
 public:
  QOTGeoFactory_var GetFactory() final { return QOTMake<GeoFactory>(); }
  /// The same shape under a rigid transformation.
  virtual Ref<Body> Transformed(const QOTMathTransformation& transformation) const = 0;
};

QOTMathPlane operator*(const QOTMathTransformation& transformation, const QOTMathPlane& plane);

/// A body that is one mathematical value.
template <class Shape>
class ValueBody final : public Class<ValueBody<Shape>, Body> {
 public:
  explicit ValueBody(const Shape& shape) : shape_(shape) {}

  const Shape& Get() const { return shape_; }
  Ref<Body> Transformed(const QOTMathTransformation& transformation) const override {
    return QOTMake<ValueBody>(transformation * shape_);
  }

 private:
  Shape shape_;
};

using PointBody = ValueBody<QOTMathPoint>;
using DirectionBody = ValueBody<QOTMathVector>;
using PlaneBody = ValueBody<QOTMathPlane>;
using FrameBody = ValueBody<QOTMathAxis>;

template <class Shape>
Ref<Body> BodyOf(const Shape& shape) {
  return QOTMake<ValueBody<Shape>>(shape);
}

/// Null, which fails an update, when there is no shape.
template <class Shape>
Ref<Body> BodyOf(const std::optional<Shape>& shape) {
  return shape ? BodyOf(*shape) : nullptr;
}

template <class Shape>
std::optional<Shape> ShapeIn(const Body* body) {
  const auto* value = As<ValueBody<Shape>>(body);
  return value ? std::optional(value->Get()) : std::nullopt;
}

/// A point, or the origin of a frame.
std::optional<QOTMathPoint> PositionIn(const Body* body);

/// What has a body as its result.
inline constexpr IID IID_BodyHolder("host::BodyHolder");
class BodyHolder : public QOTInterface<IID_BodyHolder> {
 public:
  /// The last good result; null when there never was one.
  virtual Body* Result() = 0;
};

}  // namespace host
