#include "host/features/ParameterSet.h"

#include "host/features/Container.h"
#include "host/runtime/Dictionary.h"

namespace host {
namespace {

class PartPublisher final : public View<Part, QOTIParmPublisher> {
 public:
  HRESULT Append(QOTBaseUnknown* item) override {
    auto* set = As<ParameterSet>(item);
    return set ? set->MoveUnder(&Subject()) : E_INVALIDARG;
  }
};

const Offer<PartPublisher> kPartPublisher;

}  // namespace

QOTListValQOTILmvParm_var ParameterSet::GetParameters() {
  QOTListValQOTILmvParm_var parameters;
  for (const LinkTo<Parameter>& parameter : parameters_) {
    if (parameter) parameters.Append(parameter.Get());
  }
  return parameters;
}

HRESULT ParameterSet::Append(QOTBaseUnknown* item) {
  auto* parameter = As<Parameter>(item);
  if (!parameter) return E_INVALIDARG;
  if (!MayEdit()) return E_FAIL;
  Add(*parameter);
  return S_OK;
}

}  // namespace host
