#pragma once

#include <features/QOTIPVQPoint.h>

#include "host/features/Container.h"
#include "host/runtime/FaultPoint.h"

namespace host {

/// The base of the points of the shape-design modeler.
class ShapePoint : public Class<ShapePoint, Feature, QOTIPVQPoint> {
 public:
  const char* IsA() const override { return "Point"; }
};

class CoordinatePoint final : public Class<CoordinatePoint, ShapePoint, QOTIPVQPointCoord> {
 public:
  CoordinatePoint(Parameter* x, Parameter* y, Parameter* z) : x_(*this, x), y_(*this, y), z_(*this, z) {}
  /// With parameters of its own.
  static CoordinatePoint& At(Container& container, const QOTMathPoint& position);

  HRESULT MoveTo(const QOTMathPoint& position);
  Ref<Feature> Duplicate(Copier& copy) override;
  HRESULT GetCoordinates(QOTILmvParm_var& x, QOTILmvParm_var& y, QOTILmvParm_var& z) override;

 private:
  Ref<Body> Build() override;

  LinkTo<Parameter> x_;
  LinkTo<Parameter> y_;
  LinkTo<Parameter> z_;
};

class PointOnCurve : public Class<PointOnCurve, ShapePoint, QOTIPVQPointOnCurve> {
 public:
  PointOnCurve(Feature* curve, Feature* reference, Parameter* length, QOTPVQOrientation orientation)
      : curve_(*this, curve), reference_(*this, reference), length_(*this, length), orientation_(orientation) {}

  Feature* ReferenceInput() const { return reference_.Get(); }
  Parameter* LengthInput() const { return length_.Get(); }
  QOTPVQOrientation Orientation() const { return orientation_; }
  void CountFrom(Feature* reference) { reference_.Set(reference); }
  Ref<Feature> Duplicate(Copier& copy) override;

  HRESULT GetCurve(QOTISpecObject_var& curve) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return GetInput(curve_, curve);
  }
  HRESULT SetCurve(const QOTISpecObject_var& curve) override { return SetInput(curve_, curve); }
  HRESULT GetReferencePoint(QOTISpecObject_var& point) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return GetInput(reference_, point);
  }
  HRESULT SetReferencePoint(const QOTISpecObject_var& point) override { return SetInput(reference_, point); }
  HRESULT GetLength(QOTILmvParm_var& length) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return GetInput(length_, length);
  }
  HRESULT SetLength(const QOTILmvParm_var& length) override { return SetInput(length_, length); }
  HRESULT GetOrientation(QOTPVQOrientation& orientation) override;
  HRESULT SetOrientation(QOTPVQOrientation orientation) override { return SetValue(orientation_, orientation); }

 private:
  Ref<Body> Build() override;

  LinkTo<Feature> curve_;
  LinkTo<Feature> reference_;
  LinkTo<Parameter> length_;
  QOTPVQOrientation orientation_;
};

}  // namespace host
