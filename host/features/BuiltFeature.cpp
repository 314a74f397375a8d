/*
 * Keeps the body of a feature whose building is done by its QOTIBuild. Result starts the first
 * build, Compute calls the builder, and the builder hands its body back through Publish. The
 * configuration services keep their data apart from this, as an attachment to the feature.
 */
#include "host/features/BuiltFeature.h"

#include "host/runtime/FaultPoint.h"
#include "host/runtime/Lifetime.h"

namespace host {
namespace {

struct StoredConfiguration final : Class<StoredConfiguration, Object> {
  QOTSoftwareConfiguration_var configuration;
};

}  // namespace

const QOTSoftwareConfiguration* StoredConfigurationOf(const QOTBaseUnknown& feature) {
  const auto* stored = As<StoredConfiguration>(Lifetime::FindAttachment(feature, StoredConfiguration::ClassId()));
  return stored ? stored->configuration.Get() : nullptr;
}

Body* BuiltFeature::Result() {
  if (IsDeleted()) return nullptr;
  // Publish sets the flag even for a null body, so a result that was taken away is not rebuilt by
  // merely reading it.
  if (!built_) EnsureResult();
  return body_;
}

HRESULT BuiltFeature::Publish(Body* body) {
  if (!MayEdit()) return E_FAIL;
  body_ = body;
  built_ = true;
  MarkDependentsDirty();
  return S_OK;
}

HRESULT BuiltFeature::Compute() {
  const QOTIBuild_var builder(this);
  if (!builder) return E_NOTIMPL;

  // The builder may publish null or another body before it fails or throws, so the earlier body is
  // held here and put back in both cases.
  const Ref<Body> lastGood = body_;
  try {
    if (SUCCEEDED(builder->Build()) && body_) return S_OK;
  } catch (...) {
    body_ = lastGood;
    throw;
  }
  body_ = lastGood;
  return E_FAIL;
}

}  // namespace host

HRESULT QOTMfAlgoConfigServices::GetConfiguration(const QOTISpecObject_var& feature,
                                                  QOTSoftwareConfiguration_var& configuration, bool& toBeStored) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  if (!feature) return E_INVALIDARG;
  configuration = host::AttachmentOf<host::StoredConfiguration>(*feature).configuration;
  // True means that the configuration given out is a new one, which is not attached until
  // StoreConfiguration is called.
  toBeStored = !configuration;
  if (toBeStored) configuration = CreateCurrentConfiguration();
  return S_OK;
}

HRESULT QOTMfAlgoConfigServices::StoreConfiguration(const QOTISpecObject_var& feature,
                                                    QOTSoftwareConfiguration* configuration) {
  auto* target = host::As<host::Feature>(feature);
  if (!target || !configuration) return E_INVALIDARG;
  if (!target->MayEdit()) return E_FAIL;
  host::AttachmentOf<host::StoredConfiguration>(*target).configuration = configuration;
  return S_OK;
}
