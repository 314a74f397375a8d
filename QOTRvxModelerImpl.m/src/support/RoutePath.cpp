/*
 * Turns the points of a route into a chain of straight legs and arcs, and measures places by their
 * distance along it. NodesOf reads positions and radii, Through or AsBuilt lays the pieces, and
 * the queries then walk the pieces while adding up their lengths. Each node keeps its own distance
 * along the path, so the node list and the distances stay in step even where points coincide.
 */
#include "support/RoutePath.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <math/QOTRvxMathServices.h>
#include <routing/QOTIWqmRoutePoints.h>

#include "support/Features.h"
#include "support/Routes.h"

namespace rvx {

QOTMathPoint Piece::PointAt(double along) const {
  if (curvature == 0.0) return start + along * tangent;
  const double angle = along * curvature;
  const double halfSine = std::sin(angle / 2.0);
  // The term with the half sine equals 1 - cos(angle), without the loss of digits that the
  // subtraction has at small angles. With curvature 0.01 and 157.08 along, the angle is a quarter
  // turn and the place is start + 100 tangent + 100 inward.
  return start + (1.0 / curvature) * (std::sin(angle) * tangent + 2.0 * halfSine * halfSine * inward);
}

double Piece::Closest(const QOTMathPoint& point) const {
  const QOTMathVector offset = point - start;
  if (curvature == 0.0) return std::clamp(Dot(offset, tangent), 0.0, length);
  double angle = std::atan2(curvature * Dot(offset, tangent), 1.0 - curvature * Dot(offset, inward));
  // Moves the angle into the full turn centred on the middle of the arc, so that a point beyond
  // the arc is clamped to the nearer end. On a quarter arc the limit is -135 degrees: -170 becomes
  // 190 and gives the far end, while -100 stays and gives the start.
  if (angle < length * curvature / 2.0 - QOTPI) angle += 2.0 * QOTPI;
  return std::clamp(angle / curvature, 0.0, length);
}

// Lays a leg up to each corner and then its arc. For corners (0,0), (1000,0), (1000,1000) with
// radius 100 at the middle one, the legs are 900 long, the arc is 157.08, and the nodes lie at 0,
// 978.54 and 1957.08.
std::optional<Path> Path::Through(const std::vector<Node>& nodes) {
  Path path;
  double setBackBefore = 0.0;
  std::optional<int> previous;
  for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
    const QOTMathPoint& corner = nodes[i].position;
    // A point on the one before it adds nothing to the curve.
    if (!previous || corner.DistanceTo(nodes[*previous].position) <= kSamePlace) {
      path.nodes_.push_back(previous ? path.nodes_[*previous] : 0.0);
      if (!previous) previous = i;
      continue;
    }
    const QOTMathPoint& from = nodes[*previous].position;
    const QOTMathVector in = Normalized(corner - from);
    // Coincident points are skipped, since a line to one of them would have no direction. The last
    // distinct corner has no next one and so gets no bend.
    const std::optional<int> next = NextApart(nodes, i);
    QOTMathPoint bendStart = corner;
    QOTMathPoint bendEnd = corner;
    double arcLength = 0.0;
    if (next) {
      QOTMathLine before;
      QOTMathLine after;
      if (FAILED(before.Set(from, corner)) || FAILED(after.Set(corner, nodes[*next].position))) return std::nullopt;
      const QOTRvxMathServices::TurnStatus status = QOTRvxMathServices::CheckTurnRadius(
          before, after, nodes[i].radius, bendStart, bendEnd, nodes[i].computed, arcLength);
      if (status == QOTRvxMathServices::kBendDoesNotFit) return std::nullopt;
      // The test of the radius also guards the division by it below, which is reached only with a
      // positive arc length.
      if (status == QOTRvxMathServices::kNoBend || !(nodes[i].radius > 0.0)) arcLength = 0.0;
    }
    const double setBack = corner.DistanceTo(bendStart);
    const double straight = corner.DistanceTo(from) - setBackBefore - setBack;
    // The bends at both ends of the leg take more than its length, so they overlap. A shortfall
    // within the tolerance passes, and the leg then gets length nought.
    if (straight < -kSamePlace) return std::nullopt;
    path.Append({.start = from + setBackBefore * in, .tangent = in, .length = std::max(straight, 0.0)});
    if (arcLength > 0.0) {
      const QOTMathVector out = Normalized(nodes[*next].position - corner);
      path.nodes_.push_back(path.length_ + arcLength / 2.0);
      // What is left of the outgoing direction without its part along the incoming one points to
      // the inside of the corner, toward the centre.
      path.Append({bendStart, in, Normalized(out - Dot(out, in) * in), 1.0 / nodes[i].radius, arcLength});
    } else {
      path.nodes_.push_back(path.length_);
    }
    setBackBefore = bendEnd.DistanceTo(corner);
    previous = i;
  }
  return path;
}

