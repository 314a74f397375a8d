#include "flexible/QOTERvxKRDCableDefinition.h"

#include <numeric>

#include <cable/QOTIRvxKRDCableServices.h>
#include <routing/QOTIWqmGeomRoute.h>
#include <routing/QOTIWqmSection.h>

#include "flexible/Arrays.h"
#include "flexible/FlexCurve.h"
#include "support/Features.h"
#include "support/Guarded.h"
#include "support/Results.h"
#include "support/Units.h"

namespace rvx {
namespace {

constexpr double kReferenceTemperature = 273.0;

template <class... T>
HRESULT ResetAll(T*... outputs) {
  return (int{Reset(outputs)} & ...) ? S_OK : E_INVALIDARG;
}

}  // namespace

int QOTERvxKRDCableDefinition::SpanCount() { return std::max(PassingPointCountOf(this) - 1, 0); }

HRESULT QOTERvxKRDCableDefinition::GetNodeCount(int* count) {
  if (!count) return E_INVALIDARG;
  if (QOTIPVQSpline_var(this)) *count = PassingPointCountOf(this);
  return S_OK;
}

HRESULT QOTERvxKRDCableDefinition::GetElementCount(int* count) {
  if (!count) return E_INVALIDARG;
  if (QOTIPVQSpline_var(this)) *count = PassingPointCountOf(this) - 1;
  return S_OK;
}

QOTMathVector QOTERvxKRDCableDefinition::LayingDirection() {
  return DirectionAt(this, 1) || TangencySupportAt(this, 1) ? AlignedTangentAt(this, 1) : -QOTMathK;
}

std::vector<double> QOTERvxKRDCableDefinition::ComputeSegmentLengths() {
  const auto positionAt = [&](int index) { return PositionOf(PassingPointOf(this, index)).value_or(QOTMathPoint{}); };
  std::vector<double> lengths;
  for (int span = 1; span <= SpanCount(); ++span) {
    const auto measured = GuardedOr(std::optional<double>(), [&] { return LengthBetween(this, span, span + 1); });
    lengths.push_back(ToMetres(measured ? *measured : positionAt(span).DistanceTo(positionAt(span + 1))));
  }
  return lengths;
}

HRESULT QOTERvxKRDCableDefinition::GetNodeCoordinates(double** coordinates) {
  if (!Reset(coordinates)) return E_INVALIDARG;
  if (PassingPointCountOf(this) < 1) return S_OK;

  const QOTMathVector direction = LayingDirection();
  std::vector<QOTMathVector> nodes{InMetres(PositionOf(PassingPointOf(this, 1)).value_or(QOTMathPoint{}))};
  for (const double length : ComputeSegmentLengths()) nodes.push_back(nodes.back() + length * direction);
  *coordinates = NewArray(nodes);
  return S_OK;
}

HRESULT QOTERvxKRDCableDefinition::GetElementConnectivity(int** pairs) {
  if (!pairs) return E_INVALIDARG;
  std::vector<int> nodes;
  for (int span = 1; span <= SpanCount(); ++span) nodes.insert(nodes.end(), {span, span + 1});
  *pairs = NewArray(nodes);
  return S_OK;
}

HRESULT QOTERvxKRDCableDefinition::GetElementOrientations(double** vectors) {
  if (!vectors) return E_INVALIDARG;
  if (VersionOf(this) >= kPointDataVersion) {
    const QOTIRvxKRDCableServices_var services(this);
    const std::vector<QOTMathVector> orientations = CopyOf(services ? services->GetOrientationVectors() : nullptr);
    *vectors = orientations.empty() ? nullptr : NewArray(orientations);
  } else if (SpanCount() > 0) {
    *vectors = NewArray(std::vector(SpanCount(), AuxiliaryVectorAcross(LayingDirection())));
  }
  return S_OK;
}

HRESULT QOTERvxKRDCableDefinition::GetCrossSections(int* count, int** numbers, double** radii, double** secondRadii) {
  if (FAILED(ResetAll(count, numbers, radii, secondRadii))) return E_INVALIDARG;

  const QOTISpecObject_var curve(this);
  const QOTIWqmGeomRoute_var route = curve ? curve->GetFather() : nullptr;
  double diameter = 0.0;
  double thickness = 0.0;
  if (const QOTIWqmRoundSection_var section{route}) {
    section->GetOuterDiameter(diameter);
    section->GetThickness(thickness);
  }
  const double midWallDiameter = diameter > thickness ? diameter - thickness : thickness;

  *count = SpanCount();
  *numbers = new int[*count];
  std::iota(*numbers, *numbers + *count, 1);
  *radii = NewArray(std::vector(*count, ToMetres(diameter) / 2.0));
  *secondRadii = NewArray(std::vector(*count, ToMetres(midWallDiameter) / 2.0));
  return S_OK;
}

HRESULT QOTERvxKRDCableDefinition::GetReservedCount1(int* count) { return ResetAll(count); }
HRESULT QOTERvxKRDCableDefinition::GetReservedCount2(int* count) { return ResetAll(count); }

HRESULT QOTERvxKRDCableDefinition::GetReservedData1(int* count, double** first, double** second, double** third,
                                                    double** fourth, double** fifth, double** sixth, double** seventh) {
  return ResetAll(count, first, second, third, fourth, fifth, sixth, seventh);
}

HRESULT QOTERvxKRDCableDefinition::GetReservedData2(int* count, double** first, double** second, double** third) {
  return ResetAll(count, first, second, third);
}

HRESULT QOTERvxKRDCableDefinition::GetTemperature(double* temperature) {
  if (!temperature) return E_INVALIDARG;
  *temperature = kReferenceTemperature;
  return S_OK;
}

}  // namespace rvx
