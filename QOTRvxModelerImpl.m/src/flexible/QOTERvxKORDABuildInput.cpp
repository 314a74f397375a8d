/*
 * Gathers what a solve needs to know about a flexible curve's passing points: their types,
 * tangents, auxiliary vectors, coordinates and the number of elements per span. Point lists come
 * from the obstacle provider when it has obstacles, and otherwise from the curve's cable services,
 * which have data only after ComputePointData has run. The lists are treated as parallel, and
 * OfConstrainedPoints cuts them down to the constrained points by index. What is handed on for
 * constrained points therefore follows the order of GetConstrainedPointIndices, or is empty.
 */
#include <memory>
#include <numeric>

#include "flexible/Arrays.h"
#include "flexible/ElementCounts.h"
#include "flexible/FlexCurve.h"
#include "flexible/PointData.h"
#include "flexible/QOTERvxKORDABuild.h"
#include "support/Features.h"

namespace rvx {

void QOTERvxKORDABuild::ReadFlexCurveData() {
  // Clearing first keeps a setting that the call leaves alone from carrying over from an earlier
  // solve.
  settings_ = {};
  QOTRvxFlexCurveServices::GetYq1KORDACurveData(this, settings_.refinement, settings_.defaultMaterial,
                                                settings_.temperature, settings_.pressure);
}

QOTIFluKRDObstacles_var QOTERvxKORDABuild::ObstacleProvider() { return obstaclesSwitchedOn_ ? this : nullptr; }

// The list also stays empty when there is no provider, so both cases end in null and send the
// caller to the curve's own data.
QOTIFluKRDObstacles_var QOTERvxKORDABuild::ProviderWithObstacles() {
  const QOTIFluKRDObstacles_var provider = ObstacleProvider();
  QOTOmxBaseVector<QOTBaseUnknown_var> obstacles;
  if (provider) provider->GetObstacles(obstacles);
  return obstacles.empty() ? nullptr : provider;
}

/// Among obstacles, what the provider has goes before the curve's own data.
template <class T>
std::vector<T> QOTERvxKORDABuild::PointList(const QOTList<T>* (QOTIFluKRDObstacles::*ofProvider)(),
                                            const QOTList<T>* (QOTIRvxKRDCableServices::*ofServices)()) {
  const QOTIFluKRDObstacles_var provider = ProviderWithObstacles();
  // A null list from the provider falls through to the services, while a list that is merely empty
  // is returned as it is. The copy lets callers change entries without touching the shared data.
  if (const QOTList<T>* list = provider ? (*provider.*ofProvider)() : nullptr) return CopyOf(list);
  const QOTIRvxKRDCableServices_var services(this);
  return CopyOf(services ? (*services.*ofServices)() : nullptr);
}

std::vector<int> QOTERvxKORDABuild::CollectPointTypes() {
  return PointList(&QOTIFluKRDObstacles::GetPointTypes, &QOTIRvxKRDCableServices::GetPointTypes);
}

std::vector<QOTMathVector> QOTERvxKORDABuild::GetTangentVectors() {
  return PointList(&QOTIFluKRDObstacles::GetTangents, &QOTIRvxKRDCableServices::GetTangents);
}

std::vector<QOTMathVector> QOTERvxKORDABuild::GetAuxiliaryVectors() {
  return PointList(&QOTIFluKRDObstacles::GetAuxiliaryVectors, &QOTIRvxKRDCableServices::GetOrientationVectors);
}

/// The provider's coordinates count even while it has no obstacles.
std::vector<QOTMathPoint> QOTERvxKORDABuild::GetPointCoordinateLists() {
  QOTIFluKRDObstacles::Coordinates provided;
  if (const QOTIFluKRDObstacles_var provider = ObstacleProvider()) provider->GetPointCoordinates(provided);
  std::vector<QOTMathPoint> points;
  for (const auto& [x, y, z] : provided) points.push_back({x, y, z});

  const QOTIRvxKRDCableServices_var services(this);
  // The two sources are never mixed: one point from the provider is enough to leave the services
  // out.
  if (!points.empty() || !services) return points;
  for (const QOTRawColldouble* triple : CopyOf(services->GetPointCoordinates())) {
    // These collections count from 1, so x, y and z sit at 1, 2 and 3.
    points.push_back({(*triple)[1], (*triple)[2], (*triple)[3]});
  }
  return points;
}

int QOTERvxKORDABuild::CountConstrainedPoints() { return static_cast<int>(GetConstrainedPointIndices().size()); }

// Indices count from 1 over all points: if the second and third of three points are constrained,
// the result is {2, 3}.
std::vector<int> QOTERvxKORDABuild::GetConstrainedPointIndices() {
  const std::vector<int> types = CollectPointTypes();
  std::vector<int> indices;
  for (int index = 1; index <= std::ssize(types); ++index) {
    if (IsConstrained(types[index - 1])) indices.push_back(index);
  }
  return indices;
}

std::vector<QOTMathVector> QOTERvxKORDABuild::OfConstrainedPoints(const Vectors& all) {
  Vectors chosen;
  for (const int index : GetConstrainedPointIndices()) {
    // A list that is too short gives nothing rather than a part, so a vector cannot end up beside
    // the wrong point. Indices {1, 3} with only two vectors give an empty result.
    if (index > std::ssize(all)) return {};
    chosen.push_back(all[index - 1]);
  }
  return chosen;
}

std::vector<QOTMathVector> QOTERvxKORDABuild::CoordinatesOfProvider(double* (QOTIFluKRDObstacles::*get)()) {
  const QOTIFluKRDObstacles_var provider = ProviderWithObstacles();
  // The array becomes ours and is freed with delete[]. It carries no length, so the provider must
  // have filled it for as many vectors as there are constrained points.
  const std::unique_ptr<double[]> array(provider ? (*provider.*get)() : nullptr);
  Vectors coordinates(array ? CountConstrainedPoints() : 0);
  for (int i = 0; i < std::ssize(coordinates); ++i) coordinates[i] = VectorAt(array.get(), i);
  return coordinates;
}

std::vector<QOTMathVector> QOTERvxKORDABuild::GetConstrainedPointCoordinates() {
  Vectors coordinates = CoordinatesOfProvider(&QOTIFluKRDObstacles::GetFinalCoordinates);
  if (!coordinates.empty()) return coordinates;
  // The provider's array covers constrained points alone, but this list covers all points, so it
  // has to be cut down afterwards.
  for (const QOTMathPoint& point : GetPointCoordinateLists()) coordinates.push_back(InMetres(point));
  return OfConstrainedPoints(coordinates);
}

std::vector<QOTMathVector> QOTERvxKORDABuild::GetInitialCoordinates() {
  // Without starting positions from the provider, the solve starts from the constrained positions
  // themselves.
  const Vectors coordinates = CoordinatesOfProvider(&QOTIFluKRDObstacles::GetInitialCoordinates);
  return coordinates.empty() ? GetConstrainedPointCoordinates() : coordinates;
}

/// Where no tangent is imposed the solver still needs one, and gets that of a cable that hangs.
std::vector<QOTMathVector> QOTERvxKORDABuild::GetConstrainedTangents() {
  const std::vector<int> types = CollectPointTypes();
  Vectors tangents = GetTangentVectors();
  for (std::size_t i = 0; i < std::min(types.size(), tangents.size()); ++i) {
    // A point of type kHeldClosePoint gets the hanging tangent even if it has one of its own. This
    // must come before the selection, after which types and tangents would no longer share an
    // index.
    if (tangents[i] == QOTMathVector{} || types[i] == kHeldClosePoint) tangents[i] = -QOTMathK;
  }
  return OfConstrainedPoints(tangents);
}

std::vector<QOTMathVector> QOTERvxKORDABuild::GetConstrainedAuxiliaryVectors() {
  return OfConstrainedPoints(GetAuxiliaryVectors());
}

std::vector<int> QOTERvxKORDABuild::ComputeElementsPerSpan(int spanCount) {
  // Four passing points must go with three spans; a count that does not match gives no element
  // counts.
  if (spanCount < 1 || PassingPointCountOf(this) != spanCount + 1) return {};
  std::vector<double> spanLengths;
  for (int span = 1; span <= spanCount; ++span) {
    const std::optional<double> length = LengthBetween(this, span, span + 1);
    if (!length) return {};
    spanLengths.push_back(*length);
  }
  // A place that the curve passes twice is found only once, and then the spans beside it are measured too long.
  const double cableLength = LengthBetween(this, 1, spanCount + 1).value_or(0.0);
  // Spans of 400 and 700 on a cable of 1000 add up to 1100, so no counts are given. A cable whose
  // whole length cannot be measured counts as 0 and normally fails here too.
  if (std::reduce(spanLengths.begin(), spanLengths.end()) > cableLength + kGeometricTolerance) return {};
  // Curves before kPointDataVersion keep the counts based on span lengths and refinement alone;
  // later ones also weigh the point types.
  if (version_ < kPointDataVersion) return OldElementCountsOf(spanLengths, settings_.refinement);

  return ElementCountsOf(spanLengths, cableLength, CopyOf(QOTIRvxKRDCableServices_var(this)->GetPointTypes()),
                         settings_.refinement);
}

}  // namespace rvx
