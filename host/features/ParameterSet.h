#pragma once

#include <deque>

#include <knowledge/QOTILmvParameterSet.h>

#include "host/features/Feature.h"

namespace host {

class ParameterSet final : public Class<ParameterSet, Feature, QOTILmvParameterSet, QOTIParmPublisher> {
 public:
  explicit ParameterSet(QOTUnicodeString name) { SetName(std::move(name)); }
  const char* IsA() const override { return "ParameterSet"; }

  void Add(Parameter& parameter) { parameters_.emplace_back(*this, &parameter, Link::kReference); }

  QOTListValQOTILmvParm_var GetParameters() override;
  HRESULT Append(QOTBaseUnknown* item) override;

 private:
  HRESULT Compute() override { return S_OK; }

  std::deque<LinkTo<Parameter>> parameters_;
};

}  // namespace host
