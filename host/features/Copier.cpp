/*
 * Copies features and parameters by following their inputs, with one map from original to copy, so
 * that an input shared by two features is still shared between their copies.
 */
#include "host/features/Copier.h"

#include "host/knowledge/Formula.h"

namespace host {

Feature* Copier::operator()(Feature* feature) {
  if (!feature) return nullptr;
  // Entered before its inputs are copied, so that a cycle ends at an unset input.
  const auto [entry, isNew] = copies_.try_emplace(feature, nullptr);
  if (!isNew) return static_cast<Feature*>(entry->second);

  const Ref<Feature> copy = feature->Duplicate(*this);
  if (!copy) return nullptr;
  copy->SetName(feature->Name());
  copy->Show(feature->IsShown());
  // Looked up afresh because Duplicate may have added entries, and a rehash of the map invalidates
  // `entry`.
  copies_[feature] = copy;
  return copy;
}

Parameter* Copier::operator()(Parameter* parameter) {
  if (!parameter) return nullptr;
  if (const auto found = copies_.find(parameter); found != copies_.end()) return static_cast<Parameter*>(found->second);

  auto& copy = target_.Create<Parameter>(parameter->Name(), parameter->Content());
  // Entered before the formula's inputs are followed, so that a way back to this parameter finds
  // the copy.
  copies_[parameter] = &copy;
  if (const auto* formula = As<Formula>(parameter->Driver())) {
    std::vector<Parameter*> inputs = formula->Inputs();
    for (Parameter*& input : inputs) input = (*this)(input);
    copy.DriveBy(QOTMake<Formula>("Formula", formula->Body(), inputs));
  }
  return &copy;
}

}  // namespace host