QOTMathPoint Path::PointAt(double along) const {
  double start = 0.0;
  for (const Piece& piece : pieces_) {
    // The last piece takes whatever lies beyond the end, so rounding in the summed lengths cannot
    // leave a distance without a piece. A path without pieces falls through to the default point.
    if (along <= start + piece.length || &piece == &pieces_.back()) {
      return piece.PointAt(std::clamp(along - start, 0.0, piece.length));
    }
    start += piece.length;
  }
  return QOTMathPoint();
}

QOTMathVector Path::TangentAt(double along) const {
  double start = 0.0;
  for (const Piece& piece : pieces_) {
    // At a corner without an arc the earlier leg wins, so the tangent is the incoming one. The
    // distance is not clamped, but a path starts and ends with straight legs, whose tangent does
    // not change.
    if (along <= start + piece.length || &piece == &pieces_.back()) {
      const double angle = (along - start) * piece.curvature;
      return std::cos(angle) * piece.tangent + std::sin(angle) * piece.inward;
    }
    start += piece.length;
  }
  return {};
}

// Needs `from` to be no greater than `to`. The first of several equally near places wins, and
// `from` comes back when no piece meets the stretch.
double Path::Closest(const QOTMathPoint& point, double from, double to) const {
  double nearest = from;
  double least = std::numeric_limits<double>::infinity();
  double start = 0.0;
  for (const Piece& piece : pieces_) {
    const double end = start + piece.length;
    if (end >= from && start <= to) {
      const double along = std::clamp(start + piece.Closest(point), std::max(from, start), std::min(to, end));
      if (const double distance = point.DistanceTo(piece.PointAt(along - start)); distance < least) {
        least = distance;
        nearest = along;
      }
    }
    start = end;
  }
  return nearest;
}

std::optional<int> Path::NextApart(const std::vector<Node>& nodes, int index) {
  for (int next = index + 1; next < static_cast<int>(nodes.size()); ++next) {
    if (nodes[next].position.DistanceTo(nodes[index].position) > kSamePlace) return next;
  }
  return std::nullopt;
}

void Path::Append(const Piece& piece) {
  pieces_.push_back(piece);
  length_ += piece.length;
}

std::optional<std::vector<Node>> NodesOf(QOTIRvxRoute* route, int pointCount) {
  std::vector<Node> nodes;
  for (int index = 1; index <= pointCount; ++index) {
    const QOTISpecObject_var point = PointAt(route, index);
    const std::optional<QOTMathPoint> position = PositionOf(point, route);
    double radius = 0.0;
    // The default radius serves only where the point gives none. One unreadable point discards the
    // whole list, so a node's position in it is always the point's index less one.
    if (!position ||
        (FAILED(route->GetBendRadiusAtPoint(&index, &radius)) && FAILED(route->GetDefaultBendRadius(&radius)))) {
      return std::nullopt;
    }
    nodes.push_back({*position, radius, QOTIWqmGeomComputedPoint_var(point) != nullptr});
  }
  return nodes;
}

std::optional<Path> Path::AsBuilt(const std::vector<Node>& nodes) {
  if (std::optional<Path> path = Through(nodes)) return path;
  std::vector<Node> corners = nodes;
  // Radius nought keeps Through from making any arc. The result can still be nothing, as when a
  // line cannot be set.
  for (Node& node : corners) node.radius = 0.0;
  return Through(corners);
}

}  // namespace rvx
