#include "host/routing/Insulation.h"

#include <routing/QOTIOrzInsulation.h>
#include <routing/QOTIRvxInsulatedRoute.h>
#include <routing/QOTIRvxInsulationRoute.h>

#include "host/features/Split.h"
#include "host/product/Import.h"
#include "host/routing/Disciplines.h"
#include "host/routing/GeomRoute.h"
#include "host/runtime/Dictionary.h"
#include "host/runtime/FaultPoint.h"

namespace host {
namespace {

Feature* GuideOf(const QOTBaseUnknown* insulation) {
  const GeomRoute* geometry = IsProductOfType(insulation, kInsulationType) ? GeomRouteOf(insulation) : nullptr;
  return geometry ? geometry->Centre().Guide() : nullptr;
}

/// The one import that ties an insulation to its carrier: that of the curve which guides it.
const Import* TieOf(const QOTBaseUnknown* insulation) {
  const auto* guide = As<Split>(GuideOf(insulation));
  return guide ? As<Import>(guide->CurveInput()) : nullptr;
}

/// Lies in the part of an insulation that was made for a part, and so goes with it.
class PartTie final : public Class<PartTie, Node> {
 public:
  PartTie(Occurrence& insulation, Occurrence& part)
      : insulation_(*this, &insulation, Link::kReference), part_(*this, &part, Link::kReference) {}

  Occurrence* Wrapper() const { return insulation_.Get(); }
  /// Null until the insulation has been shaped, of which its port is the last step.
  Occurrence* Carrier() const {
    return insulation_ && !insulation_->Definition().Ports().empty() ? part_.Get() : nullptr;
  }

 private:
  LinkTo<Occurrence> insulation_;
  LinkTo<Occurrence> part_;
};

/// The tie of an insulation to a part, or those of a part to its insulations.
std::vector<const PartTie*> PartTiesOf(const Occurrence* occurrence) {
  std::vector<const PartTie*> ties;
  if (!occurrence) return ties;
  for (const Link* link : occurrence->IncomingLinks()) {
    if (const auto* tie = As<PartTie>(&link->Owner())) ties.push_back(tie);
  }
  return ties;
}

class Carrier final : public View<Product, QOTIOrzInsulatedPart> {
 public:
  static bool AppliesTo(Product& product) {
    return IsProductOfType(&product, kRouteType) || IsProductOfType(&product, kPartType);
  }

  HRESULT IsInsulated(bool& insulated) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    insulated = !InsulationsOf(this).empty();
    return Subject().IsDeleted() ? E_FAIL : S_OK;
  }

  HRESULT ListInsulations(QOTListPtrQOTBaseUnknown& insulations) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    for (Occurrence* insulation : InsulationsOf(this)) QOTAppendCounted(insulations, insulation);
    return Subject().IsDeleted() ? E_FAIL : S_OK;
  }
};

class Insulation final : public View<Product, QOTIOrzInsulation> {
 public:
  static bool AppliesTo(Product& product) { return IsProductOfType(&product, kInsulationType); }
  HRESULT GetInsulatedObject(QOTBaseUnknown** insulated) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return QOTHandOut(CarrierOf(this), insulated);
  }
};

/// An insulation that is still empty may yet become that of a route.
bool IsNoRouteInsulation(QOTBaseUnknown* object) {
  return As<Product>(object) &&
         (!IsProductOfType(object, kInsulationType) || !PartTiesOf(OccurrenceOf(object)).empty());
}

const Offer<Carrier> kCarrier;
const Offer<Insulation> kInsulation;
const Decline kOnlyRoutes(IsNoRoute, {IID_QOTIRvxInsulatedRoute});
const Decline kOnlyRouteInsulations(IsNoRouteInsulation, {IID_QOTIRvxInsulationRoute});

}  // namespace

void TieToPart(Occurrence& insulation, Occurrence& part) {
  insulation.Definition().GetContainer().Create<PartTie>(insulation, part);
}

Occurrence* CarrierOf(const QOTBaseUnknown* insulation) {
  if (const Import* tie = TieOf(insulation)) return tie->From();
  const std::vector<const PartTie*> ties = PartTiesOf(OccurrenceOf(insulation));
  return ties.empty() ? nullptr : ties.front()->Carrier();
}

std::vector<Occurrence*> InsulationsOf(const QOTBaseUnknown* carrier) {
  std::vector<Occurrence*> insulations;
  const Occurrence* occurrence = OccurrenceOf(carrier);
  if (!occurrence) return insulations;
  for (const Import* import : ImportsFrom(*occurrence)) {
    if (TieOf(import->To()) == import) insulations.push_back(import->To());
  }
  for (const PartTie* tie : PartTiesOf(occurrence)) {
    if (tie->Carrier() == occurrence) insulations.push_back(tie->Wrapper());
  }
  return insulations;
}

std::optional<double> GuideLengthOf(const QOTBaseUnknown* insulation) {
  const Curve* guide = ResultOf<Curve>(GuideOf(insulation));
  return guide ? std::optional(guide->Length()) : std::nullopt;
}

}  // namespace host
