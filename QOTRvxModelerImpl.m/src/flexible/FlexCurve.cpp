/*
 * Gives the other code of a flexible curve plain functions over the platform's interfaces. Each
 * takes the curve as a bare object and asks it for the view that it needs. Where a view is missing
 * or a call fails, the usual answer is a null, a zero or a failure code, so callers test the
 * result and not the view.
 */
#include "flexible/FlexCurve.h"

#include <features/QOTIGeometricalElement.h>
#include <features/QOTIPrtPart.h>
#include <features/QOTISpecAttrAccess.h>
#include <geometry/QOTEngTopoServices.h>

namespace rvx {

short VersionOf(QOTBaseUnknown* curve) {
  short version = kUnknownVersion;
  QOTRvxFlexCurveServices::GetVersionOfFlexCurve(curve, version);
  return version;
}

int PassingPointCountOf(QOTBaseUnknown* curve) {
  const QOTIPVQSpline_var spline(curve);
  int count = 0;
  // A failed call gives 0 even if it wrote something to the count.
  return spline && SUCCEEDED(spline->GetNbPoints(count)) ? count : 0;
}

QOTISpecObject_var PassingPointOf(QOTBaseUnknown* curve, int index) {
  const QOTIPVQSpline_var spline(curve);
  QOTISpecObject_var point;
  return spline && SUCCEEDED(spline->GetPoint(point, index)) ? point : nullptr;
}

QOTIPVQDirection_var DirectionAt(QOTBaseUnknown* curve, int index) {
  const QOTIPVQSpline_var spline(curve);
  QOTIPVQDirection_var direction;
  return spline && SUCCEEDED(spline->GetDirection(direction, index)) ? direction : nullptr;
}

QOTISpecObject_var TangencySupportAt(QOTBaseUnknown* curve, int index) {
  const QOTIPVQSpline_var spline(curve);
  QOTISpecObject_var support;
  return spline && SUCCEEDED(spline->GetTangencySupport(support, index)) ? support : nullptr;
}

QOTMathVector AlignedTangentAt(QOTBaseUnknown* curve, int index) {
  // The result of the call is not looked at: if it leaves the vector alone, the x axis stands,
  // reversed at the first point. Only that first point's direction is normalized here.
  QOTMathVector direction = QOTMathI;
  QOTRvxFlexCurveServices::GetAlignmentDirection(nullptr, curve, index, direction);
  // At the first point it faces out of the curve.
  return index == 1 ? Normalized(-direction) : direction;
}

QOTMathVector AuxiliaryVectorAcross(const QOTMathVector& tangent) {
  return QOTMathPlane(QOTMathPoint{}, tangent).GetFirstDirection();
}

std::optional<double> LengthBetween(QOTBaseUnknown* curve, int from, int to) {
  double length = 0.0;
  // Measures along the body that the curve has now, so it has to be called after the result was
  // built.
  const HRESULT result = QOTEngTopoServices::GetCurvilinearDistance(
      QOTGmoUtilitiesBody::GetFirstBody(curve), QOTGmoUtilitiesBody::GetFirstBody(PassingPointOf(curve, from)),
      QOTGmoUtilitiesBody::GetFirstBody(PassingPointOf(curve, to)), length);
  return SUCCEEDED(result) ? std::optional(length) : std::nullopt;
}

QOTILmvParm_var FeatureAttributeOf(QOTBaseUnknown* feature, const char* name) {
  const QOTISpecAttrAccess_var attributes(feature);
  const QOTISpecAttrKey_var key = attributes->GetAttrKey(name);
  return key ? attributes->GetParameter(key, IID_QOTILmvParm) : nullptr;
}

QOTGeoFactory_var GeoFactoryOf(QOTBaseUnknown* curve) {
  const QOTISpecObject_var feature(curve);
  const QOTIPrtContainer_var container = feature ? feature->GetFeatureContainer() : nullptr;
  return container ? container->GetGeometricContainer() : nullptr;
}

HRESULT ReplaceResult(QOTBaseUnknown* curve, const QOTBody_var& body) {
  const QOTIGeometricalElement_var element(curve);
  // A null body is turned away before anything is reset, so a caller may pass on a copy that
  // failed.
  if (!element || !body) return E_FAIL;

  // Has to be taken before the reset, as it is what gets put back when the new body is refused.
  // The answer is E_FAIL even if putting it back works.
  const QOTBody_var previous = element->GetBodyResult();
  element->ResetResult();
  if (SUCCEEDED(element->SetResult({body}))) return S_OK;
  if (previous) element->SetResult({previous});
  return E_FAIL;
}

HRESULT Record(QOTBaseUnknown* curve, const Warning& warning) {
  const QOTIQuvBuildWarningsAccess_var warnings(curve);
  if (!warnings) return E_FAIL;
  return warnings->AddWarning(warning.category, QOTQuvBuildWarnings::kCatalog, warning.key, warning.criticity);
}

}  // namespace rvx
