/*
 * Decides what can replace the two points where routes meet, and carries a vector back along a
 * polyline. Both functions work on geometry alone and change no route.
 */
#include "topology/MergeJunction.h"

#include <math/QOTMathShapes.h>
#include <math/QOTMathTransformation.h>

#include "support/Features.h"

namespace rvx {

JunctionShape ShapeOfJunction(const std::array<QOTMathPoint, 4>& points) {
  constexpr double kLinesMeet = 0.0001;
  const auto& [before, earlier, later, after] = points;
  QOTMathLine incoming;
  QOTMathLine outgoing;
  if (FAILED(incoming.Set(earlier, earlier - before)) || FAILED(outgoing.Set(later, after - later))) return {};

  if (AreParallel(incoming.GetDirection(), outgoing.GetDirection())) {
    // A sideways jog needs both of its points, and so does a route that doubles back.
    const bool runsOn = Dot(incoming.GetDirection(), outgoing.GetDirection()) > 0.0;
    return {runsOn && incoming.DistanceTo(later) <= kGeometricTolerance ? JunctionShape::kStraight
                                                                        : JunctionShape::kAsItIs};
  }
  double alongOutgoing = 0.0;
  double alongIncoming = 0.0;
  // Lines in space may pass without meeting, and then both points stay. The points (0,0,0),
  // (1,0,0), (2,1,0), (2,2,0) give the corner (2,0,0), where the extended legs cross.
  if (outgoing.DistanceTo(incoming, alongOutgoing, alongIncoming) >= kLinesMeet) return {};
  return {JunctionShape::kCorner, outgoing.EvalPoint(alongOutgoing)};
}

QOTMathVector CarryToStart(QOTMathVector vector, const std::vector<QOTMathPoint>& polyline) {
  constexpr double kNoTurn = 1e-9;
  QOTMathVector direction;
  for (std::size_t end = polyline.size(); end >= 2; --end) {
    const QOTMathVector segment = polyline[end - 1] - polyline[end - 2];
    // A segment this short gives no dependable direction, so the turn is measured between its
    // neighbours instead.
    if (segment.Norm() <= kGeometricTolerance) continue;
    // The rotation takes the later segment's direction onto the earlier one's. Straight runs and
    // exact reversals give no axis and leave the vector as it is.
    if (const QOTMathVector axis = Cross(direction, Normalized(segment)); axis.Norm() > kNoTurn) {
      vector = QOTMathTransformation::Rotation(Normalized(axis), direction.GetAngleTo(segment)) * vector;
    }
    direction = Normalized(segment);
  }
  return vector;
}

}  // namespace rvx
