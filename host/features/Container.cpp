/*
 * Makes the contents of a part and finds them again. The container keeps each node in its store
 * and has one root part, under which sets are filed; the factory views check their arguments and
 * the right to edit before they change anything. The part services go from a feature to its
 * container and from there to the root part.
 */
#include "host/features/Container.h"

#include <algorithm>

#include <features/QOTIMechanicalFeature.h>

#include "host/features/ParameterSet.h"
#include "host/geometry/Solid.h"
#include "host/knowledge/Formula.h"
#include "host/math/Math.h"
#include "host/runtime/Dictionary.h"
#include "host/runtime/FaultPoint.h"

namespace host {
namespace {

class RelationFactory final : public View<Container, QOTILmvRelationFactory> {
 public:
  QOTILmvRelation_var CreateFormula(const QOTUnicodeString& name, const QOTUnicodeString& /*comment*/,
                                    const QOTUnicodeString& /*family*/, const QOTILmvParm_var& output,
                                    const QOTListValQOTILmvParm_var& inputs, const QOTUnicodeString& body,
                                    QOTBaseUnknown* /*publisher*/, QOTLmv::Boolean useRealNames) override {
    auto* driven = As<Parameter>(output);
    // A parameter has one driver at a time, so an output that is already driven is refused and its
    // formula stays in force.
    if (!driven || driven->Driver() || useRealNames) return nullptr;

    std::vector<Parameter*> parameters;
    for (const QOTILmvParm_var& input : inputs) parameters.push_back(As<Parameter>(input));
    const auto formula = QOTMake<Formula>(name, body.Utf8(), parameters);
    // The formula is tried out before it drives anything, so a body that cannot be evaluated
    // leaves the output as it was.
    if (!formula->Evaluate() || !Subject().MayEdit()) return nullptr;
    driven->DriveBy(formula);
    return formula;
  }

  QOTILmvParameterSet_var CreateParameterSet(const QOTUnicodeString& name) override {
    return Subject().TryCreate<ParameterSet>(name);
  }
};

class RootFactory final : public View<Container, QOTIMechanicalRootFactory> {
 public:
  HRESULT CreateGeometricalSet(const QOTUnicodeString& name, const QOTISpecObject_var& father,
                               QOTISpecObject_var& set) override {
    // Own gives null for a father in another container, which keeps a set and its father in the
    // same store.
    Feature* holder = Subject().Own(father);
    set = holder && holder->MayEdit() ? &Subject().CreateUnder<GeometricalSet>(*holder, name) : nullptr;
    return set ? S_OK : E_FAIL;
  }
};

const Offer<RelationFactory> kRelationFactory;
const Offer<RootFactory> kRootFactory;

// Goes down through nested sets in the order of their children. The sets themselves are not
// listed, nor are solids or features without a result. Asking for a result may start a build.
void CollectConstruction(const Feature& set, QOTListValQOTISpecObject_var& features) {
  for (Feature* child : set.Children()) {
    if (As<GeometricalSet>(child)) {
      CollectConstruction(*child, features);
    } else if (const Body* result = child->Result(); result && !As<Solid>(result)) {
      features.Append(child);
    }
  }
}

}  // namespace

QOTListValQOTISpecObject_var Part::ListGeometryFeatures() {
  QOTListValQOTISpecObject_var features;
  CollectConstruction(*this, features);
  return features;
}

GeometricalSet& Part::SystemSet(const char* name) {
  // Deleted sets are dropped before the search, since the Ref would keep them findable by name; a
  // new set is then made in place of a deleted one.
  std::erase_if(systemSets_, [](const Ref<GeometricalSet>& set) { return set->IsDeleted(); });
  const auto found = std::ranges::find(systemSets_, QOTUnicodeString(name), &Feature::Name);
  if (found != systemSets_.end()) return **found;
  return *systemSets_.emplace_back(&GetContainer()->CreateUnder<GeometricalSet>(*this, name));
}

// The part is made through Create, which puts it in store_, so store_ must stay declared before
// part_.
Container::Container(QOTBaseUnknown* holder) : holder_(holder), part_(&Create<Part>()) {}

// Also run by the destructor, so it has to bear being called a second time.
void Container::Close() {
  holder_ = nullptr;
  store_.Close();
}

Parameter& Container::CreateLengthInMillimetres(const QOTUnicodeString& name, double millimetres) {
  // Lengths are held in metres: 25 millimetres are stored as 0.025.
  return Create<Parameter>(name, Value::Length(millimetres / kMillimetresPerMetre));
}

Feature* Container::Own(const QOTBaseUnknown* component) const {
  auto* feature = As<Feature>(component);
  return feature && feature->GetContainer() == this ? feature : nullptr;
}

Ref<Parameter> Container::CreateParameter(const QOTUnicodeString& name, const Value& value) {
  return TryCreate<Parameter>(name, value);
}

}  // namespace host

HRESULT QOTOrzPartServices::GetPartFromPartElement(QOTBaseUnknown* feature, QOTIPrtPart_var& part) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  const auto* element = host::As<host::Feature>(feature);
  part = element && element->GetContainer() ? &element->GetContainer()->RootPart() : nullptr;
  return part ? S_OK : E_FAIL;
}

HRESULT QOTOrzPartServices::RemovePartFeature(QOTBaseUnknown* feature) {
  auto* element = host::As<host::Feature>(feature);
  // The root part is refused here because the container relies on it for as long as it lives, for
  // example in MayEdit.
  if (!element || host::As<host::Part>(element)) return E_INVALIDARG;
  if (!element->MayEdit()) return E_FAIL;
  element->Delete();
  return S_OK;
}
