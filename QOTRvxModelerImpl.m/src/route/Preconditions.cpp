// Whether an interactive command applies to the selected object: 1 or 0. Nothing here changes the model.
#include <routing/QOTIOrzInsulation.h>
#include <routing/QOTIOrzKinds.h>
#include <routing/QOTOrzPLMServices.h>

#include "frame/Module.h"
#include "support/Domain.h"
#include "support/Insulations.h"
#include "support/Products.h"
#include "support/Switches.h"

namespace rvx {
namespace {

// Goes from the reference to its discipline, and from there to the base type that holds the flag.
// A break anywhere on the way, an empty discipline included, counts as no route.
bool HasRouteFlag(QOTBaseUnknown* reference) {
  QOTUnicodeString discipline;
  if (!reference || FAILED(QOTOrzPLMServices::GetDiscipline(reference, discipline)) || discipline.IsEmpty())
    return false;
  const QOTIOrzBaseType_var baseType = AskDiscipline<QOTIOrzBaseType>(discipline);
  bool isRoute = false;
  return baseType && SUCCEEDED(baseType->GetRouteFlag(isRoute)) && isRoute;
}

using InstanceInterfaceLookup = HRESULT (*)(QOTBaseUnknown* product, const IID& iid, void** out);

/// An instance that reuses its reference shares it with others, so commands must leave it alone.
bool ReusesItsReference(QOTBaseUnknown* occurrence, InstanceInterfaceLookup lookup) {
  QOTIOrzExtAttribute_var attributes;
  lookup(occurrence, IID_QOTIOrzExtAttribute, attributes.PutVoid());
  QOTUnicodeString mode;
  // Without attributes the mode stays empty, and the instance counts as not reusing its reference.
  if (attributes) attributes->GetValueAsText("V_ReferenceMode", mode);
  return mode == "Reuse";
}

}  // namespace

extern "C" QOT_EXPORT int QOTRvxPreCondIsARoute(QOTBaseUnknown* object) {
  // An occurrence is judged by its reference and is refused when it reuses that reference. A
  // reference selected directly has no instance to ask, so the flag alone decides. An object that
  // is neither ends as a null reference, for which HasRouteFlag says no.
  if (QOTIPLMNavOccurrence_var(object))
    return HasRouteFlag(ReferenceOf(object)) && !ReusesItsReference(object, &QOTOrzExtServices::GetAppInstInterfaces);
  return HasRouteFlag(QOTIPLMNavReference_var(object));
}

extern "C" QOT_EXPORT int QOTRvxPreCondIsAInsulationRoute(QOTBaseUnknown* object) {
  const QOTIOrzInsulation_var insulation = QOTIPrdObject_var(object);
  if (!insulation) return 0;
  const QOTBaseUnknown_var insulated = CarrierOf(insulation);
  // The switch is tested first, so while it is off the mode is not looked up and an insulation
  // that reuses its reference is accepted.
  const bool reused =
      HasStatusOn("LA_HDV_PlaceRigidRoute") && ReusesItsReference(object, &QOTRvxProductServices::GetAppInstInterfaces);
  // The flag is that of the insulated product's reference, not of the insulation's own.
  return HasRouteFlag(ReferenceProductOf(insulated)) && !reused;
}

extern "C" QOT_EXPORT int QOTRvxPreCondIsMultiBranchable(QOTBaseUnknown* object) {
  bool supported = false;
  // A failed call gives 0, whatever it may have written to `supported`.
  return object && SUCCEEDED(QOTOrzPLMServices::DoesObjectSupportType(object, "ElectricalBranchGeometry", supported)) &&
         supported;
}

}  // namespace rvx
