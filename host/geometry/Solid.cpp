/*
 * Measures outlines and the solids swept from them. Everything rests on Outline::Reach:
 * Face::Bounds applies it per coordinate axis, and SweptSolid::Bounds joins the boxes of faces
 * placed where the sweep can be outermost. The section's up direction is fixed at the start of the
 * path and carried along it, so that the end faces and the bounds agree on how the section is
 * turned.
 */
#include "host/geometry/Solid.h"

#include <algorithm>

#include "host/math/Math.h"

namespace host {
namespace {

/// The places on a piece at which a section carried along it can be outermost: its ends, and where an arc runs across
/// a coordinate axis.
std::vector<double> ExtremePlaces(const Curve::Piece& piece) {
  std::vector<double> places{0.0, piece.length};
  if (piece.curvature == 0.0) return places;
  for (const QOTMathVector& axis : {QOTMathI, QOTMathJ, QOTMathK}) {
    // The arc's direction at an angle is tangent * cos + inward * sin; this is where its component
    // along the axis vanishes. An arc of curvature 0.01 and length 314 that starts along x and
    // bends towards y gets a place at 157, where it is furthest out in x.
    const double first = std::atan2(-Dot(piece.tangent, axis), Dot(piece.inward, axis));
    // atan2 may give a negative angle, and the zeros are half a turn apart, so three candidates
    // cover an arc of up to a full turn.
    for (const double angle : {first, first + QOTPI, first + 2.0 * QOTPI}) {
      if (angle > 0.0 && angle < piece.length * piece.curvature) places.push_back(angle / piece.curvature);
    }
  }
  return places;
}

}  // namespace

bool Outline::IsValid() const {
  // The sum is finite just when both sizes are, as they must also be positive. A corner radius
  // that is not a number fails its comparison.
  return std::isfinite(width + height) && width > 0.0 && height > 0.0 && cornerRadius >= 0.0 &&
         2.0 * cornerRadius <= std::min(width, height) + kResolution;
}

double Outline::Reach(double alongWidth, double alongHeight) const {
  if (shape == kEllipse) return std::hypot(alongWidth * width, alongHeight * height) / 2.0;
  // A rounded rectangle is a smaller one with a circle run around it. For 400 by 200 with corners
  // of 50, the reach at 45 degrees is 0.707 * 150 + 0.707 * 50 + 50 = 191.4; sharp corners would
  // reach 212.1.
  return std::abs(alongWidth) * (width / 2.0 - cornerRadius) + std::abs(alongHeight) * (height / 2.0 - cornerRadius) +
         cornerRadius * std::hypot(alongWidth, alongHeight);
}

Box Face::Bounds() const {
  // The components of both in-plane axes go in unnormalized, so a stretched frame gives a
  // correspondingly larger box.
  const QOTMathVector reach{outline.Reach(frame.second.x, frame.third.x), outline.Reach(frame.second.y, frame.third.y),
                            outline.Reach(frame.second.z, frame.third.z)};
  return {frame.origin - reach, frame.origin + reach};
}

Ref<SweptSolid> SweptSolid::Make(const Outline& outline, Curve* path, const QOTMathVector& up) {
  return path && outline.IsValid() ? QOTMake<SweptSolid>(outline, *path, up) : nullptr;
}

SweptSolid::SweptSolid(const Outline& outline, Curve& path, const QOTMathVector& up)
    : outline_(outline), path_(&path), up_(PerpendicularTo(path.TangentAt(0.0), up)) {}

std::vector<Face> SweptSolid::EndFaces() const {
  const double end = path_->Length();
  return {{FrameAlong(path_->PointAt(0.0), -path_->TangentAt(0.0), up_), outline_},
          {FrameAlong(path_->PointAt(end), path_->TangentAt(end), UpAt(end)), outline_}};
}

Box SweptSolid::Bounds() const {
  Box bounds;
  QOTMathVector up = up_;
  QOTMathVector tangent = path_->TangentAt(0.0);
  for (const Curve::Piece& piece : path_->Pieces()) {
    // Pieces may meet at an angle. The up direction is first turned from the old tangent to the
    // new one, then carried along the piece, so the order of these steps matters.
    up = TurnWith(up, tangent, piece.tangent);
    for (const double along : ExtremePlaces(piece)) {
      bounds.Add(
          Face{FrameAlong(piece.PointAt(along), piece.TangentAt(along), piece.Carry(up, along)), outline_}.Bounds());
    }
    up = piece.Carry(up, piece.length);
    tangent = piece.TangentAt(piece.length);
  }
  return bounds;
}

Ref<Body> SweptSolid::Transformed(const QOTMathTransformation& transformation) const {
  // Make turns a path that is not a Curve after the transformation into null.
  return Make(outline_, As<Curve>(path_->Transformed(transformation)), transformation * up_);
}

}  // namespace host
