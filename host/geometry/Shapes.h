#pragma once

#include "host/geometry/Solid.h"

namespace host {

/// What straight lines span from each of its sections to the next: a prism, a cone or a transition.
class RuledSolid final : public Class<RuledSolid, Solid> {
 public:
  explicit RuledSolid(std::vector<Face> sections) : sections_(std::move(sections)) {}

  // Each of these gives null for a shape that cannot exist.
  static Ref<RuledSolid> Through(std::vector<Face> sections);
  /// The profile, carried along a unit vector from one plane to another. The planes must not cross within it.
  static Ref<RuledSolid> Extruded(const Face& profile, const QOTMathVector& direction, const QOTMathPlane& from,
                                  const QOTMathPlane& to);
  /// The segment from one point to another, turned fully about an axis.
  static Ref<RuledSolid> Revolved(const QOTMathPoint& from, const QOTMathPoint& to, const QOTMathLine& axis);

  /// On an oblique end the second and third axes of the frame are stretched, and stretch the outline with them.
  std::vector<Face> EndFaces() const override;
  Box Bounds() const override;
  Ref<Body> Transformed(const QOTMathTransformation& transformation) const override;

 private:
  std::vector<Face> sections_;
};

/// The band of a sphere between two latitudes.
class SphericalZone final : public Class<SphericalZone, Solid> {
 public:
  /// `axis` runs from the centre to the north pole.
  SphericalZone(const QOTMathLine& axis, double radius, double south, double north)
      : axis_(axis), radius_(radius), south_(south), north_(north) {}

  std::vector<Face> EndFaces() const override;
  Box Bounds() const override;
  Ref<Body> Transformed(const QOTMathTransformation& transformation) const override;

 private:
  double Reach(const QOTMathVector& direction) const;

  QOTMathLine axis_;
  double radius_;
  double south_;
  double north_;
};

}  // namespace host
