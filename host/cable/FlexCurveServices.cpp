/*
 * Answers questions about flexible curves from their settings, attributes and built shape. The
 * functions that return an HRESULT ask MayRead first, and those that take a curve then narrow it
 * with Live, so that a deleted feature or one of another type is refused. GetFlexPointAttr works
 * on a point instead, and reads an extension on it or on its port. GetDefaultMaterialsData needs
 * no feature and reads a fixed table.
 */
#include <algorithm>
#include <array>

#include <features/QOTISpecAttrAccess.h>
#include <routing/QOTIWqmGeomRoute.h>
#include <routing/QOTRvxGeometryServices.h>

#include "host/cable/FlexCurve.h"
#include "host/geometry/Curve.h"
#include "host/math/Math.h"
#include "host/runtime/FaultPoint.h"

namespace {

using host::FlexCurve;

// Null for a feature of another type and for a deleted curve, so callers need a single test.
FlexCurve* Live(const QOTBaseUnknown* feature) {
  auto* curve = host::As<FlexCurve>(feature);
  return curve && !curve->IsDeleted() ? curve : nullptr;
}

// Null both when there is no live curve and when the curve lacks the attribute; callers report the
// two alike.
host::Parameter* AttributeOf(const QOTBaseUnknown* feature, const QOTUnicodeString& name) {
  FlexCurve* curve = Live(feature);
  return curve ? curve->Attribute(name) : nullptr;
}

struct DefaultMaterial {
  double youngsModulus;
  double poissonsRatio;
  double density;
  double expansion;
};

// Callers count from 1, so the order of the entries is part of the interface. A new material
// belongs at the end.
constexpr std::array kDefaultMaterials{
    DefaultMaterial{5e7, 0.48, 1150.0, 1.6e-4},    // Braided rubber.
    DefaultMaterial{5.5e8, 0.46, 2200.0, 1.3e-4},  // PTFE.
    DefaultMaterial{1.4e9, 0.4, 1020.0, 1.1e-4},   // Polyamide.
};

}  // namespace

// Without a custom curve the result is false, and the output keeps its former value.
bool QOTRvxFlexCurveServices::GetFlexCustomCurveAttr(const QOTISpecObject_var& curve, QOTISpecObject_var& customCurve) {
  const FlexCurve* flexible = Live(curve);
  if (!flexible || !flexible->CustomCurve()) return false;
  customCurve = flexible->CustomCurve();
  return true;
}

int QOTRvxFlexCurveServices::GetFlexibleAlgoBuild(const QOTISpecObject_var& curve) {
  const FlexCurve* flexible = Live(curve);
  // Anything but a live flexible curve gets the standard algorithm, so the answer does not tell
  // whether the feature was valid.
  return flexible ? flexible->Settings().algorithm : kStandardAlgorithm;
}

HRESULT QOTRvxFlexCurveServices::GetVersionOfFlexCurve(const QOTISpecObject_var& curve, short& version) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  const FlexCurve* flexible = Live(curve);
  if (flexible) version = flexible->Settings().version;
  return flexible ? S_OK : E_FAIL;
}

HRESULT QOTRvxFlexCurveServices::GetYq1KORDACurveData(const QOTISpecObject_var& curve, int& refinement,
                                                      int& materialIndex, double& temperature, double& pressure) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  const FlexCurve* flexible = Live(curve);
  if (!flexible) return E_FAIL;
  refinement = flexible->Settings().refinement;
  materialIndex = flexible->Settings().materialIndex;
  temperature = flexible->Settings().temperature;
  // The settings hold no pressure, so it is reported as zero.
  pressure = 0.0;
  return S_OK;
}

HRESULT QOTRvxFlexCurveServices::GetDefaultMaterialsData(int index, double& youngsModulus, double& secondModulus,
                                                         double& shearModulus, double& poissonsRatio, double& density,
                                                         double& expansion) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  // Valid indices are 1 to 3.
  if (index < 1 || index > std::ssize(kDefaultMaterials)) return E_INVALIDARG;
  const DefaultMaterial& material = kDefaultMaterials[index - 1];
  // The material is treated as isotropic, so both moduli are the same.
  youngsModulus = secondModulus = material.youngsModulus;
  // For an isotropic material G = E / (2(1 + ν)). Polyamide with 1.4e9 and 0.4 gives 5e8.
  shearModulus = material.youngsModulus / (2.0 * (1.0 + material.poissonsRatio));
  poissonsRatio = material.poissonsRatio;
  density = material.density;
  expansion = material.expansion;
  return S_OK;
}

HRESULT QOTRvxFlexCurveServices::GetFlexCurveAttr(const QOTISpecObject_var& curve, const QOTUnicodeString& name,
                                                  QOTUnicodeString& text) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  host::Parameter* attribute = AttributeOf(curve, name);
  // The text is written only when the attribute exists; on failure the caller's value remains.
  if (attribute) text = attribute->GetValueAsString();
  return attribute ? S_OK : E_FAIL;
}

