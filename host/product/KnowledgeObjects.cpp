#include <knowledge/QOTILmvObject.h>

#include "host/product/Product.h"
#include "host/runtime/Dictionary.h"
#include "host/runtime/FaultPoint.h"

namespace host {
namespace {

class KnowledgeObject final : public View<Product, QOTILmvObject> {};

const Offer<KnowledgeObject> kKnowledgeObject;

AttributeSet* AttributesOf(const QOTILmvObject_var& object) {
  Reference* reference = ReferenceOf(object);
  if (!reference) return nullptr;
  auto* instance = As<Instance>(object);
  return instance ? &instance->Attributes() : &reference->Attributes();
}

}  // namespace
}  // namespace host

HRESULT QOTLmvObjectAttrReadServices::GetValueAsString(const QOTILmvObject_var& object, const QOTUnicodeString& name,
                                                       QOTUnicodeString& value) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  const host::AttributeSet* attributes = host::AttributesOf(object);
  host::Parameter* attribute = attributes ? attributes->Find(name) : nullptr;
  value = attribute ? attribute->GetValueAsString() : "";
  return attribute ? S_OK : E_FAIL;
}

HRESULT QOTLmvObjectAttrWriteServices::SetValueWithString(const QOTILmvObject_var& object, const QOTUnicodeString& name,
                                                          const QOTUnicodeString& value) {
  const host::AttributeSet* attributes = host::AttributesOf(object);
  return attributes ? attributes->Write(name, host::Value::Text(value.Utf8())) : E_FAIL;
}

HRESULT QOTLmvObjectTypeAccessProtectedServices::GetFirstTZType(const QOTILmvObject_var& object, QOTIType_var& type) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  const host::Reference* reference = host::ReferenceOf(object);
  type = reference && &reference->Type().Root() != &reference->Type() ? &reference->Type() : nullptr;
  return type ? S_OK : E_FAIL;
}

HRESULT QOTLmvObjectTypeAccessProtectedServices::GetPrimaryType(const QOTILmvObject_var& object, QOTIType_var& type) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  const host::Reference* reference = host::ReferenceOf(object);
  type = reference ? &reference->Type().Root() : nullptr;
  return type ? S_OK : E_FAIL;
}

HRESULT QOTLmvTypeProtectedServices::IsaSortOf(const QOTIType_var& type, const QOTUnicodeString& name, bool& isSort) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  const auto* known = host::As<host::KnowledgeType>(type);
  isSort = known && known->IsSortOf(name.Utf8());
  return known ? S_OK : E_INVALIDARG;
}
