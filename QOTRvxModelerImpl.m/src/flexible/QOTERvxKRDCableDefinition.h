#pragma once

#include <optional>
#include <vector>

#include <cable/QOTIKRDCableSimulation.h>
#include <product/QOTIMaterialReference.h>

#include "frame/Extension.h"

namespace rvx {

/// A flexible curve as the solver sees it: a node at each passing point, and the route's round section between them.
class QOTERvxKRDCableDefinition final : public Extension<QOTERvxKRDCableDefinition, QOTKRDCableDefinitionAdaptor> {
 public:
  HRESULT GetNodeCount(int* count) override;
  /// The cable lies straight from the first passing point, with the spacing that the points have along the curve.
  /// There are no nodes while a span cannot be measured.
  HRESULT GetNodeCoordinates(double** coordinates) override;
  HRESULT GetElementCount(int* count) override;
  HRESULT GetElementConnectivity(int** pairs) override;
  HRESULT GetElementOrientations(double** vectors) override;
  HRESULT GetCrossSections(int* count, int** numbers, double** radii, double** secondRadii) override;
  HRESULT GetReservedCount1(int* count) override;
  HRESULT GetReservedCount2(int* count) override;
  HRESULT GetReservedData1(int* count, double** first, double** second, double** third, double** fourth, double** fifth,
                           double** sixth, double** seventh) override;
  /// S_FALSE when a default set stands in for the applied material; E_FAIL when that material lacks a value.
  HRESULT GetMaterial(bool* uniform, double** youngsModulus, double** secondModulus, double** shearModulus,
                      double** poissonsRatio, double** density, double** expansion) override;
  HRESULT GetReservedData2(int* count, double** first, double** second, double** third) override;
  HRESULT GetTemperature(double* temperature) override;

 private:
  struct MaterialValues;

  int SpanCount();
  QOTMathVector LayingDirection();
  /// In metres, one for each span; nothing when one of them cannot be measured.
  std::optional<std::vector<double>> ComputeSegmentLengths(int spanCount);

  HRESULT ChooseMaterial(MaterialValues& values);
  static HRESULT GetAppliedMaterial(QOTBaseUnknown* curve, QOTIMaterialReference_var& material);
  static QOTBaseUnknown_var FindRepresentationInstance(const QOTBaseUnknown_var& curve);
};

}  // namespace rvx
