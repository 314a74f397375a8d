#pragma once

#include <optional>
#include <vector>

#include <math/QOTMathVector.h>
#include <routing/QOTIRvxRoute.h>

// The curve of a route worked out from its points and their bends, as the platform's turn-radius check lays them, and
// places measured along it.
namespace rvx {

/// A piece of a route's curve: a straight leg, or the arc of a bend.
struct Piece {
  QOTMathPoint start;
  QOTMathVector tangent;
  QOTMathVector inward;    ///< Toward the centre of an arc.
  double curvature = 0.0;  ///< Nought on a straight leg.
  double length = 0.0;

  QOTMathPoint PointAt(double along) const;
  QOTMathVector TangentAt(double along) const;
  /// How far along the piece lies the place on it nearest to the point.
  double Closest(const QOTMathPoint& point) const;
};

/// A point of a route, as its curve bends there.
struct Node {
  QOTMathPoint position;
  double radius = 0.0;
  bool computed = false;
};

inline constexpr double kSamePlace = 1e-6;  ///< Millimetres.

/// The curve that a route through the nodes has: straight legs, and an arc at each corner where a bend fits. A node
/// lies where it counts from, in the middle of its bend.
class Path {
 public:
  /// Nothing when a bend does not fit between its neighbours.
  static std::optional<Path> Through(const std::vector<Node>& nodes);
  /// As a route that its last edit left with bends that do not fit runs: told by its corners then.
  static std::optional<Path> AsBuilt(const std::vector<Node>& nodes);

  /// How far along the path the node at the position in the list lies.
  double At(int position) const { return nodes_[position]; }
  int NodeCount() const { return static_cast<int>(nodes_.size()); }
  double Length() const { return length_; }
  /// The place that lies the distance along the path, within its ends.
  QOTMathPoint PointAt(double along) const;
  QOTMathVector TangentAt(double along) const;

  /// How far along the path lies the place between `from` and `to` that is nearest to the point.
  double Closest(const QOTMathPoint& point, double from, double to) const;

 private:
  static std::optional<int> NextApart(const std::vector<Node>& nodes, int index);
  void Append(const Piece& piece);

  std::vector<Piece> pieces_;
  std::vector<double> nodes_;
  double length_ = 0.0;
};

/// In global coordinates, with the bend that each has. Nothing when a point or its bend cannot be read.
std::optional<std::vector<Node>> NodesOf(QOTIRvxRoute* route, int pointCount);

}  // namespace rvx
