#include "route/QOTERvxPartPrd.h"

#include <memory>

#include <knowledge/QOTILmvObject.h>
#include <knowledge/QOTILmvParameterSet.h>
#include <math/QOTRvxMathServices.h>
#include <product/QOTOrzProdServices.h>
#include <routing/QOTOrzAsmServices.h>
#include <routing/QOTRvxAttributeServices.h>
#include <runtime/QOTIAlias.h>

#include "support/Domain.h"
#include "support/Ports.h"
#include "support/Products.h"
#include "support/Results.h"

namespace rvx {
namespace {

constexpr char kFluidicParameters[] = "TZ Fluidic Parameters";
constexpr char kCutElbowAngle[] = "Cut_Elbow_Angle";

/// S_OK and false for an object without a knowledge type.
HRESULT IsOfSort(const QOTILmvObject_var& object, const QOTUnicodeString& sort, bool& isSort) {
  QOTIType_var type;
  QOTLmvObjectTypeAccessProtectedServices::GetFirstTZType(object, type);
  if (!type) QOTLmvObjectTypeAccessProtectedServices::GetPrimaryType(object, type);
  isSort = false;
  return type ? QOTLmvTypeProtectedServices::IsaSortOf(type, sort, isSort) : S_OK;
}

bool IsStraight(double angle) {
  const auto isNear = [&](double reference) {
    return QOTRvxAttributeServices::IsInTolerance(angle, reference, QOTRvxAngleDelta, QOTRvxToleranceRatio);
  };
  return isNear(0.0) || isNear(QOTPI);
}

/// The name of a parameter may be a path.
QOTUnicodeString LastStepOf(const QOTUnicodeString& path) {
  const int separator = path.SearchSubString("\\", 0, QOTUnicodeString::kBackward);
  return separator > 0 ? path.SubString(separator + 1) : path;
}

/// S_OK with nothing when the part has no such parameter; E_FAIL for a child that is no parameter set after all, or
/// one whose name cannot be read.
HRESULT FindInPart(const QOTISpecObject_var& part, const QOTUnicodeString& setName, const QOTUnicodeString& name,
                   QOTILmvParm_var& found) {
  const QOTIDescendants_var descendants(part);
  if (!descendants || !QOTIParmPublisher_var(part)) return S_OK;

  QOTListValQOTISpecObject_var sets;
  descendants->GetDirectChildren(QOTILmvParameterSet::ClassName(), sets);
  for (const QOTISpecObject_var& child : sets) {
    const QOTILmvParameterSet_var set(child);
    if (!set) return E_FAIL;
    const QOTIAlias_var alias(set);
    if (!alias) return E_FAIL;
    if (alias->GetAlias() != setName) continue;
    for (const QOTILmvParm_var& parameter : set->GetParameters()) {
      if (!parameter) return E_FAIL;
      if (LastStepOf(parameter->GetName()) != name) continue;
      found = parameter;
      return S_OK;
    }
  }
  return S_OK;
}

}  // namespace

HRESULT QOTERvxPartPrd::GetCutElbowAngle(bool& found, double& angle) {
  found = false;
  QOTILmvParm_var parameter;
  if (FAILED(FindPartParameter(kFluidicParameters, kCutElbowAngle, parameter.Put()))) return E_FAIL;
  if (!parameter) return S_OK;

  found = true;
  const std::optional<double> value = RealOf(parameter);
  angle = value.value_or(angle);
  return value ? S_OK : E_FAIL;
}

HRESULT QOTERvxPartPrd::SetCutElbowAngle(const double& angle) {
  QOTILmvParm_var parameter;
  FindPartParameter(kFluidicParameters, kCutElbowAngle, parameter.Put());
  return parameter ? OkOrFail(parameter->SetRealValue(angle)) : E_FAIL;
}

HRESULT QOTERvxPartPrd::UpdatePart(bool silent) {
  const QOTIPrdObject_var reference = ReferenceProductOf(this);
  return reference ? QOTOrzAsmServices::UpdatePart(reference, silent) : E_FAIL;
}

HRESULT QOTERvxPartPrd::CheckInstantiationRule(bool& mayMakeReference, QOTUnicodeString& rule) {
  mayMakeReference = false;
  rule = "";
  const QOTILmvObject_var reference = ReferenceProductOf(this);
  const QOTIOrzApplication_var application = AskDiscipline<QOTIOrzApplication>(DisciplineOf(reference));
  QOTUnicodeString partType;
  if (!reference || !application || FAILED(application->GetTypeName(partType))) return E_FAIL;

  bool isPart = false;
  if (FAILED(IsOfSort(reference, partType, isPart)) || !isPart) return S_OK;
  const QOTILmvParm_var stored = AttributeOf(reference, kRuleAttribute);
  if (!stored) return E_FAIL;
  rule = TextOf(stored);
  mayMakeReference = rule == kRuleNew || rule == kRuleReuseOrNew;
  return S_OK;
}

HRESULT QOTERvxPartPrd::CheckBendAngle(QOTBaseUnknown* angle, bool& needsCut) {
  constexpr double kSameAngle = 0.001;
  needsCut = false;
  if (!angle) return E_INVALIDARG;
  const QOTIPrdObject_var reference = ReferenceProductOf(this);
  const std::optional<double> signedAngle = RealOf(angle);
  if (!reference || !signedAngle) return E_FAIL;

  const double wanted = std::abs(*signedAngle);
  if (IsStraight(wanted)) return S_OK;
  const std::optional<double> uncut = RealOf(AttributeOf(reference, "V_ReferenceBendAngle"));
  const std::optional<double> present = RealOf(AttributeOf(reference, "V_BendAngle"));
  if (!uncut || !present) return E_FAIL;
  needsCut = !QOTRvxMathServices::IsEqual(wanted, *present, kSameAngle) &&
             !QOTRvxMathServices::IsGreaterThan(wanted, *uncut, kSameAngle);
  return S_OK;
}

HRESULT QOTERvxPartPrd::ComparePortAttribute(bool& differ) {
  differ = false;
  const QOTUnicodeString attribute = SizeAttributeOf(DisciplineOf(this));
  if (attribute.IsEmpty()) return E_FAIL;
  const QOTCountedList ports = PortsOf(this);
  if (ports.Size() != 2) return S_OK;

  const QOTILmvParm_var first = AttributeOf(ports[1], attribute);
  const QOTILmvParm_var second = AttributeOf(ports[2], attribute);
  if (!first || !second) return E_FAIL;
  differ = TextOf(first) != TextOf(second);
  return S_OK;
}

HRESULT QOTERvxPartPrd::IsSimpleBeadFastener(bool& isFastener) {
  isFastener = false;
  const QOTILmvObject_var reference = ReferenceProductOf(this);
  return reference ? IsOfSort(reference, "SimpleBeadFastener", isFastener) : E_FAIL;
}

HRESULT QOTERvxPartPrd::FindPartParameter(const QOTUnicodeString& setName, const QOTUnicodeString& name,
                                          QOTILmvParm** parameter) {
  if (!Reset(parameter)) return E_INVALIDARG;
  const QOTIPrdObject_var product(this);
  if (!product || FAILED(QOTOrzProdServices::PutInEditMode(product))) return E_FAIL;

  QOTListValQOTISpecObject_var* listed = nullptr;
  const HRESULT result = QOTOrzProdServices::ListPartsFromProduct(QOTIPLMRepInstances_var(product), listed);
  const std::unique_ptr<QOTListValQOTISpecObject_var> parts(listed);
  if (FAILED(result) || !parts || parts->IsEmpty()) return E_FAIL;

  for (const QOTISpecObject_var& part : *parts) {
    QOTILmvParm_var found;
    if (!part || FAILED(FindInPart(part, setName, name, found))) return E_FAIL;
    if (found) return QOTHandOut(found, parameter);
  }
  return S_OK;
}

}  // namespace rvx
