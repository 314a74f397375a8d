/*
 * Describes a flexible curve to the cable solver as a chain of elements between nodes, with
 * orientations, cross sections and a temperature. Each passing point is a node and each pair of
 * neighbours an element, so four points give three elements, numbered from 1. The node coordinates
 * do not follow the curve: they lay the cable out straight, using span lengths measured along it.
 * LayingDirection sets that line for the nodes and, on older curves, for the orientations as well,
 * so the two agree.
 */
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

// Reported for every curve, whatever temperature its own settings hold.
constexpr double kReferenceTemperature = 273.0;

template <class... T>
HRESULT ResetAll(T*... outputs) {
  // Unlike &&, the & operator does not stop at the first failure, so a null output does not keep
  // the others from being reset.
  return (int{Reset(outputs)} & ...) ? S_OK : E_INVALIDARG;
}

}  // namespace

// Without the lower limit, a curve with no points would have -1 spans.
int QOTERvxKRDCableDefinition::SpanCount() { return std::max(PassingPointCountOf(this) - 1, 0); }

/// A count that cannot be read leaves the caller's as it was.
HRESULT QOTERvxKRDCableDefinition::GetNodeCount(int* count) {
  if (!count) return E_INVALIDARG;
  const QOTIPVQSpline_var spline(this);
  if (int points = 0; spline && SUCCEEDED(spline->GetNbPoints(points))) *count = points;
  return S_OK;
}

HRESULT QOTERvxKRDCableDefinition::GetElementCount(int* count) {
  if (!count) return E_INVALIDARG;
  const QOTIPVQSpline_var spline(this);
  if (int points = 0; spline && SUCCEEDED(spline->GetNbPoints(points))) *count = points - 1;
  return S_OK;
}

QOTMathVector QOTERvxKRDCableDefinition::LayingDirection() {
  // The first point's tangent counts only where a direction or a support defines it; otherwise the
  // cable is laid along -QOTMathK.
  return DirectionAt(this, 1) || TangencySupportAt(this, 1) ? AlignedTangentAt(this, 1) : -QOTMathK;
}

std::optional<std::vector<double>> QOTERvxKRDCableDefinition::ComputeSegmentLengths(int spanCount) {
  std::vector<double> lengths;
  for (int span = 1; span <= spanCount; ++span) {
    const auto measured = GuardedOr(std::optional<double>(), [&] { return LengthBetween(this, span, span + 1); });
    // One missing span gives up the whole list, because each node is placed from the one before
    // it.
    if (!measured) return std::nullopt;
    lengths.push_back(ToMetres(*measured));
  }
  return lengths;
}

HRESULT QOTERvxKRDCableDefinition::GetNodeCoordinates(double** coordinates) {
  if (!Reset(coordinates)) return E_INVALIDARG;
  const int pointCount = PassingPointCountOf(this);
  if (pointCount < 1) return S_OK;

  // A cable of some other length would be solved as though it were this one.
  const std::optional<std::vector<double>> lengths = ComputeSegmentLengths(pointCount - 1);
  // No array together with S_OK tells the caller that there are no nodes; callers must check the
  // pointer, not just the result.
  if (!lengths) return S_OK;
  const QOTMathVector direction = LayingDirection();
  // If the first point's position cannot be read, the cable starts at the origin; its length and
  // spacing remain right.
  std::vector<QOTMathVector> nodes{InMetres(PositionOf(PassingPointOf(this, 1)).value_or(QOTMathPoint{}))};
  // Starting at the origin along (0, 0, -1), spans of 2 and 3 metres put the nodes at z = 0, -2
  // and -5.
  for (const double length : *lengths) nodes.push_back(nodes.back() + length * direction);
  *coordinates = NewArray(nodes);
  return S_OK;
}

HRESULT QOTERvxKRDCableDefinition::GetElementConnectivity(int** pairs) {
  if (!pairs) return E_INVALIDARG;
  const int spanCount = SpanCount();
  std::vector<int> nodes;
  // The pairs lie flat in one array: three spans give 1, 2, 2, 3, 3, 4.
  for (int span = 1; span <= spanCount; ++span) nodes.insert(nodes.end(), {span, span + 1});
  *pairs = NewArray(nodes);
  return S_OK;
}

HRESULT QOTERvxKRDCableDefinition::GetElementOrientations(double** vectors) {
  if (!vectors) return E_INVALIDARG;
  // From this version on, the vectors are those that ComputePointData has stored, so it must have
  // run before. Older curves get the same vector for each span, square to the laying direction.
  if (VersionOf(this) >= kPointDataVersion) {
    const QOTIRvxKRDCableServices_var services(this);
    const std::vector<QOTMathVector> orientations = CopyOf(services ? services->GetOrientationVectors() : nullptr);
    *vectors = orientations.empty() ? nullptr : NewArray(orientations);
  } else if (const int spanCount = SpanCount(); spanCount > 0) {
    *vectors = NewArray(std::vector(spanCount, AuxiliaryVectorAcross(LayingDirection())));
  }
  return S_OK;
}

HRESULT QOTERvxKRDCableDefinition::GetCrossSections(int* count, int** numbers, double** radii, double** secondRadii) {
  if (FAILED(ResetAll(count, numbers, radii, secondRadii))) return E_INVALIDARG;

  const QOTISpecObject_var curve(this);
  const QOTIWqmGeomRoute_var route = curve ? curve->GetFather() : nullptr;
  double diameter = 0.0;
  double thickness = 0.0;
  // Without a round section both sizes stay 0, and so do the radii.
  if (const QOTIWqmRoundSection_var section{route}) {
    section->GetOuterDiameter(diameter);
    section->GetThickness(thickness);
  }
  // The second radius runs to the middle of the wall: an outer diameter of 20 mm with a 2 mm wall
  // gives 18, hence radii of 0.010 and 0.009 metres. The thickness stands in when it is not below
  // the diameter, which keeps the value from going negative.
  const double midWallDiameter = diameter > thickness ? diameter - thickness : thickness;

  *count = SpanCount();
  *numbers = new int[*count];
  // Sections are numbered 1, 2, 3 like the elements. With no spans the array has length zero but
  // still exists, and the caller has to free it.
  std::iota(*numbers, *numbers + *count, 1);
  *radii = NewArray(std::vector(*count, ToMetres(diameter) / 2.0));
  *secondRadii = NewArray(std::vector(*count, ToMetres(midWallDiameter) / 2.0));
  return S_OK;
}

HRESULT QOTERvxKRDCableDefinition::GetReservedCount1(int* count) { return ResetAll(count); }
HRESULT QOTERvxKRDCableDefinition::GetReservedCount2(int* count) { return ResetAll(count); }

HRESULT QOTERvxKRDCableDefinition::GetReservedData1(int* count, double** first, double** second, double** third,
                                                    double** fourth, double** fifth, double** sixth, double** seventh) {
  // There is nothing to report here, so the outputs are only reset, which keeps the caller from
  // reading old values.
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
