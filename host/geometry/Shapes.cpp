/*
 * Builds ruled solids and spherical zones, and derives their end faces, bounds and transformed
 * copies. The factories Extruded and Revolved reduce their input to two sections and pass them to
 * Through, which refuses flat shapes. Sections keep the normals they were built with; EndFaces
 * turns them outward on request.
 */
#include "host/geometry/Shapes.h"

#include <algorithm>

#include "host/math/Math.h"

namespace host {
namespace {

Face Disc(const QOTMathPoint& centre, const QOTMathVector& normal, double radius) {
  return {FrameAlong(centre, normal, QOTMathK), Outline::Circle(2.0 * radius)};
}

Face FacingAwayFrom(const Face& neighbour, Face face) {
  QOTMathAxis& frame = face.frame;
  // The neighbouring section lies inside the solid, so an outward normal points away from it.
  if (Dot(frame.first, frame.origin - neighbour.frame.origin) < 0.0) frame.first = -frame.first;
  // Turning the normal round makes the frame left-handed. Reversing the second axis restores it
  // and leaves the third, the up direction, alone.
  if (Dot(frame.first, Cross(frame.second, frame.third)) < 0.0) frame.second = -frame.second;
  return face;
}

std::optional<Face> CastOnto(const QOTMathPlane& plane, const Face& profile, const QOTMathVector& direction) {
  const std::optional<QOTMathPoint> centre = Pierce(plane, {profile.frame.origin, direction});
  if (!centre) return std::nullopt;
  const QOTMathVector normal = plane.GetNormal();
  // Slides a vector along the direction until it lies in the plane. With the direction along z and
  // a normal of (0.866, 0, 0.5), the axis (1, 0, 0) becomes (1, 0, -1.732), twice as long: the
  // stretch of a cut at 60 degrees. The direction must not be parallel to the plane.
  const auto cast = [&](const QOTMathVector& v) { return v - Dot(v, normal) / Dot(direction, normal) * direction; };
  return Face{{*centre, normal, cast(profile.frame.second), cast(profile.frame.third)}, profile.outline};
}

}  // namespace

Ref<RuledSolid> RuledSolid::Through(std::vector<Face> sections) {
  const auto flat = [](const Face& a, const Face& b) {
    // Measures the step to the next section along the normal, so a mere sideways shift counts as
    // flat. The negation also catches a distance that is not a number.
    return !(std::abs(Dot(b.frame.origin - a.frame.origin, a.frame.first)) > kResolution);
  };
  if (sections.size() < 2 || std::ranges::adjacent_find(sections, flat) != sections.end()) return nullptr;
  return QOTMake<RuledSolid>(std::move(sections));
}

Ref<RuledSolid> RuledSolid::Extruded(const Face& profile, const QOTMathVector& direction, const QOTMathPlane& from,
                                     const QOTMathPlane& to) {
  const std::optional<Face> start = CastOnto(from, profile, direction);
  const std::optional<Face> end = CastOnto(to, profile, direction);
  if (!start || !end || std::abs(Dot(direction, profile.frame.first)) < kAngularResolution) return nullptr;

  const double length = start->frame.origin.DistanceTo(end->frame.origin);
  // The most that tilted ends can take from the length at any point of the rim. For a circle 100
  // wide with one square end and one at 45 degrees, the second axes differ by 1 along the
  // direction, so this is 50 and the centre line must be at least that long.
  const double lostAtRim = profile.outline.Reach(Dot(end->frame.second - start->frame.second, direction),
                                                 Dot(end->frame.third - start->frame.third, direction));
  return length + kResolution >= lostAtRim ? Through({*start, *end}) : nullptr;
}

Ref<RuledSolid> RuledSolid::Revolved(const QOTMathPoint& from, const QOTMathPoint& to, const QOTMathLine& axis) {
  const auto circleThrough = [&](const QOTMathPoint& rim) {
    // A point on the axis gives a disc of radius zero, the tip of a cone.
    const QOTMathPoint centre = QOTMathPlane(rim, axis.GetDirection()).Project(axis.GetOrigin());
    return Disc(centre, axis.GetDirection(), centre.DistanceTo(rim));
  };
  return Through({circleThrough(from), circleThrough(to)});
}

std::vector<Face> RuledSolid::EndFaces() const {
  // Needs at least two sections, as Through ensures. With exactly two, each is the other's
  // neighbour.
  return {FacingAwayFrom(sections_[1], sections_.front()), FacingAwayFrom(sections_.end()[-2], sections_.back())};
}

Box RuledSolid::Bounds() const {
  Box bounds;
  // Straight lines between sections cannot reach beyond them, so the sections alone decide the
  // box.
  for (const Face& section : sections_) bounds.Add(section.Bounds());
  return bounds;
}

Ref<Body> RuledSolid::Transformed(const QOTMathTransformation& transformation) const {
  std::vector<Face> sections = sections_;
  for (Face& section : sections) section = transformation * section;
  return QOTMake<RuledSolid>(std::move(sections));
}

std::vector<Face> SphericalZone::EndFaces() const {
  const auto parallel = [&](double latitude, const QOTMathVector& normal) {
    // Latitudes are in radians. At 30 degrees on a radius of 100, the disc lies 50 along the axis
    // and has a radius of 86.6.
    return Disc(axis_.EvalPoint(radius_ * std::sin(latitude)), normal, radius_ * std::cos(latitude));
  };
  return {parallel(south_, -axis_.GetDirection()), parallel(north_, axis_.GetDirection())};
}

double SphericalZone::Reach(const QOTMathVector& direction) const {
  const double latitude = QOTPI / 2.0 - direction.GetAngleTo(axis_.GetDirection());
  // The furthest point lies at the zone's latitude nearest to that of the direction. For a zone
  // from 0 to 30 degrees with radius 100, the direction of the pole is 60 degrees away, and the
  // reach is 100 * cos 60 = 50.
  return radius_ * std::cos(latitude - std::clamp(latitude, south_, north_));
}

Box SphericalZone::Bounds() const {
  // A zone need not be symmetric about the centre, so each side takes its own reach.
  return {axis_.GetOrigin() - QOTMathVector{Reach(-QOTMathI), Reach(-QOTMathJ), Reach(-QOTMathK)},
          axis_.GetOrigin() + QOTMathVector{Reach(QOTMathI), Reach(QOTMathJ), Reach(QOTMathK)}};
}

Ref<Body> SphericalZone::Transformed(const QOTMathTransformation& transformation) const {
  const QOTMathLine axis(transformation * axis_.GetOrigin(), transformation * axis_.GetDirection());
  // The radius and latitudes carry over unchanged, so the transformation must preserve lengths.
  return QOTMake<SphericalZone>(axis, radius_, south_, north_);
}

}  // namespace host
