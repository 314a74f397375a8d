#include <routing/QOTIOrzKinds.h>

#include "host/routing/Disciplines.h"
#include "host/runtime/Dictionary.h"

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
    type = Subject().Definition().Type().GetName();
    return Subject().IsDeleted() ? E_FAIL : S_OK;
  }
};

const Offer<KindMarker<Product, QOTIOrzEquipment, kEquipmentType>> kEquipment;
const Offer<KindMarker<Reference, QOTISptSupportDefinition, kSupportDefinitionType>> kSupportDefinition;
const Offer<KindMarker<Occurrence, QOTISptSupportDefinitionOcc, kSupportDefinitionType>> kSupportOccurrence;
const Offer<TypeAccess> kTypeAccess;

}  // namespace
}  // namespace host
