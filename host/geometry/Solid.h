#pragma once

#include <vector>

#include "host/geometry/Curve.h"

namespace host {

/// The outer boundary of a cross-section, centred on its path. Its height runs along the section's up direction.
struct Outline {
  enum Shape { kEllipse, kRectangle };

  Shape shape = kEllipse;
  double width = 0.0;
  double height = 0.0;
  double cornerRadius = 0.0;

  static Outline Circle(double diameter) { return {kEllipse, diameter, diameter}; }

  bool IsValid() const;
  /// How far the outline reaches in a direction whose components along the width and the height are given.
  double Reach(double alongWidth, double alongHeight) const;
};

/// A flat face: an outline in a frame whose first axis is the face's normal and whose third is its up direction.
struct Face {
  QOTMathAxis frame;
  Outline outline;

  Box Bounds() const;
};

/// The closed curve around a face.
struct Boundary {
  Face face;
};

inline Face operator*(const QOTMathTransformation& transformation, const Face& face) {
  return {transformation * face.frame, face.outline};
}
inline Boundary operator*(const QOTMathTransformation& transformation, const Boundary& boundary) {
  return {transformation * boundary.face};
}

/// A solid or a surface, as an exact description.
class Solid : public Class<Solid, Body> {
 public:
  /// The faces at which it ends, with their normals pointing outward.
  virtual std::vector<Face> EndFaces() const = 0;
  virtual Box Bounds() const = 0;
};

/// An outline carried along a path without twist.
class SweptSolid final : public Class<SweptSolid, Solid> {
 public:
  /// Null without a path or a valid outline. At the start, the section's up direction is the one closest to `up`.
  static Ref<SweptSolid> Make(const Outline& outline, Curve* path, const QOTMathVector& up);
  SweptSolid(const Outline& outline, Curve& path, const QOTMathVector& up);

  const Outline& Section() const { return outline_; }
  const Curve& Path() const { return *path_; }
  QOTMathVector UpAt(double along) const { return path_->Carry(up_, along); }

  std::vector<Face> EndFaces() const override;
  Box Bounds() const override;
  Ref<Body> Transformed(const QOTMathTransformation& transformation) const override;

 private:
  Outline outline_;
  Ref<Curve> path_;
  QOTMathVector up_;
};

}  // namespace host
