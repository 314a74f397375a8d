/*
 * Builds the curve's result and leaves warnings that tell how it went. A custom curve is copied
 * together with its length; otherwise the standard algorithm runs first and the cable solver, if
 * the curve asks for it, runs after it. The result of the solver is kept apart from the one that
 * is returned. Old warnings and the old update error are cleared before anything else, and the
 * checks that measure the curve come after it has been built.
 */
#include "flexible/QOTERvxFlexCurveBuild.h"

#include <features/QOTIGeometricalElement.h>
#include <geometry/QOTEngTopoServices.h>
#include <runtime/QOTIAlias.h>
#include <runtime/QOTVariables.h>

#include "flexible/FlexCurve.h"
#include "support/Reports.h"
#include "support/Units.h"

namespace rvx {
namespace {

using namespace QOTQuvBuildWarnings;

constexpr char kSourceFile[] = "QOTERvxFlexCurveBuild";

}  // namespace

HRESULT QOTERvxFlexCurveBuild::Tracer::operator()(const char* condition, HRESULT result,
                                                  std::source_location where) const {
  // `where` is a default argument, so it is the line of the caller's check that gets traced and
  // not this one.
  TraceUnexpected(condition, operation, {kSourceFile, static_cast<int>(where.line())});
  return result;
}

HRESULT QOTERvxFlexCurveBuild::Build() {
  // Stands outside the try block because the handler still needs it to pass the exception on.
  const HVTTkCompatCtx scope;
  try {
    return BuildInScope();
  } catch (...) {
    scope.Rethrow();
  }
}

HRESULT QOTERvxFlexCurveBuild::BuildInScope() {
  const bool reveal = IsActive(kRevealSwitch);
  if (const QOTIQuvBuildWarningsAccess_var warnings{this}) warnings->ClearWarnings();
  if (const QOTIUpdateError_var updateError{this}) updateError->ResetUpdateError();

  QOTISpecObject_var customCurve;
  const bool custom = QOTRvxFlexCurveServices::GetFlexCustomCurveAttr(this, customCurve);
  if (const HRESULT taken = custom ? TakeCustomCurve(customCurve) : S_OK; FAILED(taken)) return taken;
  StampConfiguration();
  // For a custom curve this is the result that Build returns. Otherwise the standard algorithm's
  // result replaces it, and the call matters for the exception that it may throw.
  HRESULT result = RequireTwoPoints();
  if (IsActive(kEditionSwitch)) QOTFlexCurveServices::ActivateReportWarning();

  std::optional<HRESULT> solverResult;
  if (!custom) {
    if (reveal) CheckEqualPoints();
    result = BuildByStandardAlgorithm();
    // Runs even if the standard algorithm failed. Its result goes to RecordAlgorithm alone, so a
    // failed solve does not make the build fail.
    solverResult = BuildBySolver();
  } else if (reveal) {
    if (const HRESULT checked = m_AddInputPointWarninigForCustoCurve(customCurve, this); FAILED(checked))
      return checked;
  }

  if (reveal) {
    CheckLength();
    CheckBendRadius();
    RecordAlgorithm(solverResult);
  }
  return result;
}

HRESULT QOTERvxFlexCurveBuild::TakeCustomCurve(const QOTISpecObject_var& customCurve) {
  // Recorded before the length and the body are taken, so the entry is there even if one of these
  // steps fails.
  Record(this, {Category::SolverWarnings, SolverWarnings::ExternalCurve_Succeeded, Criticity::OK});
  if (const HRESULT result = m_SetOutputLengthFromCustoCurve(customCurve); FAILED(result)) return result;
  if (!QOTIGeometricalElement_var(this)) return S_OK;
  // If the copy fails, ReplaceResult gets null and leaves the curve with the result that it had.
  return ReplaceResult(this, QOTMfTopoServices::CopyBody(QOTGmoUtilitiesBody::GetFirstBody(customCurve)));
}

void QOTERvxFlexCurveBuild::StampConfiguration() {
  QOTSoftwareConfiguration_var configuration;
  bool toBeStored = false;
  QOTMfAlgoConfigServices::GetConfiguration(this, configuration, toBeStored);
  if (!toBeStored || !configuration) return;
  configuration->AddModification(QOTKibFlexCurveModif);
  QOTMfAlgoConfigServices::StoreConfiguration(this, configuration);
}

HRESULT QOTERvxFlexCurveBuild::RequireTwoPoints() {
  const QOTIPVQSpline_var spline(this);
  if (!spline) return E_FAIL;
  int count = 0;
  const HRESULT result = spline->GetNbPoints(count);
  // A count that could not be read stays 0 and is treated like too few points.
  if (count > 1) return result;

  const QOTIAlias_var alias(this);
  const auto error = QOTMake<QOTMfErrUpdate>();
  if (!error) return result;
  constexpr int kFirstDiagnostic = 1;
  error->SetDiagnostic(kFirstDiagnostic,
                       MakeError("RvxUpdateError", {alias ? alias->GetAlias() : ""})->GetNLSMessage());
  if (const QOTIUpdateError_var updateError{this}) updateError->SetUpdateError(error);
  // Leaves through the handler in Build, so the error has to be set on the curve before this.
  error->Throw(kSourceFile, __LINE__);
}

HRESULT QOTERvxFlexCurveBuild::BuildByStandardAlgorithm() {
  const HRESULT built = QOTFlexBuildAdapter::Build();
  if (QOTQuvVariablesManager::GetRecordXQTVersion("MinBendRadiusWarning", 1) == 0 || !IsActive(kEditionSwitch)) {
    return built;
  }
  // Shown even after a failed build, but the build's own failure is what gets returned.
  const HRESULT displayed = m_DisplayBendRadiusWarning();
  return FAILED(built) ? built : displayed;
}

std::optional<HRESULT> QOTERvxFlexCurveBuild::BuildBySolver() {
  if (QOTRvxFlexCurveServices::GetFlexibleAlgoBuild(this) != QOTRvxFlexCurveServices::kCableSolver) return std::nullopt;
  if (IsActive(kEditionSwitch)) QOTFlexCurveServices::FlexFailedWarningDisplayed(true);
  const QOTIRvxKORDABuild_var solver(this);
  // E_FAIL means that the solver was wanted and is not there, while the empty value above means
  // that it was not wanted. RecordAlgorithm reports the two differently.
  return solver ? solver->BuildFlexCurve() : E_FAIL;
}

HRESULT QOTERvxFlexCurveBuild::CopyCustomBody(QOTISpecObject* customCurve, const Tracer& trace, QOTBody_var& copy) {
  const QOTBody_var body = QOTGmoUtilitiesBody::GetFirstBody(customCurve);
  if (!body) return trace("!qiCustoBody");
  copy = QOTMfTopoServices::CopyBody(body);
  return copy ? S_OK : trace("!qiNewCustoBody");
}

// Measures the custom curve from end to end along a copy of its body and stores that as the output
// length.
HRESULT QOTERvxFlexCurveBuild::m_SetOutputLengthFromCustoCurve(QOTISpecObject* customCurve) {
  constexpr char kFailed[] = "(((HRESULT)(hr)) < 0)";
  const Tracer trace{"QOTERvxFlexCurveBuild::m_SetOutputLengthFromCustoCurve"};
  if (!customCurve) return trace("!ipSpecCustoCurve", E_INVALIDARG);
  QOTBody_var body;
  // CopyCustomBody has already traced the cause, so it is not traced again.
  if (FAILED(CopyCustomBody(customCurve, trace, body))) return E_FAIL;

  QOTMathPoint start;
  QOTMathPoint end;
  if (const HRESULT hr = QOTEngTopoServices::GetExtremities(body, start, end); FAILED(hr)) return trace(kFailed, hr);
  // The distance is measured between bodies, so both end points are first made into bodies by the
  // custom curve's own factory.
  const QOTGeoFactory_var factory = QOTGmoUtilitiesBody::GetGeoFactory(customCurve);
  QOTBody_var from;
  QOTBody_var to;
  if (!QOTGmoUtilitiesBody::GetBodyFromMathPoint(factory, start, from) || !from) {
    return trace("!bRc || (static_cast<QOTBaseUnknown*>(nullptr)) == spStartPtBody");
  }
  if (!QOTGmoUtilitiesBody::GetBodyFromMathPoint(factory, end, to) || !to) {
    return trace("!bRc || (static_cast<QOTBaseUnknown*>(nullptr)) == spEndptBody");
  }
  double length = -1.0;
  if (const HRESULT hr = QOTEngTopoServices::GetCurvilinearDistance(body, from, to, length); FAILED(hr)) {
    return trace(kFailed, hr);
  }

  if (!QOTISpecObject_var(this)) return trace("!qiFlexCurve");
  const QOTIFlexCurveParameter_var parameters(this);
  // The distance is in millimetres and the parameter takes metres: 1250 is stored as 1.25.
  return parameters ? parameters->SetOutputLength(ToMetres(length)) : trace("!qiFlexParam");
}

}  // namespace rvx
