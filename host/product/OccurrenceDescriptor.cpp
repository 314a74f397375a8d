#include "host/product/OccurrenceDescriptor.h"

#include <product/PLMIOmbVirtualObjectDescriptor.h>

#include "host/runtime/FaultPoint.h"

namespace host {
namespace {

class OccurrenceDescriptor final : public Class<OccurrenceDescriptor, Object, PLMIOmbVirtualObjectDescriptor> {
 public:
  explicit OccurrenceDescriptor(Occurrence& occurrence) : occurrence_(&occurrence) {}

  Occurrence* Described() const { return leadsIntoShape_ ? OccurrenceOf(occurrence_) : nullptr; }

  HRESULT SetRepresentationInstance(const QOTIPLMComponent_var& representation) override {
    if (As<Representation>(representation) != &occurrence_->Definition().Shape()) return E_INVALIDARG;
    leadsIntoShape_ = true;
    return S_OK;
  }

 private:
  Ref<Occurrence> occurrence_;
  bool leadsIntoShape_ = false;
};

}  // namespace

Occurrence* DescribedOccurrence(const QOTBaseUnknown* descriptor) {
  const auto* found = As<OccurrenceDescriptor>(descriptor);
  return found ? found->Described() : nullptr;
}

}  // namespace host

HRESULT QOTPLMOccurrenceWrapper::GetVODescriptor(PLMIOmbVirtualObjectDescriptor_var& descriptor) const {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  host::Occurrence* occurrence = host::OccurrenceOf(occurrence_);
  descriptor = occurrence ? QOTMake<host::OccurrenceDescriptor>(*occurrence) : nullptr;
  return descriptor ? S_OK : E_FAIL;
}
