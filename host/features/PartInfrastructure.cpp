#include <features/QOTIMechanicalFeature.h>

#include "host/features/Container.h"
#include "host/knowledge/Preferences.h"
#include "host/runtime/Dictionary.h"
#include "host/runtime/FaultPoint.h"

namespace host {
namespace {

class MechanicalFeature final : public View<Feature, QOTIMechanicalFeature> {
 public:
  HRESULT MoveUnder(const QOTIMechanicalFeature_var& father) override {
    return Subject().MoveUnder(As<Feature>(father));
  }
};

class BasicTool final : public View<GeometricalSet, QOTIBasicTool> {};

class PartManagement final : public View<Part, QOTIPrtManagement> {
 public:
  HRESULT SetCurrentTool(const QOTIBasicTool_var& tool) override { return Subject().SetCurrentFeature(tool); }
};

class PartPreferences final : public QOTImplements<QOTIMmiPartInfrastructurePreferencesAtt> {
 public:
  HRESULT GetFlag(bool& on) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    on = Preference(kName).Number() != 0.0;
    return S_OK;
  }

  HRESULT SetFlag(bool on) override {
    StorePreference(kName, Value::Boolean(on));
    return S_OK;
  }

 private:
  static constexpr char kName[] = "AutomaticPartUpdate";
};

const Offer<MechanicalFeature> kMechanicalFeature;
const Offer<BasicTool> kBasicTool;
const Offer<PartManagement> kPartManagement;
const OfferByName<PartPreferences> kPartPreferences(kPartPreferencesClass);

}  // namespace
}  // namespace host

HRESULT QOTOrzPartServices::InsertGeometricalSet(const QOTIPrtPart_var& part, QOTISpecObject_var& set, bool underPart,
                                                 bool makeCurrent) {
  set = nullptr;
  auto* root = host::As<host::Part>(part);
  if (!root) return E_INVALIDARG;
  if (!underPart) return E_NOTIMPL;
  if (!root->MayEdit()) return E_FAIL;
  set = &root->GetContainer()->CreateUnder<host::GeometricalSet>(*root);
  return makeCurrent ? root->SetCurrentFeature(set) : S_OK;
}
