/*
 * Maps the parameters of a flexible curve onto named attributes of its feature. Reals go through
 * ReadReal and WriteReal, which look the attribute up on each call and fail with E_FAIL when there
 * is none. The check code takes its own path, because only the codes accepted by IsCheckCode may
 * be written or reported.
 */
#include "flexible/QOTERvxFlexParameter.h"

#include "flexible/FlexCurve.h"
#include "support/Results.h"

namespace rvx {
namespace {

/// A stored code that is no error of its own: it reads as kBendRadiusNotMet.
constexpr int kSecondBendRadiusCode = 103;

bool IsCheckCode(int code) {
  return code == kNoAlgoError || code == kNoCurveFound || code == kLengthNotMet || code == kBendRadiusNotMet ||
         code == kSecondBendRadiusCode;
}

}  // namespace

HRESULT QOTERvxFlexParameter::ReadReal(const char* name, double* value) {
  if (!value) return E_INVALIDARG;
  const QOTILmvParm_var attribute = FeatureAttributeOf(this, name);
  if (!attribute) return E_FAIL;
  *value = attribute->GetValue()->AsReal();
  return S_OK;
}

HRESULT QOTERvxFlexParameter::WriteReal(const char* name, double value) {
  const QOTILmvParm_var attribute = FeatureAttributeOf(this, name);
  return attribute ? OkOrFail(attribute->SetRealValue(value)) : E_FAIL;
}

// The flag is optional and is set to 1 before the radius is read, so it holds even when the read
// fails.
HRESULT QOTERvxFlexParameter::GetBendRadius(double* radius, QOTBoolean* applies) {
  if (applies) *applies = 1;
  return ReadReal(QOTKib::kMinBendRadius, radius);
}

HRESULT QOTERvxFlexParameter::GetBuildMethod(QOTUnicodeString& method) {
  const QOTILmvParm_var attribute = FeatureAttributeOf(this, QOTKib::kBuildMethod);
  if (!attribute) return E_FAIL;
  method = attribute->GetValue()->AsString();
  return S_OK;
}

HRESULT QOTERvxFlexParameter::GetSlack(double* slack) { return ReadReal(QOTKib::kSlack, slack); }
HRESULT QOTERvxFlexParameter::GetLength(double* length) { return ReadReal(QOTKib::kLength, length); }
HRESULT QOTERvxFlexParameter::SetOutputLength(double length) { return WriteReal(QOTKib::kOutputLength, length); }
HRESULT QOTERvxFlexParameter::SetOutputSlack(double slack) { return WriteReal(QOTKib::kOutputSlack, slack); }

// Only the error is stored, as an integer. A value outside the accepted codes is refused before
// the attribute is looked up.
HRESULT QOTERvxFlexParameter::SetAlgoError(QotFlexCurveAlgoError error, int /*code*/) {
  if (!IsCheckCode(error)) return E_FAIL;
  const QOTILmvParm_var attribute = FeatureAttributeOf(this, QOTKib::kBendRadiusCheck);
  return attribute ? OkOrFail(attribute->SetIntegerValue(error)) : E_FAIL;
}

HRESULT QOTERvxFlexParameter::GetAlgoError(QotFlexCurveAlgoError& error, int& code) {
  // Starting from kNoAlgoError lets a missing attribute report no error in both outputs, while the
  // result is still E_FAIL.
  double value = kNoAlgoError;
  const HRESULT result = ReadReal(QOTKib::kBendRadiusCheck, &value);
  if (const int stored = static_cast<int>(value); IsCheckCode(stored)) {
    // A stored 103 gives kBendRadiusNotMet as the error but 103 as the code, so the caller can
    // still tell the two apart.
    error = stored == kSecondBendRadiusCode ? kBendRadiusNotMet : static_cast<QotFlexCurveAlgoError>(stored);
    code = stored;
  }
  return result;
}

}  // namespace rvx
