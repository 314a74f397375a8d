#pragma once

#include <optional>
#include <source_location>

#include <cable/QOTIFlexCurveBuild.h>
#include <features/QOTIPVQSpline.h>

#include "frame/Extension.h"

namespace rvx {

/// Builds a flexible curve from its custom curve, or by the standard algorithm and then perhaps by the cable solver.
class QOTERvxFlexCurveBuild final : public Extension<QOTERvxFlexCurveBuild, QOTFlexBuildAdapter> {
 public:
  /// Raises the update error for fewer than two passing points. A failed solve shows only in the warnings.
  HRESULT Build() override;

 private:
  /// Traces the unexpected states of one operation.
  struct Tracer {
    /// Gives `result`.
    HRESULT operator()(const char* condition, HRESULT result = E_FAIL,
                       std::source_location where = std::source_location::current()) const;
    const char* operation;
  };

  HRESULT BuildInScope();
  HRESULT TakeCustomCurve(const QOTISpecObject_var& customCurve);
  void StampConfiguration();
  HRESULT RequireTwoPoints();
  HRESULT BuildByStandardAlgorithm();
  /// Nothing for a curve that is not built by the solver.
  std::optional<HRESULT> BuildBySolver();
  HRESULT m_SetOutputLengthFromCustoCurve(QOTISpecObject* customCurve);
  static HRESULT CopyCustomBody(QOTISpecObject* customCurve, const Tracer& trace, QOTBody_var& copy);

  void CheckEqualPoints();
  HRESULT m_AddInputPointWarninigForCustoCurve(QOTISpecObject* customCurve, QOTIPVQSpline_var spline);
  void CheckLength();
  void CheckBendRadius();
  void RecordAlgorithm(std::optional<HRESULT> solverResult);
  HRESULT m_DisplayBendRadiusWarning();
};

}  // namespace rvx
