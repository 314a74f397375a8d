#include <product/QOTIPLMLinkable.h>

#include "host/product/Product.h"
#include "host/runtime/Dictionary.h"
#include "host/runtime/FaultPoint.h"

namespace host {
namespace {

class LinkableServices final : public QOTImplements<QOTIPLMLinkable> {
 public:
  HRESULT GetPLMComponent(QOTILinkableObject* feature, QOTIPLMComponent** component) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    const Reference* owner = OwnerOf(As<Feature>(feature));
    return QOTHandOut(owner ? &owner->Shape() : nullptr, component);
  }
};

class RepresentationNavigation final : public View<Representation, QOTIPLMNavRepReference> {
 public:
  HRESULT ListRepInstances(QOTListPtrQOTBaseUnknown& instances) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    if (!Subject().Owner()) return E_FAIL;
    QOTAppendCounted(instances, &Subject());
    return S_OK;
  }
};

const OfferByName<LinkableServices> kLinkableServices(kLinkableServicesClass);
const Offer<RepresentationNavigation> kRepresentationNavigation;

}  // namespace
}  // namespace host
