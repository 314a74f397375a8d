#pragma once

#include <cable/QOTIFlexCurveParameter.h>

#include "frame/Extension.h"
#include "frame/Module.h"

namespace rvx {

/// The slack of each passing point, which an application extension of the point or of its port holds.
class QOTERvxFlexCurveInternalParameter final
    : public Extension<QOTERvxFlexCurveInternalParameter, QOTFlexCurveParameterAdapter> {
 public:
  HRESULT SetFlexibility(const QOTUnicodeString&) override { return E_NOTIMPL; }
  HRESULT GetFlexibility(double&) override { return E_NOTIMPL; }
  HRESULT GetFlexibility(QOTUnicodeString&) override { return E_NOTIMPL; }
  HRESULT GetSlackValues(QOTRawColldouble*& values) override;

  /// This takes the list itself, so it is not the adapter's operation; only the forwarding object calls it. After a
  /// failure the list holds the types of the points before.
  HRESULT GetListOfSlackType(QOTRawCollint* types);
  using QOTFlexCurveParameterAdapter::GetListOfSlackType;
};

}  // namespace rvx

class TIEQOTIFlexCurveInternalParameterQOTERvxFlexCurveInternalParameter final
    : public rvx::Forwarder<TIEQOTIFlexCurveInternalParameterQOTERvxFlexCurveInternalParameter,
                            QOTIFlexCurveInternalParameter, rvx::QOTERvxFlexCurveInternalParameter> {
 public:
  QOT_EXPORT static QOTMetaClass* MetaObject();

  HRESULT SetFlexibility(const QOTUnicodeString& flexibility) override { return Target().SetFlexibility(flexibility); }
  HRESULT GetFlexibility(double& flexibility) override { return Target().GetFlexibility(flexibility); }
  HRESULT GetFlexibility(QOTUnicodeString& flexibility) override { return Target().GetFlexibility(flexibility); }
  HRESULT GetSlackValues(QOTRawColldouble*& values) override { return Target().GetSlackValues(values); }
  HRESULT GetListOfSlackType(QOTRawCollint*& types) override {
    return Target().GetListOfSlackType(std::as_const(types));
  }
  HRESULT GetOrientationVectors(QOTRawColldouble*& vectors) override { return Target().GetOrientationVectors(vectors); }
  HRESULT SetOrientationVectors(QOTRawColldouble* vectors) override { return Target().SetOrientationVectors(vectors); }
  HRESULT GetAdditionalMinLength(double& length) override { return Target().GetAdditionalMinLength(length); }
  HRESULT GetBranchableName(QOTUnicodeString& name) override { return Target().GetBranchableName(name); }
  HRESULT GetConstrainedLengthValues(QOTRawColldouble*& lengths) override {
    return Target().GetConstrainedLengthValues(lengths);
  }
  HRESULT SetConstrainedLengthValues(QOTRawColldouble* lengths) override {
    return Target().SetConstrainedLengthValues(lengths);
  }
  HRESULT GetConstrainedLengthTolerance(double& tolerance) override {
    return Target().GetConstrainedLengthTolerance(tolerance);
  }
};
