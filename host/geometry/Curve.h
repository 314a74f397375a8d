#pragma once

#include <optional>
#include <vector>

#include "host/geometry/Body.h"

namespace host {

/// A chain of straight and circular pieces, measured by the length along it. It always has a length.
class Curve final : public Class<Curve, Body> {
 public:
  struct Piece {
    QOTMathPoint start;
    QOTMathVector tangent;  ///< A unit vector.
    QOTMathVector inward;   ///< The unit vector from the start towards the centre of an arc.
    double curvature = 0.0;
    double length = 0.0;
    double offset = 0.0;  ///< The length of the curve before this piece.

    QOTMathPoint PointAt(double along) const;
    QOTMathVector TangentAt(double along) const;
    /// `vector` as it is after it was carried that far along the piece without twist.
    QOTMathVector Carry(const QOTMathVector& vector, double along) const;
    double Closest(const QOTMathPoint& point) const;
  };

  struct Corner {
    QOTMathPoint position;
    double radius = 0.0;
  };

  struct Station {
    QOTMathPoint position;
    QOTMathVector tangent;
  };

  // Each of these gives null for a curve that cannot exist.
  static Ref<Curve> Segment(const QOTMathPoint& from, const QOTMathPoint& to);
  /// A polyline with an arc at each corner. Consecutive corners may coincide; the arcs must fit on their legs.
  static Ref<Curve> Filleted(const std::vector<Corner>& corners);
  /// A smooth curve that passes each station along its tangent, with two arcs from one to the next.
  static Ref<Curve> Through(const std::vector<Station>& stations);
  /// The stretch between two lengths, in this curve's direction.
  Ref<Curve> Trimmed(double from, double to) const;

  double Length() const { return pieces_.back().offset + pieces_.back().length; }
  const std::vector<Piece>& Pieces() const { return pieces_; }
  /// The line that the curve lies on, when it is straight.
  std::optional<QOTMathLine> AsLine() const;

  // A length outside the curve counts as its nearer end.
  QOTMathPoint PointAt(double along) const;
  QOTMathVector TangentAt(double along) const;
  /// `vector`, given at the start, as it is after it was carried that far without twist.
  QOTMathVector Carry(QOTMathVector vector, double along) const;

  /// The length at which the curve comes closest to the point. A corner counts from the middle of its arc.
  double Locate(const QOTMathPoint& point) const;
  /// The same, but where a closed curve meets itself it gives the end and not the start.
  double LocateAsEnd(const QOTMathPoint& point) const;

  Ref<Body> Transformed(const QOTMathTransformation& transformation) const override;

 private:
  struct Knot {
    QOTMathPoint corner;
    double along;
  };

  static Ref<Curve> UnlessEmpty(Ref<Curve> curve);
  double LengthSoFar() const { return pieces_.empty() ? 0.0 : Length(); }
  void Append(Piece piece);
  void AppendArc(const QOTMathPoint& from, const QOTMathVector& tangent, const QOTMathPoint& to);
  const Piece& PieceAt(double& along) const;

  std::vector<Piece> pieces_;
  std::vector<Knot> knots_;
};

}  // namespace host
