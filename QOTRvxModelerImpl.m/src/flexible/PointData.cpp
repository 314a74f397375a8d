/*
 * Turns the passing points of the model into the types, positions, tangents and orientations that
 * the solver gets. A first pass goes through the points in order, because the type of a point
 * depends on the one before it and may change that one too. Tangents along rigid spans and the
 * orientations follow only if every point has a body. Close points get their newer type at the
 * very end.
 */
#include "flexible/PointData.h"

#include <algorithm>

#include <math/QOTMathShapes.h>

#include "flexible/Versions.h"

namespace rvx {
namespace {

constexpr QOTMathVector kZero;

bool HasNoSlack(const PassingPoint& point) { return point.localSlack == -1.0 || point.localSlack == -2.0; }

/// Both ends are found in the same way.
std::optional<QOTMathVector> ChordBetween(const PassingPoint& from, const PassingPoint& to) {
  // A point feature and a vertex give no chord between them, even though both positions are known.
  if (from.asPoint && to.asPoint) return *to.asPoint - *from.asPoint;
  if (from.asVertex && to.asVertex) return *to.asVertex - *from.asVertex;
  return std::nullopt;
}

QOTMathVector UnitUnlessShort(const QOTMathVector& vector, double tolerance) {
  return vector.Norm() < tolerance ? vector : Normalized(vector);
}

/// For the point `i`, which follows one of the type kRigidStart.
void TypeByDistance(const std::vector<PassingPoint>& points, std::size_t i, std::vector<CablePoint>& cable) {
  // Stored curves were typed in single precision.
  constexpr float kLeastStraightSpan = 20.0F;
  // A chord that cannot be found counts as 0, so the point becomes a close one. At 25 mm the point
  // before turns into kStraightStart and this one is ordinary; at 12 mm the one before stays
  // kRigidStart and this one is close.
  const auto distance = static_cast<float>(ChordBetween(points[i - 1], points[i]).value_or(kZero).Norm());
  if (distance >= kLeastStraightSpan) cable[i - 1].type = kStraightStart;
  cable[i].type = distance >= kLeastStraightSpan ? kOrdinaryPoint : kClosePoint;
}

/// The cable runs along a span that has no slack.
void AlignWithRigidSpans(const std::vector<PassingPoint>& points, std::vector<CablePoint>& cable) {
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    if (points[i].alignedTangent) continue;
    // When two points in a row have no slack, the first pass leaves the span between them
    // unmeasured. It is measured here, before the types are used below.
    if (i >= 2 && cable[i].type >= kRigidStart && cable[i - 1].type == kRigidStart) TypeByDistance(points, i, cable);

    const std::optional<QOTMathVector> chord = ChordBetween(points[i], points[i + 1]);
    // A point that ends a rigid span is passed over, which keeps the tangent it was given from
    // that span.
    if (!chord || cable[i].type < kRigidStart || (i > 0 && cable[i - 1].type > kOrdinaryPoint)) continue;
    cable[i].tangent = *chord;
    if (cable[i].type == kStraightStart) cable[i + 1].tangent = *chord;
  }
}

/// A vector that is parallel to no imposed tangent, and level across the chord where it can be.
QOTMathVector ReferenceVectorOf(const std::vector<CablePoint>& cable, const QOTMathVector& chord) {
  const auto isAlong = [](const QOTMathVector& a, const QOTMathVector& b) {
    return a != kZero && Cross(a, b) == kZero;
  };
  const auto meetsTangent = [&](const QOTMathVector& vector) {
    return std::ranges::any_of(
        cable, [&](const CablePoint& point) { return IsConstrained(point.type) && isAlong(point.tangent, vector); });
  };

  // Turns the level part of the chord by a right angle: (3, 4, 7) gives (-4, 3, 0). A vertical or
  // missing chord leaves zero, and the y axis takes its place.
  QOTMathVector reference{-chord.y, chord.x, 0.0};
  if (reference == kZero) reference = QOTMathJ;
  if (meetsTangent(reference)) {
    // No two of these are parallel, so each tangent and the chord can reject only one.
    reference = QOTMathI;
    while (meetsTangent(reference) || isAlong(chord, reference)) reference = reference + QOTMathVector{1.0, 1.0, -1.0};
  }

  constexpr double kNegligible = 0.0001;
  std::vector<double*> small{&reference.x, &reference.y, &reference.z};
  std::erase_if(small, [](const double* component) { return std::abs(*component) >= kNegligible; });
  if (small.size() == 1) *small.front() = 0.0;
  return reference;
}

void Orient(const std::vector<PassingPoint>& points, std::vector<CablePoint>& cable) {
  const QOTMathVector reference = ReferenceVectorOf(cable, ChordBetween(points.front(), points.back()).value_or(kZero));
  for (std::size_t i = 0; i < points.size(); ++i) {
    const std::optional<QOTMathVector>& aligned = points[i].alignedTangent;
    // Overrides a tangent that a neighbouring rigid span may have written.
    if (aligned) cable[i].tangent = *aligned;
    cable[i].orientation = aligned ? QOTMathPlane(QOTMathPoint{}, *aligned).GetFirstDirection() : reference;
  }
}

}  // namespace

std::vector<CablePoint> CablePointsOf(const std::vector<PassingPoint>& points, double tolerance, short version) {
  std::vector<CablePoint> cable(points.size());
  QOTMathPoint position;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const PassingPoint& point = points[i];
    // Declared outside the loop so that a point without a position of its own takes that of the
    // point before it.
    position = point.asPoint.value_or(point.asVertex.value_or(position));
    cable[i].position = position;
    // The last point has no span after it, so its slack is not asked for.
    if (i + 1 < points.size() && HasNoSlack(point)) {
      cable[i].type = kRigidStart;
    } else if (i > 0 && cable[i - 1].type == kRigidStart) {
      TypeByDistance(points, i, cable);
    }
    if (!point.hasBody) continue;
    cable[i].tangent = UnitUnlessShort(point.tangent, tolerance);
    cable[i].orientation = UnitUnlessShort(kZero, tolerance);
  }

  if (std::ranges::all_of(points, &PassingPoint::hasBody)) {
    AlignWithRigidSpans(points, cable);
    Orient(points, cable);
  }
  // Has to come last: kHeldClosePoint is greater than kRigidStart, so the comparisons in
  // AlignWithRigidSpans would take such a point for the start of a rigid span.
  for (CablePoint& point : cable) {
    if (point.type == kClosePoint && version >= kClosePointVersion) point.type = kHeldClosePoint;
  }
  return cable;
}

}  // namespace rvx
