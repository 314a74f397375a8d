/*
 * Edits a product through its reference, so a change holds for all occurrences of that reference.
 */
#include "host/authoring/Parts.h"

#include "host/authoring/Products.h"
#include "host/authoring/Require.h"
#include "host/features/ParameterSet.h"

namespace host {

void ApplyMaterial(QOTBaseUnknown* product, Material& material) {
  ApplyCoreMaterial(RequireReference(product), material);
}

QOTILmvParm_var AddParameter(QOTBaseUnknown* product, const char* setName, const char* name, const Value& value) {
  Container& container = RequireReference(product).GetContainer();
  auto& parameter = container.Create<Parameter>(name, value);
  // Each call makes another set, even if the name is in use.
  container.CreateUnder<ParameterSet>(container.RootPart(), setName).Add(parameter);
  return &parameter;
}

QOTListValQOTILmvParm_var ParametersOf(QOTBaseUnknown* product, const char* setName) {
  // Later matches replace earlier ones, so the last child of that name wins; this relies on
  // children being in the order of creation. With no match the pointer stays null and raises the
  // error.
  ParameterSet* newest = nullptr;
  for (Feature* child : RequireReference(product).GetContainer().RootPart().Children()) {
    if (As<ParameterSet>(child) && child->Name() == setName) newest = As<ParameterSet>(child);
  }
  return Require(newest, "find the parameter set").GetParameters();
}

void Freeze(QOTBaseUnknown* product) { RequireReference(product).Freeze(); }
void Unload(QOTBaseUnknown* product) { RequireReference(product).Unload(); }

}  // namespace host
