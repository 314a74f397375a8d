#pragma once

#include <features/QOTIPVQSplit.h>

#include "host/features/Feature.h"
#include "host/runtime/FaultPoint.h"

namespace host {

class Split final : public Class<Split, Feature, QOTIPVQSplit> {
 public:
  const char* IsA() const override { return "Split"; }

  Feature* CurveInput() const { return curve_.Get(); }

  HRESULT GetElement(QOTISpecObject_var& curve) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return GetInput(curve_, curve);
  }
  HRESULT SetElement(const QOTISpecObject_var& curve) override { return SetInput(curve_, curve); }
  HRESULT GetLimit(QOTISpecObject_var& point, Limit limit) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return GetInput(LinkOf(limit), point);
  }
  HRESULT SetLimit(const QOTISpecObject_var& point, Limit limit) override { return SetInput(LinkOf(limit), point); }

 private:
  LinkTo<Feature>& LinkOf(Limit limit) { return limit == kFirstLimit ? first_ : second_; }
  Ref<Body> Build() override;

  LinkTo<Feature> curve_{*this};
  LinkTo<Feature> first_{*this};
  LinkTo<Feature> second_{*this};
};

}  // namespace host
