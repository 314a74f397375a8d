#include <routing/QOTIOrzKinds.h>
#include <routing/QOTOrzPLMServices.h>
#include <routing/QOTRvxAttributeServices.h>

#include "host/routing/Disciplines.h"
#include "host/runtime/Dictionary.h"
#include "host/runtime/FaultPoint.h"

namespace host {
namespace {

template <class ProductClass, class Marker, const char* Type>
class KindMarker final : public View<ProductClass, Marker> {
 public:
  static bool AppliesTo(ProductClass& product) { return IsProductOfType(&product, Type); }
};

class TypeAccess final : public View<Product, QOTIOrzPLMAttrAccess> {
 public:
  HRESULT GetPLMType(QOTUnicodeString& type) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    type = Subject().Definition().Type().GetName();
    return Subject().IsDeleted() ? E_FAIL : S_OK;
  }
};

class BaseType final : public View<QOTBaseUnknown, QOTIOrzBaseType> {
 public:
  static bool AppliesTo(QOTBaseUnknown& object) { return DisciplineWithType(object.IsA()) != nullptr; }

  HRESULT GetRouteFlag(bool& isRoute) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    const QOTUnicodeString type = Subject().IsA();
    const Discipline& discipline = *DisciplineWithType(type);
    isRoute = type == discipline.routeType || type == discipline.flexibleRouteType;
    return S_OK;
  }
};

class InstanceAttributes final : public View<Instance, QOTIOrzExtAttribute> {
 public:
  HRESULT GetValueAsText(const QOTUnicodeString& name, QOTUnicodeString& value) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return QOTLmvObjectAttrReadServices::GetValueAsString(this, name, value);
  }
};

const Offer<BaseType> kBaseType;
const Offer<InstanceAttributes> kInstanceAttributes;
const Offer<KindMarker<Product, QOTIOrzEquipment, kEquipmentType>> kEquipment;
const Offer<KindMarker<Reference, QOTISptSupportDefinition, kSupportDefinitionType>> kSupportDefinition;
const Offer<KindMarker<Occurrence, QOTISptSupportDefinitionOcc, kSupportDefinitionType>> kSupportOccurrence;
const Offer<TypeAccess> kTypeAccess;

}  // namespace
}  // namespace host

HRESULT QOTOrzExtServices::GetAppInstInterfaces(QOTBaseUnknown* product, const IID& iid, void** out) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  const auto* occurrence = host::As<host::Occurrence>(product);
  return host::HandOut(occurrence ? occurrence->GetInstance() : host::As<host::Instance>(product), iid, out);
}

HRESULT QOTOrzPLMServices::GetDiscipline(QOTBaseUnknown* product, QOTUnicodeString& discipline) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  discipline = "";
  const host::Reference* reference = host::ReferenceOf(product);
  if (!reference) return E_FAIL;
  if (const host::Discipline* own = host::FindDiscipline(reference->Discipline())) {
    for (const char* type : own->BaseTypes()) {
      if (discipline.IsEmpty() && reference->Type().IsSortOf(type)) discipline = type;
    }
  }
  return S_OK;
}

HRESULT QOTOrzPLMServices::DoesObjectSupportType(QOTBaseUnknown* product, const QOTUnicodeString& type,
                                                 bool& supports) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  supports = host::IsProductOfType(product, type.ConvertToChar());
  return host::ReferenceOf(product) ? S_OK : E_FAIL;
}

HRESULT QOTRvxAttributeServices::GetObjectAttribute(const QOTUnicodeString& discipline, QOTBaseUnknown* object,
                                                    const QOTUnicodeString& name, QOTUnicodeString& text,
                                                    QOTILmvParm_var& value) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  const QOTIOrzObject_var domainObject(object);
  QOTIOrzAttribute_var attributes;
  if (!domainObject ||
      FAILED(domainObject->QueryDisciplineInterface(discipline, IID_QOTIOrzAttribute, attributes.PutVoid())) ||
      FAILED(attributes->GetAttribute(name, value.Put()))) {
    return E_FAIL;
  }
  text = value->GetValueAsString();
  return S_OK;
}
