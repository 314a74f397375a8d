/*
 * Answers the platform's requests about the life cycle and load state of products by passing them
 * to the host's reference or to the part services. It keeps no state of its own.
 */
#include <routing/QOTOrzServices.h>

#include "host/product/Product.h"
#include "host/runtime/FaultPoint.h"

namespace host {
namespace {

class LifeCycleServices final : public QOTImplements<QOTIOrzLifeCycleServices> {
 public:
  HRESULT DeleteObject(QOTBaseUnknown* feature) override { return QOTOrzPartServices::RemovePartFeature(feature); }
};

}  // namespace
}  // namespace host

HRESULT QOTOrzPLMObjServices::ChangeToDesign(QOTBaseUnknown* product) {
  host::Reference* reference = host::ReferenceOf(product);
  if (!reference) return E_FAIL;
  reference->ChangeToDesign();
  return S_OK;
}

HRESULT QOTOrzPLMObjServices::GetLoadMode(QOTBaseUnknown* product, PLMRepLoadMode& mode) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  const host::Reference* reference = host::ReferenceOf(product);
  if (!reference) return E_FAIL;
  mode = reference->IsInDesignMode() ? kDesignMode : kVisualizationMode;
  // Comes last because it overrides the line before: a reference that is not loaded reports
  // structure mode, whether or not it is in design mode.
  if (!reference->IsLoaded()) mode = kStructureMode;
  return S_OK;
}

HRESULT QOTOrzServicesFactory::CreateQOTIOrzLifeCycleServices(QOTIOrzLifeCycleServices** services) {
  return QOTHandOut(QOTMake<host::LifeCycleServices>(), services);
}
