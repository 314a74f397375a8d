#pragma once

#include <features/QOTIPVQPointKinds.h>

#include "host/features/Points.h"
#include "host/runtime/FaultPoint.h"

namespace host {

class PointOnPlane final : public Class<PointOnPlane, ShapePoint, QOTIPVQPointOnPlane> {
 public:
  PointOnPlane(Feature* plane, Feature* reference, Feature* target, Feature* direction, double along, double across)
      : plane_(*this, plane),
        reference_(*this, reference),
        target_(*this, target),
        direction_(*this, direction),
        along_(along),
        across_(across) {}

  Ref<Feature> Duplicate(Copier& copy) override;
  HRESULT GetInput1(QOTISpecObject_var& plane) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return GetInput(plane_, plane);
  }
  HRESULT SetInput1(const QOTISpecObject_var& plane) override { return SetInput(plane_, plane); }
  HRESULT GetInput2(QOTISpecObject_var& point) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return GetInput(reference_, point);
  }
  HRESULT SetInput2(const QOTISpecObject_var& point) override { return SetInput(reference_, point); }
  HRESULT GetInput3(QOTISpecObject_var& plane) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return GetInput(target_, plane);
  }
  HRESULT SetInput3(const QOTISpecObject_var& plane) override { return SetInput(target_, plane); }
  HRESULT GetDirection(QOTIPVQDirection_var& direction) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return GetInput(direction_, direction);
  }

 private:
  Ref<Body> Build() override;

  LinkTo<Feature> plane_;
  LinkTo<Feature> reference_;
  LinkTo<Feature> target_;
  LinkTo<Feature> direction_;
  double along_;
  double across_;
};

class PointOnSurface final : public Class<PointOnSurface, ShapePoint, QOTIPVQPointOnSurface> {
 public:
  PointOnSurface(Feature* surface, Feature* reference, const QOTMathVector& offset)
      : surface_(*this, surface), reference_(*this, reference), offset_(offset) {}

  Ref<Feature> Duplicate(Copier& copy) override;
  HRESULT GetInput1(QOTISpecObject_var& surface) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return GetInput(surface_, surface);
  }
  HRESULT SetInput1(const QOTISpecObject_var& surface) override { return SetInput(surface_, surface); }
  HRESULT GetInput2(QOTISpecObject_var& point) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return GetInput(reference_, point);
  }
  HRESULT SetInput2(const QOTISpecObject_var& point) override { return SetInput(reference_, point); }

 private:
  Ref<Body> Build() override;

  LinkTo<Feature> surface_;
  LinkTo<Feature> reference_;
  QOTMathVector offset_;
};

class CentrePoint final : public Class<CentrePoint, ShapePoint, QOTIPVQPointCenter> {
 public:
  explicit CentrePoint(Feature* curve) : curve_(*this, curve) {}

  Ref<Feature> Duplicate(Copier& copy) override;
  HRESULT GetInput1(QOTISpecObject_var& curve) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return GetInput(curve_, curve);
  }
  HRESULT SetInput1(const QOTISpecObject_var& curve) override { return SetInput(curve_, curve); }

 private:
  Ref<Body> Build() override;

  LinkTo<Feature> curve_;
};

class TangentPoint final : public Class<TangentPoint, ShapePoint, QOTIPVQPointTangent> {
 public:
  TangentPoint(Feature* curve, Feature* direction) : curve_(*this, curve), direction_(*this, direction) {}

  Ref<Feature> Duplicate(Copier& copy) override;
  HRESULT GetInput1(QOTISpecObject_var& curve) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return GetInput(curve_, curve);
  }
  HRESULT SetInput1(const QOTISpecObject_var& curve) override { return SetInput(curve_, curve); }
  HRESULT GetDirection(QOTIPVQDirection_var& direction) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return GetInput(direction_, direction);
  }

 private:
  Ref<Body> Build() override;

  LinkTo<Feature> curve_;
  LinkTo<Feature> direction_;
};

}  // namespace host
