/*
 * Gives refusing bodies to operations of the part interface, so that a derived class overrides
 * just those it can answer. Most refuse with E_NOTIMPL, the two geometric readers with E_FAIL.
 * Some clear their outputs first and others leave them untouched, so a caller must test the result
 * before reading an output.
 */
#pragma once

#include <routing/QOTIRvxPart.h>

namespace rvx {

/// The base of both part extensions: it answers every operation with a refusal.
class PartDefaultImpl : public QOTImplements<QOTIRvxPart> {
 public:
  HRESULT GetMaterialName(QOTUnicodeString& name) override {
    name = "";
    return E_NOTIMPL;
  }
  HRESULT SetMaterial(const QOTUnicodeString&, QOTOmbLifeCycleRootsBag*) override { return E_NOTIMPL; }
  HRESULT ApplyMaterial(QOTBaseUnknown*, bool) override { return E_NOTIMPL; }
  HRESULT RemoveMaterial() override { return E_NOTIMPL; }

  // The points are reset before the refusal, so a caller's array does not keep values from an
  // earlier part.
  HRESULT GetPartAxis(std::array<QOTMathPoint, 4>& base, QOTMathPoint& top) override {
    base = {};
    top = {};
    return E_FAIL;
  }
  // All four outputs are reset, whichever frame was asked for, since the flag for local
  // coordinates is ignored.
  HRESULT GetPartPosition(std::array<QOTMathPoint, 8>& corners, QOTMathPoint& baseCentre, QOTMathPoint& low,
                          QOTMathPoint& high, bool /*local*/) override {
    corners = {};
    baseCentre = low = high = {};
    return E_FAIL;
  }

  // The flag and the angle stay as the caller had them. The same goes for the outputs of the
  // checks further down.
  HRESULT GetCutElbowAngle(bool&, double&) override { return E_NOTIMPL; }
  HRESULT SetCutElbowAngle(const double&) override { return E_NOTIMPL; }
  HRESULT UpdatePart(bool) override { return E_NOTIMPL; }
  // The mode is set even though the call is refused, so a caller that reads it finds kNoMode and
  // not a leftover.
  HRESULT GetReferenceMode(int& mode) override {
    mode = kNoMode;
    return E_NOTIMPL;
  }
  HRESULT SetReferenceMode(const int&) override { return E_NOTIMPL; }
  HRESULT CheckInstantiationRule(bool&, QOTUnicodeString&) override { return E_NOTIMPL; }
  HRESULT CheckBendAngle(QOTBaseUnknown*, bool&) override { return E_NOTIMPL; }
  HRESULT ComparePortAttribute(bool&) override { return E_NOTIMPL; }
  HRESULT IsSimpleBeadFastener(bool&) override { return E_NOTIMPL; }
  // The output pointer is not set to null, so a caller that tests the pointer must initialise it
  // first.
  HRESULT FindPartParameter(const QOTUnicodeString&, const QOTUnicodeString&, QOTILmvParm**) override {
    return E_NOTIMPL;
  }

 protected:
  // The attribute of a reference that holds its instantiation rule, and the rules.
  static constexpr char kRuleAttribute[] = "V_InstanciationRule";
  static constexpr char kRuleNew[] = "NewReference";
  static constexpr char kRuleReuseOrNew[] = "ReuseOrNewReference";
  static constexpr char kRuleReuse[] = "ReuseReference";
};

}  // namespace rvx
