#include "host/features/FeatureAttributes.h"

#include <map>

#include <features/QOTISpecAttrAccess.h>

#include "host/runtime/Dictionary.h"
#include "host/runtime/FaultPoint.h"
#include "host/runtime/Lifetime.h"

namespace host {
namespace {

struct ApplicationExtension final : Class<ApplicationExtension, Object> {
  AttributeSet values;
};

struct FeatureAttributes final : Class<FeatureAttributes, Object> {
  AttributeSet own;
  std::map<std::string, Ref<ApplicationExtension>> extensions;
};

struct AttributeKey final : Class<AttributeKey, Object, QOTISpecAttrKey> {
  explicit AttributeKey(QOTUnicodeString attributeName) : name(std::move(attributeName)) {}
  QOTUnicodeString name;
};

class AttributeAccess final : public View<Feature, QOTISpecAttrAccess> {
 public:
  QOTISpecAttrKey_var GetAttrKey(const QOTUnicodeString& name) override {
    if (!MayRead(HOST_CALLER)) return nullptr;
    return Find(name) ? QOTMake<AttributeKey>(name) : nullptr;
  }

  QOTBaseUnknown_var GetParameter(QOTISpecAttrKey* key, const IID& iid) override {
    if (!MayRead(HOST_CALLER)) return nullptr;
    const auto* known = As<AttributeKey>(key);
    Parameter* parameter = known ? Find(known->name) : nullptr;
    return parameter && Answers(*parameter, iid) ? parameter : nullptr;
  }

 private:
  Parameter* Find(const QOTUnicodeString& name) const {
    return Subject().IsDeleted() ? nullptr : AttributesOf(Subject()).Find(name);
  }
};

const Offer<AttributeAccess> kAttributeAccess;

Parameter* ValueIn(QOTBaseUnknown* extension, const QOTUnicodeString& name) {
  const auto* known = As<ApplicationExtension>(extension);
  Parameter* value = known ? known->values.Find(name) : nullptr;
  return value && value->HasValue() ? value : nullptr;
}

}  // namespace

AttributeSet& AttributesOf(Feature& feature) { return AttachmentOf<FeatureAttributes>(feature).own; }

std::vector<std::pair<std::string, const AttributeSet*>> StoredAttributesOf(const QOTBaseUnknown& object) {
  std::vector<std::pair<std::string, const AttributeSet*>> stored;
  const auto* attributes = As<FeatureAttributes>(Lifetime::FindAttachment(object, FeatureAttributes::ClassId()));
  if (!attributes) return stored;
  stored.emplace_back("", &attributes->own);
  for (const auto& [name, extension] : attributes->extensions) stored.emplace_back(name, &extension->values);
  return stored;
}

AttributeSet& ExtensionOf(Feature& feature, const QOTUnicodeString& name) {
  Ref<ApplicationExtension>& extension = AttachmentOf<FeatureAttributes>(feature).extensions[name.Utf8()];
  if (!extension) extension = QOTMake<ApplicationExtension>();
  return extension->values;
}

}  // namespace host

HRESULT QOTOrzSpecServices::GetApplExtension(QOTBaseUnknown* object, const QOTUnicodeString& name,
                                             QOTBaseUnknown_var& extension) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  extension = nullptr;
  if (!object) return E_INVALIDARG;
  const auto& extensions = host::AttachmentOf<host::FeatureAttributes>(*object).extensions;
  if (const auto found = extensions.find(name.Utf8()); found != extensions.end()) extension = found->second;
  return extension ? S_OK : E_FAIL;
}

HRESULT QOTOrzSpecServices::GetExtDoubleValue(QOTBaseUnknown* extension, const QOTUnicodeString& name, double& value) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  host::Parameter* stored = host::ValueIn(extension, name);
  if (stored) value = stored->Number();
  return stored ? S_OK : E_FAIL;
}

HRESULT QOTOrzSpecServices::GetExtStringValue(QOTBaseUnknown* extension, const QOTUnicodeString& name,
                                              QOTUnicodeString& value) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  host::Parameter* stored = host::ValueIn(extension, name);
  if (stored) value = stored->GetValueAsString();
  return stored ? S_OK : E_FAIL;
}
