#pragma once

#include <features/QOTIPVQLine.h>

#include "host/features/Feature.h"
#include "host/runtime/FaultPoint.h"

namespace host {

class Direction final : public Class<Direction, Feature, QOTIPVQDirection> {
 public:
  explicit Direction(Feature* element) : element_(*this, element) {}
  Direction(Parameter* x, Parameter* y, Parameter* z) : x_(*this, x), y_(*this, y), z_(*this, z) {}
  const char* IsA() const override { return "Direction"; }

  Ref<Feature> Duplicate(Copier& copy) override;
  HRESULT GetElement(QOTISpecObject_var& element) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return GetInput(element_, element);
  }
  HRESULT SetElement(const QOTISpecObject_var& element) override { return SetInput(element_, element); }
  HRESULT GetComponents(QOTILmvParm_var& x, QOTILmvParm_var& y, QOTILmvParm_var& z) override;
  HRESULT GetDirectionComponents(double& x, double& y, double& z) override;

 private:
  Ref<Body> Build() override;

  LinkTo<Feature> element_{*this};
  LinkTo<Parameter> x_{*this};
  LinkTo<Parameter> y_{*this};
  LinkTo<Parameter> z_{*this};
};

class LineBetweenPoints final : public Class<LineBetweenPoints, Feature, QOTIPVQLinePtPt> {
 public:
  LineBetweenPoints(Feature* from, Feature* to) : from_(*this, from), to_(*this, to) {}
  const char* IsA() const override { return "Line"; }

  Ref<Feature> Duplicate(Copier& copy) override;

 private:
  Ref<Body> Build() override;

  LinkTo<Feature> from_;
  LinkTo<Feature> to_;
};

}  // namespace host
