/*
 * Declares the parameter extension of a flexible curve and the object that exposes it as
 * QOTIFlexCurveParameter. A call on the interface enters the forwarding class, goes to Target()
 * with its arguments unchanged, and ends either in an override that works on a feature attribute
 * or in an operation inherited from the adapter. The forwarding class adds no checks or state of
 * its own, so null handling and result codes are decided in the target.
 */
#pragma once

#include <cable/QOTIFlexCurveParameter.h>

#include "frame/Extension.h"
#include "frame/Module.h"

namespace rvx {

/// The inputs and outputs of a flexible curve, which are attributes of its feature. Values pass unchanged, and an
/// output stays untouched when its attribute is missing.
class QOTERvxFlexParameter final : public Extension<QOTERvxFlexParameter, QOTFlexCurveParameterAdapter> {
 public:
  // The radius pointer must not be null, or the call gives E_INVALIDARG; the flag pointer may be.
  HRESULT GetBendRadius(double* radius, QOTBoolean* applies) override;
  HRESULT GetBuildMethod(QOTUnicodeString& method) override;
  HRESULT GetSlack(double* slack) override;
  HRESULT GetLength(double* length) override;
  HRESULT SetOutputLength(double length) override;
  HRESULT SetOutputSlack(double slack) override;
  // Fails for an error outside the accepted check codes; the second argument does not affect what
  // is stored.
  HRESULT SetAlgoError(QotFlexCurveAlgoError error, int code) override;
  HRESULT GetAlgoError(QotFlexCurveAlgoError& error, int& code) override;

  // These stand without override, yet the forwarding class calls them by name on its target, so
  // they must stay public and keep their signatures.
  HRESULT ReservedOperation1() { return E_NOTIMPL; }
  HRESULT ReservedOperation2() { return E_NOTIMPL; }
  HRESULT ReservedOperation3() { return E_NOTIMPL; }

 private:
  // Being private, this is reached through a virtual call from the base and not by users of this
  // class.
  short GetFlexibleAlgoType() override { return kRoutingComputation; }
  // Gives E_INVALIDARG for a null pointer and E_FAIL for a missing attribute, and writes the value
  // only on success.
  HRESULT ReadReal(const char* name, double* value);
  HRESULT WriteReal(const char* name, double value);
};

}  // namespace rvx

// Each operation here must have a counterpart in the target with matching parameters. Removing an
// override from the target does not break the build where the base still offers the operation; the
// call then silently reaches the base.
class TIEQOTIFlexCurveParameterQOTERvxFlexParameter final
    : public rvx::Forwarder<TIEQOTIFlexCurveParameterQOTERvxFlexParameter, QOTIFlexCurveParameter,
                            rvx::QOTERvxFlexParameter> {
 public:
  QOT_EXPORT static QOTMetaClass* MetaObject();

  // The two overloads differ only in their parameter lists. The target declares neither, so both
  // resolve to its base.
  HRESULT GetPassingPointsAndTangents(QOTMathSetOfPointsNDWithVectors*& points, QOTListPtrQOTBody*& bodies) override {
    return Target().GetPassingPointsAndTangents(points, bodies);
  }
  HRESULT GetPassingPointsAndTangents(QOTListValQOTBaseUnknown_var*& points, QOTListValQOTBaseUnknown_var*& tangents,
                                      QOTRawCollint*& senses) override {
    return Target().GetPassingPointsAndTangents(points, tangents, senses);
  }
  HRESULT GetPassingCurveAndEnds(QOTListPtrQOTBody** curves, QOTListPtrQOTBody** starts, QOTListPtrQOTBody** ends,
                                 QOTRawCollint** senses, QOTRawColldouble** startOffsets,
                                 QOTRawColldouble** endOffsets) override {
    return Target().GetPassingCurveAndEnds(curves, starts, ends, senses, startOffsets, endOffsets);
  }
  HRESULT GetSplineSupport(QOTBody_var& support) override { return Target().GetSplineSupport(support); }
  HRESULT GetBendRadius(double* radius, QOTBoolean* applies) override {
    return Target().GetBendRadius(radius, applies);
  }
  HRESULT GetComputationAlgo(QOTFlexCurveComputationAlgo& algo) override { return Target().GetComputationAlgo(algo); }
  HRESULT GetBuildMethod(QOTUnicodeString& method) override { return Target().GetBuildMethod(method); }
  HRESULT GetSlack(double* slack) override { return Target().GetSlack(slack); }
  HRESULT GetLength(double* length) override { return Target().GetLength(length); }
  HRESULT SetOutputLength(double length) override { return Target().SetOutputLength(length); }
  HRESULT SetOutputSlack(double slack) override { return Target().SetOutputSlack(slack); }
  HRESULT SetAlgoError(QotFlexCurveAlgoError error, int code) override { return Target().SetAlgoError(error, code); }
  HRESULT GetAlgoError(QotFlexCurveAlgoError& error, int& code) override { return Target().GetAlgoError(error, code); }
  HRESULT GetCurveVersionLevel(short& version, short& level) override {
    return Target().GetCurveVersionLevel(version, level);
  }
  HRESULT GetGeometricalData(QOTGeoFactory_var& factory, QOTSoftwareConfiguration*& configuration) override {
    return Target().GetGeometricalData(factory, configuration);
  }
  HRESULT ReservedOperation1() override { return Target().ReservedOperation1(); }
  HRESULT ReservedOperation2() override { return Target().ReservedOperation2(); }
  HRESULT ReservedOperation3() override { return Target().ReservedOperation3(); }
  HRESULT GetInnerDiameterMode(QOTBoolean& mode) override { return Target().GetInnerDiameterMode(mode); }
  HRESULT GetInnerDiameter(double& diameter) override { return Target().GetInnerDiameter(diameter); }
  HRESULT SetInnerDiameterMode(QOTBoolean mode) override { return Target().SetInnerDiameterMode(mode); }
};
