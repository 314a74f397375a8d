#include "host/geometry/Curve.h"

#include <algorithm>

#include "host/math/Math.h"

namespace host {
namespace {

/// The arc at one corner of a polyline.
struct Bend {
  double setBack = 0.0;  ///< From the corner to each end of the arc.
  double angle = 0.0;
  QOTMathVector inward;
};

std::optional<Bend> BendBetween(const QOTMathVector& in, const QOTMathVector& out, double radius) {
  if (!(radius >= 0.0)) return std::nullopt;
  const std::optional<QOTMathVector> inward = UnitAcross(out, in);
  if (radius == 0.0 || (!inward && Dot(in, out) > 0.0)) return Bend{};
  if (!inward) return std::nullopt;
  const double angle = in.GetAngleTo(out);
  return Bend{radius * std::tan(angle / 2.0), angle, *inward};
}

std::vector<Curve::Corner> WithoutRepeats(const std::vector<Curve::Corner>& corners) {
  std::vector<Curve::Corner> distinct;
  for (const Curve::Corner& corner : corners) {
    const bool repeats = !distinct.empty() && distinct.back().position.DistanceTo(corner.position) <= kResolution;
    if (!repeats) distinct.push_back(corner);
  }
  return distinct;
}

}  // namespace

QOTMathPoint Curve::Piece::PointAt(double along) const {
  if (curvature == 0.0) return start + along * tangent;
  const double angle = along * curvature;
  const double halfSine = std::sin(angle / 2.0);
  return start + (std::sin(angle) * tangent + 2.0 * halfSine * halfSine * inward) / curvature;
}

QOTMathVector Curve::Piece::TangentAt(double along) const {
  return std::cos(along * curvature) * tangent + std::sin(along * curvature) * inward;
}

QOTMathVector Curve::Piece::Carry(const QOTMathVector& vector, double along) const {
  if (curvature == 0.0) return vector;
  return QOTMathTransformation::Rotation(Cross(tangent, inward), along * curvature) * vector;
}

double Curve::Piece::Closest(const QOTMathPoint& point) const {
  const QOTMathVector offsetOfPoint = point - start;
  if (curvature == 0.0) return std::clamp(Dot(offsetOfPoint, tangent), 0.0, length);

  double angle = std::atan2(curvature * Dot(offsetOfPoint, tangent), 1.0 - curvature * Dot(offsetOfPoint, inward));
  if (angle < length * curvature / 2.0 - QOTPI) angle += 2.0 * QOTPI;
  return std::clamp(angle / curvature, 0.0, length);
}

Ref<Curve> Curve::Segment(const QOTMathPoint& from, const QOTMathPoint& to) { return Filleted({{from}, {to}}); }

Ref<Curve> Curve::Filleted(const std::vector<Corner>& corners) {
  const std::vector<Corner> distinct = WithoutRepeats(corners);
  const auto curve = QOTMake<Curve>();
  double previousSetBack = 0.0;
  for (std::size_t i = 1; i < distinct.size(); ++i) {
    const QOTMathPoint& from = distinct[i - 1].position;
    const auto& [corner, radius] = distinct[i];
    const std::optional<QOTMathVector> in = UnitOf(corner - from);
    if (!in) return nullptr;

    const bool last = i + 1 == distinct.size();
    const std::optional<Bend> bend =
        last ? Bend{} : BendBetween(*in, Normalized(distinct[i + 1].position - corner), radius);
    if (!bend) return nullptr;
    const double straight = from.DistanceTo(corner) - previousSetBack - bend->setBack;
    if (!(straight >= -kResolution)) return nullptr;

    curve->Append({.start = from + previousSetBack * *in, .tangent = *in, .length = straight});
    if (bend->angle > 0.0) {
      curve->knots_.push_back({corner, curve->LengthSoFar() + radius * bend->angle / 2.0});
      curve->Append({corner - bend->setBack * *in, *in, bend->inward, 1.0 / radius, radius * bend->angle});
    }
    previousSetBack = bend->setBack;
  }
  return UnlessEmpty(curve);
}

Ref<Curve> Curve::Through(const std::vector<Station>& stations) {
  const auto curve = QOTMake<Curve>();
  for (std::size_t i = 1; i < stations.size(); ++i) {
    const QOTMathPoint& from = stations[i - 1].position;
    const QOTMathPoint& to = stations[i].position;
    const std::optional<QOTMathVector> out = UnitOf(stations[i - 1].tangent);
    const std::optional<QOTMathVector> in = UnitOf(stations[i].tangent);
    if (!out || !in || !IsFinite(from) || !IsFinite(to)) return nullptr;
    const QOTMathVector chord = to - from;
    if (chord.Norm() <= kResolution) continue;

    // The two arcs have tangent legs of one length, `leg`, which solves |chord - leg (out + in)| = 2 leg.
    const double ahead = Dot(chord, *out + *in);
    const double spread = (*out - *in).SquareNorm();
    const double leg = chord.SquareNorm() / (ahead + std::sqrt(ahead * ahead + spread * chord.SquareNorm()));
    if (!std::isfinite(leg) || leg <= 0.0) return nullptr;
    const QOTMathVector across = (to - leg * *in) - (from + leg * *out);
    const QOTMathPoint joint = from + leg * *out + 0.5 * across;
    curve->AppendArc(from, *out, joint);
    curve->AppendArc(joint, Normalized(across), to);
  }
  return UnlessEmpty(curve);
}

Ref<Curve> Curve::Trimmed(double from, double to) const {
  const auto curve = QOTMake<Curve>();
  for (const Piece& piece : pieces_) {
    const double first = std::max(from - piece.offset, 0.0);
    const double last = std::min(to - piece.offset, piece.length);
    if (last <= first) continue;
    curve->Append({piece.PointAt(first), piece.TangentAt(first), piece.Carry(piece.inward, first), piece.curvature,
                   last - first});
  }
  for (const Knot& knot : knots_) {
    if (knot.along >= from && knot.along <= to)
      curve->knots_.push_back({knot.corner, knot.along - std::max(from, 0.0)});
  }
  return UnlessEmpty(curve);
}

std::optional<QOTMathLine> Curve::AsLine() const {
  const Piece& first = pieces_.front();
  const bool straight = std::ranges::all_of(pieces_, [&](const Piece& piece) {
    return piece.curvature == 0.0 && piece.tangent.GetAngleTo(first.tangent) <= kAngularResolution;
  });
  return straight ? std::optional(QOTMathLine(first.start, first.tangent)) : std::nullopt;
}

QOTMathPoint Curve::PointAt(double along) const {
  const Piece& piece = PieceAt(along);
  return piece.PointAt(along);
}

QOTMathVector Curve::TangentAt(double along) const {
  const Piece& piece = PieceAt(along);
  return piece.TangentAt(along);
}

QOTMathVector Curve::Carry(QOTMathVector vector, double along) const {
  const Piece& last = PieceAt(along);
  for (const Piece* piece = pieces_.data(); piece != &last; ++piece) {
    vector = TurnWith(piece->Carry(vector, piece->length), piece->TangentAt(piece->length), (piece + 1)->tangent);
  }
  return last.Carry(vector, along);
}

double Curve::Locate(const QOTMathPoint& point) const {
  for (const Knot& knot : knots_) {
    if (knot.corner.DistanceTo(point) <= kResolution) return knot.along;
  }
  double best = 0.0;
  double leastDistance = Box::kFar;
  for (const Piece& piece : pieces_) {
    if (piece.start.DistanceTo(point) - piece.length > leastDistance) continue;
    const double along = piece.Closest(point);
    if (const double distance = piece.PointAt(along).DistanceTo(point); distance < leastDistance) {
      leastDistance = distance;
      best = piece.offset + along;
    }
  }
  return best;
}

double Curve::LocateAsEnd(const QOTMathPoint& point) const {
  const bool atSeam = std::max(point.DistanceTo(PointAt(0.0)), point.DistanceTo(PointAt(Length()))) <= kResolution;
  return atSeam ? Length() : Locate(point);
}

Ref<Body> Curve::Transformed(const QOTMathTransformation& transformation) const {
  const auto curve = QOTMake<Curve>();
  curve->pieces_ = pieces_;
  curve->knots_ = knots_;
  for (Piece& piece : curve->pieces_) {
    piece.start = transformation * piece.start;
    piece.tangent = transformation * piece.tangent;
    piece.inward = transformation * piece.inward;
  }
  for (Knot& knot : curve->knots_) knot.corner = transformation * knot.corner;
  return curve;
}

Ref<Curve> Curve::UnlessEmpty(Ref<Curve> curve) { return curve->pieces_.empty() ? nullptr : std::move(curve); }

void Curve::Append(Piece piece) {
  // Rounding leaves slivers between arcs that touch; they have no direction worth keeping.
  constexpr double kSliver = 1e-9;
  piece.offset = LengthSoFar();
  if (piece.length > kSliver) pieces_.push_back(piece);
}

void Curve::AppendArc(const QOTMathPoint& from, const QOTMathVector& tangent, const QOTMathPoint& to) {
  const QOTMathVector chord = to - from;
  const std::optional<QOTMathVector> inward = UnitAcross(chord, tangent);
  if (!inward) return Append({.start = from, .tangent = Normalized(chord), .length = chord.Norm()});
  const double halfAngle = tangent.GetAngleTo(chord);
  const double curvature = 2.0 * std::sin(halfAngle) / chord.Norm();
  Append({from, tangent, *inward, curvature, 2.0 * halfAngle / curvature});
}

/// Also makes `along` relative to the piece.
const Curve::Piece& Curve::PieceAt(double& along) const {
  const auto after = std::ranges::upper_bound(pieces_.begin() + 1, pieces_.end(), along, {}, &Piece::offset);
  const Piece& piece = *(after - 1);
  along = std::clamp(along - piece.offset, 0.0, piece.length);
  return piece;
}

}  // namespace host
