#include "route/QOTERvxPartOcc.h"

#include <knowledge/QOTILmvObject.h>
#include <routing/QOTIFluMovable.h>
#include <routing/QOTIRvxRoute.h>
#include <routing/QOTOrzPLMServices.h>
#include <routing/QOTRvxGeometryServices.h>

#include "support/Domain.h"
#include "support/Ports.h"
#include "support/Products.h"

namespace rvx {
namespace {

constexpr char kModeAttribute[] = "V_ReferenceMode";
constexpr char kNewFrom[] = "NewFrom";

/// Empty when it cannot be read.
QOTUnicodeString ReadText(const QOTILmvObject_var& object, const char* attribute) {
  QOTUnicodeString text;
  return object && SUCCEEDED(QOTLmvObjectAttrReadServices::GetValueAsString(object, attribute, text)) ? text : "";
}

HRESULT WriteText(const QOTILmvObject_var& object, const char* attribute, const QOTUnicodeString& text) {
  return QOTLmvObjectAttrWriteServices::SetValueWithString(object, attribute, text);
}

std::array<QOTMathPoint, 8> CornersOf(const QOTMathPoint& low, const QOTMathPoint& high) {
  return {{{low.x, low.y, low.z},
           {high.x, low.y, low.z},
           {high.x, high.y, low.z},
           {low.x, high.y, low.z},
           {low.x, low.y, high.z},
           {high.x, low.y, high.z},
           {high.x, high.y, high.z},
           {low.x, high.y, high.z}}};
}

}  // namespace

QOTIRvxPart_var QOTERvxPartOcc::GetReferencePart() { return ReferenceProductOf(ReferenceOf(this)); }

template <class Operation, class... Arguments>
HRESULT QOTERvxPartOcc::Forward(Operation operation, Arguments&&... arguments) {
  const QOTIRvxPart_var reference = GetReferencePart();
  return reference ? (*reference.*operation)(std::forward<Arguments>(arguments)...) : E_FAIL;
}

HRESULT QOTERvxPartOcc::GetMaterialName(QOTUnicodeString& name) { return Forward(&QOTIRvxPart::GetMaterialName, name); }

HRESULT QOTERvxPartOcc::SetMaterial(const QOTUnicodeString& name, QOTOmbLifeCycleRootsBag* bag) {
  return bag ? Forward(&QOTIRvxPart::SetMaterial, name, bag) : E_INVALIDARG;
}

/// Only the reference knows how much of it is loaded.
HRESULT QOTERvxPartOcc::ApplyMaterial(QOTBaseUnknown* target, bool /*loaded*/) {
  return Forward(&QOTIRvxPart::ApplyMaterial, target, /*loaded=*/false);
}

HRESULT QOTERvxPartOcc::RemoveMaterial() { return Forward(&QOTIRvxPart::RemoveMaterial); }

HRESULT QOTERvxPartOcc::GetCutElbowAngle(bool& found, double& angle) {
  return Forward(&QOTIRvxPart::GetCutElbowAngle, found, angle);
}

HRESULT QOTERvxPartOcc::SetCutElbowAngle(const double& angle) { return Forward(&QOTIRvxPart::SetCutElbowAngle, angle); }

HRESULT QOTERvxPartOcc::UpdatePart(bool silent) { return Forward(&QOTIRvxPart::UpdatePart, silent); }

HRESULT QOTERvxPartOcc::CheckInstantiationRule(bool& mayMakeReference, QOTUnicodeString& rule) {
  return Forward(&QOTIRvxPart::CheckInstantiationRule, mayMakeReference, rule);
}

HRESULT QOTERvxPartOcc::CheckBendAngle(QOTBaseUnknown* angle, bool& needsCut) {
  return Forward(&QOTIRvxPart::CheckBendAngle, angle, needsCut);
}

HRESULT QOTERvxPartOcc::IsSimpleBeadFastener(bool& isFastener) {
  return Forward(&QOTIRvxPart::IsSimpleBeadFastener, isFastener);
}

HRESULT QOTERvxPartOcc::FindPartParameter(const QOTUnicodeString& setName, const QOTUnicodeString& name,
                                          QOTILmvParm** parameter) {
  return Forward(&QOTIRvxPart::FindPartParameter, setName, name, parameter);
}

HRESULT QOTERvxPartOcc::GetPartAxis(std::array<QOTMathPoint, 4>& base, QOTMathPoint& top) {
  std::array<QOTMathPoint, 8> corners;
  QOTMathPoint baseCentre;
  QOTMathPoint low;
  QOTMathPoint high;
  if (FAILED(GetPartPosition(corners, baseCentre, low, high, /*local=*/false))) return E_FAIL;
  base = {corners[0], corners[1], corners[2], corners[3]};
  top = corners[4];
  return S_OK;
}

HRESULT QOTERvxPartOcc::GetPartPosition(std::array<QOTMathPoint, 8>& corners, QOTMathPoint& baseCentre,
                                        QOTMathPoint& low, QOTMathPoint& high, bool local) {
  const QOTI3DGeoVisu_var drawn(this);
  const QOTIMovable_var movable(local ? nullptr : this);
  if (!drawn || FAILED(QOTRvxGeometryServices::GetBaseCenter(drawn, movable, baseCentre, low, high))) {
    return PartDefaultImpl::GetPartPosition(corners, baseCentre, low, high, local);
  }

  // A part whose placement cannot be read stands where its own frame is: the reading leaves the identity.
  QOTMathTransformation placement;
  if (const QOTIFluMovable_var placed{movable}) placed->GetAbsPosition(placement, kWithRootPlacement);
  corners = CornersOf(low, high);
  for (QOTMathPoint& corner : corners) corner = placement * corner;
  return S_OK;
}

HRESULT QOTERvxPartOcc::GetReferenceMode(int& mode) {
  mode = kNoMode;
  const QOTUnicodeString discipline = DisciplineOf(this);
  if (discipline != kPipingDiscipline && discipline != kHvacDiscipline && discipline != kRacewayDiscipline) {
    return E_UNEXPECTED;
  }

  const bool isRoute = QOTIFluRouteOcc_var(this) != nullptr;
  const HRESULT result = ReadStoredMode(isRoute, mode);
  if (!isRoute || mode > kReuseReference || !HasUnsetSize(discipline)) return result;

  // A route without a size is only a template, so each use of it needs a reference of its own.
  mode = kNewReference;
  return FAILED(result) ? S_OK : result;
}

HRESULT QOTERvxPartOcc::ReadStoredMode(bool isRoute, int& mode) {
  const QOTIPLMNavReference_var reference = ReferenceOf(this);
  const QOTUnicodeString origin = ReadText(InstanceOf(this), kModeAttribute);
  const QOTUnicodeString rule = ReadText(reference, kRuleAttribute);
  if (origin.IsEmpty() || rule.IsEmpty()) {
    const bool frozen = reference && QOTOrzPLMServices::IsFrozen(reference);
    mode = isRoute ? kReuseReference : frozen ? kNewReference : kNotNewFrom;
    return S_FALSE;
  }

  if (origin != kNewFrom) {
    mode = rule == kRuleNew ? kNoMode : kNotNewFrom;
  } else if (rule == kRuleReuse) {
    mode = isRoute ? kReuseReference : kNoMode;
  } else {
    mode = rule == kRuleNew ? kNewReference : kReuseOrNewReference;
  }
  return mode == kNoMode ? E_UNEXPECTED : S_OK;
}

bool QOTERvxPartOcc::HasUnsetSize(const QOTUnicodeString& discipline) {
  const QOTILmvParm_var size = AttributeOf(this, SizeAttributeOf(discipline));
  return size && (!size->HasValue() || TextOf(size).IsEmpty());
}

HRESULT QOTERvxPartOcc::SetReferenceMode(const int& mode) {
  if (mode < kReuseReference || mode > kNewReference) return E_FAIL;
  if (mode == kReuseReference && !QOTIRvxRoute_var(this)) return E_FAIL;
  const QOTIPLMNavInstance_var instance = InstanceOf(this);
  const QOTIPLMNavReference_var reference = ReferenceOf(this);
  if (!instance || !reference) return S_OK;

  HRESULT result = S_FALSE;
  const char* rule = mode == kNewReference ? kRuleNew : mode == kReuseReference ? kRuleReuse : kRuleReuseOrNew;
  if (const QOTUnicodeString oldRule = ReadText(reference, kRuleAttribute); oldRule != rule) {
    result = WriteText(reference, kRuleAttribute, rule);
    if (FAILED(result)) {
      WriteText(reference, kRuleAttribute, oldRule);
      return E_UNEXPECTED;
    }
  }
  if (ReadText(instance, kModeAttribute) != kNewFrom) result = WriteText(instance, kModeAttribute, kNewFrom);
  return FAILED(result) ? E_UNEXPECTED : result;
}

}  // namespace rvx