HRESULT QOTRvxFlexCurveServices::GetFlexCurveAttr(const QOTISpecObject_var& curve, const QOTUnicodeString& name,
                                                  double& value) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  host::Parameter* attribute = AttributeOf(curve, name);
  if (!attribute) return E_FAIL;
  // Lengths are given in millimetres, and other kinds as their plain number. GetFlexCurveOutput
  // reads its lengths with Number() instead.
  value = attribute->Content().GetKind() == host::Value::kLength ? attribute->Millimetres() : attribute->Number();
  return S_OK;
}

HRESULT QOTRvxFlexCurveServices::GetFlexPointAttr(const QOTISpecObject_var& point, const QOTUnicodeString& name,
                                                  double& value) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  // The local slack is the one attribute that a point answers for.
  if (name != QOTKib::kLocalSlackText) return E_INVALIDARG;
  QOTBaseUnknown_var port;
  // For a point on a port, the extension of the port goes first; the point's own is the fallback.
  if (const QOTIWqmGeomPortPoint_var onPort{point}) onPort->GetPortReference(port.Put());
  QOTBaseUnknown_var extension;
  QOTOrzSpecServices::GetApplExtension(port, QOTKib::kPointExtension, extension);
  if (!extension) QOTOrzSpecServices::GetApplExtension(point, QOTKib::kPointExtension, extension);

  QOTUnicodeString type;
  QOTOrzSpecServices::GetExtStringValue(extension, QOTKib::kSegmentType, type);
  // The segment type says what the stored segment length means, so the length is returned only
  // when the type is the name asked for.
  if (type == name) return QOTOrzSpecServices::GetExtDoubleValue(extension, QOTKib::kSegmentLength, value);
  if (type != QOTKib::kIgnoreSlackText) return E_FAIL;
  // A point whose slack is to be ignored succeeds with this marker value, so callers must compare
  // with kNoSlack before they calculate with the result.
  value = QOTKib::kNoSlack;
  return S_OK;
}

HRESULT QOTRvxFlexCurveServices::GetAlignmentDirection(QOTBaseUnknown* context, const QOTISpecObject_var& curve,
                                                       int index, QOTMathVector& direction) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  const FlexCurve* flexible = Live(curve);
  std::optional<QOTMathVector> tangent = flexible ? flexible->TangentAt(index) : std::nullopt;
  // The tangent is converted in place. Without a context it stays in the curve's own axes.
  if (!tangent || (context && FAILED(QOTRvxGeometryServices::ConvertLocalToGlobal(*tangent, context)))) return E_FAIL;
  // The sign is turned at the first point so that the direction leads out of the curve there. For
  // a curve running along +x, the first point gives -x and the last gives +x.
  direction = index == 1 ? -*tangent : *tangent;
  return S_OK;
}

HRESULT QOTRvxFlexCurveServices::GetFlexCurveOutput(const QOTISpecObject_var& curve, QOTUnicodeString& buildMethod,
                                                    double& length, double& slack, double& minBendRadius) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  FlexCurve* flexible = Live(curve);
  if (!flexible) return E_FAIL;
  // The attributes are used without a null test because the FlexCurve constructor defines all
  // four. Removing one there would break this function.
  buildMethod = flexible->Attribute(QOTKib::kBuildMethod)->GetValueAsString();
  length = flexible->Attribute(QOTKib::kOutputLength)->Number();
  slack = flexible->Attribute(QOTKib::kOutputSlack)->Number();
  // This is the radius asked for as an input; ComputeMinimumBendRadius measures the one that the
  // built curve has.
  minBendRadius = flexible->Attribute(QOTKib::kMinBendRadius)->Number();
  return S_OK;
}

HRESULT QOTRvxFlexCurveServices::ComputeMinimumBendRadius(const QOTISpecObject_var& curve, double& radius) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  // A curve without a built shape fails here, as does a feature that is not a live curve.
  const auto* shape = host::ResultOf<host::Curve>(Live(curve));
  if (!shape) return E_FAIL;
  // Keeps a straight curve from dividing by zero; its radius comes out as 1e12 mm, or 1e9 m.
  constexpr double kCurvatureOfStraight = 1e-12;
  // The largest curvature belongs to the tightest bend: 0.01 per mm gives 100 mm, returned as 0.1
  // m. The shape must have at least one piece, since the maximum of an empty range is undefined.
  const double curvature = std::ranges::max(shape->Pieces(), {}, &host::Curve::Piece::curvature).curvature;
  radius = 1.0 / std::max(curvature, kCurvatureOfStraight) / host::kMillimetresPerMetre;
  return S_OK;
}

HRESULT QOTRvxFlexCurveServices::GetFlexAlgoBuildErrorStatus(const QOTISpecObject_var& curve, bool& builtByLength,
                                                             KibFlexCurveAlgoError& error) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  FlexCurve* flexible = Live(curve);
  if (!flexible) return E_FAIL;
  // False stands for every other build method, such as the initial "Slack".
  builtByLength = flexible->Attribute(QOTKib::kBuildMethod)->GetValueAsString() == QOTKib::kByLength;
  // The check is stored as a number and cast back to the enumeration. It starts as kNoAlgoError,
  // so a curve whose check was never written reports no error.
  error = static_cast<KibFlexCurveAlgoError>(flexible->Attribute(QOTKib::kBendRadiusCheck)->Number());
  return S_OK;
}
