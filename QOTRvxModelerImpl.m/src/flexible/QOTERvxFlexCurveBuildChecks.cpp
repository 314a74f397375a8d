/*
 * Compares a flexible curve with what was asked of it and records the outcome. The checks on
 * points, length and bend radius leave an entry for a good outcome as well as for a bad one, so a
 * reader can tell a passed check from one that did not run. CheckEqualPoints looks at the input
 * and can run before the build, while the length and radius checks read what the build left. The
 * bend radius message shown to the user takes another way, through the framework's message
 * catalogue.
 */
#include <geometry/QOTEngTopoServices.h>
#include <math/QOTRvxMathServices.h>
#include <routing/QOTRvxGeometryServices.h>

#include "flexible/FlexCurve.h"
#include "flexible/QOTERvxFlexCurveBuild.h"
#include "frame/Module.h"
#include "support/Domain.h"
#include "support/Features.h"
#include "support/Units.h"

namespace rvx {
namespace {

using namespace QOTQuvBuildWarnings;

struct Ends {
  QOTMathPoint start;
  QOTMathPoint end;
};

struct EndsMet {
  bool start = false;
  bool end = false;
};

HRESULT Compare(const Ends& a, const Ends& b, EndsMet& met) {
  constexpr double kExtremityTolerance = 0.01;
  const HRESULT result = QOTRvxMathServices::CheckIfPointsAreSame(a.start, b.start, met.start, kExtremityTolerance);
  // The ends are compared only once the starts could be; after a failure `met` is not to be relied
  // on.
  return FAILED(result) ? result : QOTRvxMathServices::CheckIfPointsAreSame(a.end, b.end, met.end, kExtremityTolerance);
}

Warning WarningFor(const EndsMet& met) {
  if (met.start && met.end) return {Category::InputPoints, InputPoints::InputPointsOK, Criticity::OK};
  // The key names the end that was missed: if the start was met, it is the end that is wrong.
  const char* key = met.start ? InputPoints::IncorrectPositionOfEndExtremity
                    : met.end ? InputPoints::IncorrectPositionOfStartExtremity
                              : InputPoints::IncorrectPositionOfBothExtremity;
  return {Category::InputPoints, key, Criticity::P1};
}

/// 0 when it cannot be read.
double MillimetresIn(QOTBaseUnknown* curve, const char* attribute) {
  double value = 0.0;
  QOTRvxFlexCurveServices::GetFlexCurveAttr(curve, attribute, value);
  return value;
}

/// In metres; 0 when it cannot be computed.
double SmallestBendRadiusOf(QOTBaseUnknown* curve) {
  double radius = 0.0;
  QOTRvxFlexCurveServices::ComputeMinimumBendRadius(curve, radius);
  return radius;
}

}  // namespace

void QOTERvxFlexCurveBuild::CheckEqualPoints() {
  const std::optional<QOTMathPoint> first = PositionOf(PassingPointOf(this, 1));
  const int count = PassingPointCountOf(this);
  bool repeated = false;
  // Looks for a later point that is exactly where point 1 is, with no tolerance. A point without a
  // position never equals the first, and if the first has none the loop does not run and the input
  // counts as good.
  for (int i = 2; first && !repeated && i <= count; ++i) repeated = PositionOf(PassingPointOf(this, i)) == first;
  Record(this, repeated ? Warning{Category::InputPoints, InputPoints::EqualPoints, Criticity::P1}
                        : Warning{Category::InputPoints, InputPoints::InputPointsOK, Criticity::OK});
}

HRESULT QOTERvxFlexCurveBuild::m_AddInputPointWarninigForCustoCurve(QOTISpecObject* customCurve,
                                                                    QOTIPVQSpline_var spline) {
  constexpr char kFailed[] = "(((HRESULT)(rc)) < 0)";
  const Tracer trace{"QOTERvxFlexCurveBuild::m_AddInputPointWarninigForCustoCurve"};
  if (!customCurve || !spline) return trace("!ipCustoCurve || !ihSpline", E_INVALIDARG);
  QOTBody_var body;
  // The cause was already traced by CopyCustomBody.
  if (FAILED(CopyCustomBody(customCurve, trace, body))) return E_FAIL;

  Ends drawn;
  int count = 0;
  // From here on `rc` carries the first failure along: each step runs only if the one before it
  // succeeded, and one trace serves them all.
  HRESULT rc = QOTEngTopoServices::GetExtremities(body, drawn.start, drawn.end);
  if (SUCCEEDED(rc)) rc = spline->GetNbPoints(count);
  if (FAILED(rc)) return trace(kFailed, rc);
  const QOTISpecObject_var first = PassingPointOf(spline, 1);
  if (!first) return trace("(((HRESULT)(rc)) < 0) || !startPointSpline");
  const QOTISpecObject_var last = PassingPointOf(spline, count);
  if (!last) return trace("(((HRESULT)(rc)) < 0) || !EndPointSpline");

  Ends wanted;
  EndsMet met;
  rc = QOTRvxGeometryServices::GetMathPoint(first, wanted.start);
  if (SUCCEEDED(rc)) rc = QOTRvxGeometryServices::GetMathPoint(last, wanted.end);
  // `met` speaks of the drawn curve's own ends. For a curve drawn from 100 to 0 where 0 to 100 is
  // wanted, this meets neither end, and the reversed comparison then meets both. One end met is
  // enough to keep this direction.
  if (SUCCEEDED(rc)) rc = Compare(drawn, wanted, met);
  // The custom curve may have been drawn from the other end.
  if (SUCCEEDED(rc) && !met.start && !met.end) rc = Compare(drawn, {wanted.end, wanted.start}, met);
  if (FAILED(rc)) return trace(kFailed, rc);

  return QOTIQuvBuildWarningsAccess_var(this) ? Record(this, WarningFor(met)) : trace("!qiWarningsAccess");
}

void QOTERvxFlexCurveBuild::CheckLength() {
  QOTUnicodeString method;
  QOTRvxFlexCurveServices::GetFlexCurveAttr(this, QOTKib::kBuildMethod, method);
  // Only a curve built by length has a length to keep to, so with another method no length entry
  // is recorded.
  if (method != QOTKib::kByLength) return;

  const QOTGeoFactory_var factory = GeoFactoryOf(this);
  // Without a factory the tolerance is 0, and the slightest difference is reported.
  const double tolerance = factory ? factory->GetToleranceObject().length : 0.0;
  const double difference = MillimetresIn(this, QOTKib::kLength) - MillimetresIn(this, QOTKib::kOutputLength);
  // With a tolerance of 0.001, 1000 asked for and 1000.0005 built is good, while 1000.002 is
  // reported.
  Record(this, std::abs(difference) > tolerance
                   ? Warning{Category::Length, Length::ComputedLengthNotEqual, Criticity::P1}
                   : Warning{Category::Length, Length::LengthOK, Criticity::OK});
}

void QOTERvxFlexCurveBuild::CheckBendRadius() {
  // The attribute is in millimetres and the computed radius in metres. A minimum of 50 against
  // 0.045 compares 50 with 45 and is too small; equal radii pass. A radius that could not be
  // computed is 0, so a minimum above 0 is then reported.
  const bool tooSmall = MillimetresIn(this, QOTKib::kMinBendRadius) > ToMillimetres(SmallestBendRadiusOf(this));
  Record(this, tooSmall ? Warning{Category::BendRadius, BendRadius::ComputedBRSmaller, Criticity::P1}
                        : Warning{Category::BendRadius, BendRadius::BendRadiusOK, Criticity::OK});
}

// Puts two outcomes into one entry: the solver's result, and the error status that the standard
// algorithm left on the curve.
void QOTERvxFlexCurveBuild::RecordAlgorithm(std::optional<HRESULT> solverResult) {
  using namespace SolverWarnings;
  bool builtByLength = false;
  KibFlexCurveAlgoError error = kNoAlgoError;
  QOTRvxFlexCurveServices::GetFlexAlgoBuildErrorStatus(this, builtByLength, error);
  const auto success = [&](const char* key) { Record(this, {Category::SolverWarnings, key, Criticity::OK}); };
  const auto failure = [&](const char* key) { Record(this, {Category::SolverWarnings, key, Criticity::P1}); };

  // Without the solver the status alone decides, and a note says that the material was not taken
  // into account.
  if (!solverResult) {
    Record(this, {Category::Material, Material::MaterialNotTaken, Criticity::OK});
    return error == kNoAlgoError ? success(Std_Succeeded) : failure(Std_Failed);
  }
  const bool turbo = VersionOf(this) >= kTurboVersion;
  // A solver that succeeded settles it, whatever the standard algorithm did. After a failed solve
  // the status tells whether the solver alone failed or both did.
  if (SUCCEEDED(*solverResult)) return success(turbo ? TurboKRD_Succeeded : KRD_Succeeded);
  if (error == kNoAlgoError) return failure(turbo ? TurboKRD_Failed : KRD_Failed);
  failure(turbo ? TurboKRD_Std_Failed : KRD_Std_Failed);
}

HRESULT QOTERvxFlexCurveBuild::m_DisplayBendRadiusWarning() {
  constexpr char kFailed[] = "(((HRESULT)(hr)) < 0)";
  const Tracer trace{"QOTERvxFlexCurveBuild::m_DisplayBendRadiusWarning"};
  const QOTISpecObject_var curve(this);
  if (!curve) return trace("!hFlexCurve");

  QOTUnicodeString method;
  double length = 0.0;
  double slack = 0.0;
  double stored = 0.0;
  HRESULT hr = QOTRvxFlexCurveServices::GetFlexCurveOutput(curve, method, length, slack, stored);
  if (FAILED(hr)) return trace(kFailed, hr);
  // In metres, and compared below with the stored radius as it comes, without the conversion that
  // CheckBendRadius makes.
  const double computed = SmallestBendRadiusOf(curve);
  bool builtByLength = false;
  KibFlexCurveAlgoError error = kNoAlgoError;
  hr = QOTRvxFlexCurveServices::GetFlexAlgoBuildErrorStatus(curve, builtByLength, error);
  if (FAILED(hr)) return trace(kFailed, hr);

  // The parameters exist to give both radii as text for the message. They are made before the
  // comparison, so failing to make one is an error even where no message is due.
  const QOTILmvParmFactory_var factory = Volatile();
  if (!factory) return trace("!hParmFact");
  const QOTILmvParm_var computedRadius = factory->CreateLength("LENGTH", computed);
  if (!computedRadius) return trace("!hLmvComputedBendRadius");
  const QOTILmvParm_var storedRadius = factory->CreateLength("LENGTH", stored);
  if (!storedRadius) return trace("!hLmvStoredBendRadius");
  // A radius exactly at the stored one needs no message, and `hr` is a success code here.
  if (stored <= computed) return hr;

  const char* key = builtByLength ? "FlexibleAlgoBendRadiusWarningLengthMode" : "FlexibleAlgoBendRadiusWarning";
  return QOTFlexCurveServices::AddOrRemoveWarningMessage(curve->GetName(), kFramework, key, /*remove=*/false,
                                                         {TextOf(computedRadius), TextOf(storedRadius)}, /*number=*/0);
}

}  // namespace rvx
