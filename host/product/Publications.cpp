/*
 * Publishes a feature as a port of its reference in two steps. MakeDescriptor wraps a feature of a
 * shape, and CreatePublication later unwraps it, checks it against the reference and publishes it
 * under a name.
 */
#include <product/PLMIPublications.h>

#include "host/product/Product.h"
#include "host/runtime/Dictionary.h"

namespace host {
namespace {

class FeatureDescriptor final : public Class<FeatureDescriptor, Object, PLMIOmbVirtualObjectDescriptor> {
 public:
  explicit FeatureDescriptor(Feature& feature) : feature_(&feature) {}

  Feature* Described() const { return feature_; }
  HRESULT SetRepresentationInstance(const QOTIPLMComponent_var&) override { return E_NOTIMPL; }

 private:
  // Holds the feature for as long as the caller keeps the descriptor between the two steps.
  Ref<Feature> feature_;
};

class Publications final : public View<Reference, PLMIPublications> {
 public:
  HRESULT CreatePublication(const QOTIType_var& type, const QOTUnicodeString& name,
                            const PLMIOmbVirtualObjectDescriptor_var& feature, QOTIPLMPort** publication) override {
    const auto* descriptor = As<FeatureDescriptor>(feature);
    // The feature has to lie in this reference's own part; one from a child's part is refused.
    if (!type || !publication || !descriptor || OwnerOf(descriptor->Described()) != &Subject()) return E_INVALIDARG;
    if (type->GetName() != kPortType) return E_NOTIMPL;
    // Without the right to edit, nothing is published and null is handed out.
    return QOTHandOut(Subject().MayEdit() ? &Subject().Publish(name, *descriptor->Described()) : nullptr, publication);
  }
};

const Offer<Publications> kPublications;

}  // namespace
}  // namespace host

PLMIOmbVirtualObjectDescriptor_var PLMIOmbVirtualObjectDescriptor::MakeDescriptor(
    const QOTListValQOTBaseUnknown_var& path, const QOTIPLMComponent_var& representation,
    const QOTILinkableObject_var& feature) {
  const auto* shape = host::As<host::Representation>(representation);
  // Just a feature directly in the shape can be described, so a path with entries gives null.
  host::Feature* described = shape && path.IsEmpty() ? shape->GetContainer().Own(feature) : nullptr;
  return described ? QOTMake<host::FeatureDescriptor>(*described) : nullptr;
}
