#pragma once

#include <math/QOTMathShapes.h>
#include <math/QOTMathVector.h>

/// A placement: a matrix, then a translation in millimetres. In `a * b`, b acts first.
class QOTMathTransformation {
 public:
  QOTMathTransformation() = default;
  /// Takes the standard frame to `frame`.
  explicit QOTMathTransformation(const QOTMathAxis& frame) : frame_(frame) {}

  static QOTMathTransformation Translation(const QOTMathVector& offset);
  /// Counter-clockwise about an axis through the origin, in radians.
  static QOTMathTransformation Rotation(const QOTMathVector& axis, double angle);

  /// The image of the standard frame: the translation and the three columns of the matrix.
  const QOTMathAxis& GetFrame() const { return frame_; }
  bool IsIdentity() const;
  HRESULT ComputeInverse(QOTMathTransformation& inverse) const;

  QOTMathVector operator*(const QOTMathVector& v) const {
    return v.x * frame_.first + v.y * frame_.second + v.z * frame_.third;
  }
  QOTMathPoint operator*(const QOTMathPoint& p) const { return frame_.origin + *this * QOTMathVector{p.x, p.y, p.z}; }
  QOTMathAxis operator*(const QOTMathAxis& a) const {
    return {*this * a.origin, *this * a.first, *this * a.second, *this * a.third};
  }
  QOTMathTransformation operator*(const QOTMathTransformation& other) const {
    return QOTMathTransformation(*this * other.frame_);
  }

 private:
  QOTMathAxis frame_;
};
