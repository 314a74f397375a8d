#pragma once

#include "frame/Extension.h"
#include "route/PartDefaultImpl.h"

namespace rvx {

/// The part view of a reference: what all occurrences of the part have in common.
class QOTERvxPartPrd final : public Extension<QOTERvxPartPrd, PartDefaultImpl> {
 public:
  HRESULT GetMaterialName(QOTUnicodeString& name) override;
  HRESULT SetMaterial(const QOTUnicodeString& name, QOTOmbLifeCycleRootsBag* bag) override;
  HRESULT ApplyMaterial(QOTBaseUnknown* target, bool loaded) override;
  HRESULT RemoveMaterial() override;
  HRESULT GetCutElbowAngle(bool& found, double& angle) override;
  HRESULT SetCutElbowAngle(const double& angle) override;
  HRESULT UpdatePart(bool silent) override;
  HRESULT CheckInstantiationRule(bool& mayMakeReference, QOTUnicodeString& rule) override;
  HRESULT CheckBendAngle(QOTBaseUnknown* angle, bool& needsCut) override;
  HRESULT ComparePortAttribute(bool& differ) override;
  HRESULT IsSimpleBeadFastener(bool& isFastener) override;
  HRESULT FindPartParameter(const QOTUnicodeString& setName, const QOTUnicodeString& name,
                            QOTILmvParm** parameter) override;
};

}  // namespace rvx
