#pragma once

#include "frame/Extension.h"
#include "route/PartDefaultImpl.h"

namespace rvx {

/// The part view of an occurrence. It answers for its box and its reference mode, and leaves the rest to its reference.
class QOTERvxPartOcc final : public Extension<QOTERvxPartOcc, PartDefaultImpl> {
 public:
  HRESULT GetMaterialName(QOTUnicodeString& name) override;
  HRESULT SetMaterial(const QOTUnicodeString& name, QOTOmbLifeCycleRootsBag* bag) override;
  HRESULT ApplyMaterial(QOTBaseUnknown* target, bool loaded) override;
  HRESULT RemoveMaterial() override;
  HRESULT GetPartAxis(std::array<QOTMathPoint, 4>& base, QOTMathPoint& top) override;
  HRESULT GetPartPosition(std::array<QOTMathPoint, 8>& corners, QOTMathPoint& baseCentre, QOTMathPoint& low,
                          QOTMathPoint& high, bool local) override;
  HRESULT GetCutElbowAngle(bool& found, double& angle) override;
  HRESULT SetCutElbowAngle(const double& angle) override;
  HRESULT UpdatePart(bool silent) override;
  HRESULT GetReferenceMode(int& mode) override;
  HRESULT SetReferenceMode(const int& mode) override;
  HRESULT CheckInstantiationRule(bool& mayMakeReference, QOTUnicodeString& rule) override;
  HRESULT CheckBendAngle(QOTBaseUnknown* angle, bool& needsCut) override;
  HRESULT IsSimpleBeadFastener(bool& isFastener) override;
  HRESULT FindPartParameter(const QOTUnicodeString& setName, const QOTUnicodeString& name,
                            QOTILmvParm** parameter) override;

 private:
  QOTIRvxPart_var GetReferencePart();
  template <class Operation, class... Arguments>
  HRESULT Forward(Operation operation, Arguments&&... arguments);

  HRESULT ReadStoredMode(bool isRoute, int& mode);
  bool HasUnsetSize(const QOTUnicodeString& discipline);
};

}  // namespace rvx
