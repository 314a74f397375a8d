#pragma once

#include <limits>

#include <math/QOTMathVector.h>

/// An unbounded line. Its parameter is the distance from its origin, in steps of its scale.
class QOTMathLine {
 public:
  enum Meeting { kApart = 0, kOnePoint = 1, kSameLine = 2 };

  QOTMathLine() = default;
  QOTMathLine(const QOTMathPoint& origin, const QOTMathVector& direction)
      : origin_(origin), direction_(Normalized(direction)) {}

  /// Fails, and changes nothing, when no direction results.
  HRESULT Set(const QOTMathPoint& origin, const QOTMathVector& direction);
  /// The line then reaches as far as that point: it stands for the leg of a route between two of its points.
  HRESULT Set(const QOTMathPoint& origin, const QOTMathPoint& through);
  void SetLineScale(double scale) { scale_ = scale; }

  const QOTMathPoint& GetOrigin() const { return origin_; }
  const QOTMathVector& GetDirection() const { return direction_; }
  /// How far the line reaches from its origin: to the point that it was set through, else without end.
  double GetReach() const { return reach_; }
  QOTMathPoint EvalPoint(double parameter) const { return origin_ + parameter * scale_ * direction_; }

  double DistanceTo(const QOTMathPoint& point) const { return Cross(point - origin_, direction_).Norm(); }
  /// The least distance, and the parameters at which the lines come closest. Of parallel lines, this one's is 0.
  double DistanceTo(const QOTMathLine& other, double& ownParameter, double& otherParameter) const;
  /// Whether the lines come within `tolerance` of each other, at parameters from -range to range on both.
  Meeting Intersect(const QOTMathLine& other, double range, double tolerance, double& ownParameter) const;

 private:
  QOTMathPoint origin_;
  QOTMathVector direction_ = QOTMathI;
  double scale_ = 1.0;
  double reach_ = std::numeric_limits<double>::infinity();
};

class QOTMathPlane {
 public:
  QOTMathPlane() = default;
  QOTMathPlane(const QOTMathPoint& origin, const QOTMathVector& normal);
  /// The second direction is made perpendicular to the first.
  QOTMathPlane(const QOTMathPoint& origin, const QOTMathVector& first, const QOTMathVector& second);

  const QOTMathPoint& GetOrigin() const { return origin_; }
  const QOTMathVector& GetFirstDirection() const { return first_; }
  const QOTMathVector& GetSecondDirection() const { return second_; }
  QOTMathVector GetNormal() const { return Cross(first_, second_); }
  QOTMathPoint Project(const QOTMathPoint& point) const;

 private:
  QOTMathPoint origin_;
  QOTMathVector first_ = QOTMathI;
  QOTMathVector second_ = QOTMathJ;
};

/// An origin and three directions.
struct QOTMathAxis {
  QOTMathPoint origin;
  QOTMathVector first = QOTMathI;
  QOTMathVector second = QOTMathJ;
  QOTMathVector third = QOTMathK;

  /// Fails, and changes nothing, when the directions lie in one plane.
  HRESULT Set(const QOTMathPoint& newOrigin, const QOTMathVector& x, const QOTMathVector& y, const QOTMathVector& z);
};
