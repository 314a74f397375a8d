/*
 * Gives geometry code plain value types for directions and positions, with the arithmetic that
 * joins them. Keeping points and vectors as separate types lets the compiler check the mix: a
 * point minus a point is a vector, a point plus a vector is a point, and two points cannot be
 * added. The free operators, Dot and Cross change no operand and can run at compile time.
 */
#pragma once

#include <cmath>

#include <runtime/QOTList.h>

inline constexpr double QOTPI = 3.14159265358979323846;

struct QOTMathVector {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  double SquareNorm() const { return x * x + y * y + z * z; }
  double Norm() const { return std::sqrt(SquareNorm()); }
  /// A zero vector becomes (1, 0, 0).
  void Normalize();

  /// The angle between the two, from 0 to pi.
  double GetAngleTo(const QOTMathVector& other) const;
  /// The same angle, or what it lacks of 2 pi when the turn from this to `other` is clockwise around `reference`.
  double GetAngleTo(const QOTMathVector& other, const QOTMathVector& reference) const;
  bool IsOrthogonal(const QOTMathVector& other) const;

  // Compares the components exactly, without a tolerance: an x computed as 0.1 + 0.2 does not
  // equal an x of 0.3.
  bool operator==(const QOTMathVector&) const = default;
};

/// A position in millimetres.
struct QOTMathPoint {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  double DistanceTo(const QOTMathPoint& other) const;

  bool operator==(const QOTMathPoint&) const = default;
};

inline constexpr QOTMathVector QOTMathI{1.0, 0.0, 0.0};
inline constexpr QOTMathVector QOTMathJ{0.0, 1.0, 0.0};
inline constexpr QOTMathVector QOTMathK{0.0, 0.0, 1.0};

constexpr QOTMathVector operator+(const QOTMathVector& a, const QOTMathVector& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr QOTMathVector operator-(const QOTMathVector& v) { return {-v.x, -v.y, -v.z}; }
constexpr QOTMathVector operator-(const QOTMathVector& a, const QOTMathVector& b) { return a + -b; }
constexpr QOTMathVector operator*(double k, const QOTMathVector& v) { return {k * v.x, k * v.y, k * v.z}; }
// Expects a nonzero k, which is not checked: with IEEE doubles, dividing by 0.0 at run time gives
// infinities or NaN.
constexpr QOTMathVector operator/(const QOTMathVector& v, double k) { return {v.x / k, v.y / k, v.z / k}; }
constexpr double Dot(const QOTMathVector& a, const QOTMathVector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr QOTMathVector Cross(const QOTMathVector& a, const QOTMathVector& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

constexpr QOTMathPoint operator+(const QOTMathPoint& p, const QOTMathVector& v) {
  return {p.x + v.x, p.y + v.y, p.z + v.z};
}
constexpr QOTMathPoint operator-(const QOTMathPoint& p, const QOTMathVector& v) { return p + -v; }
constexpr QOTMathVector operator-(const QOTMathPoint& a, const QOTMathPoint& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}

// Defined after the struct because it needs the difference of two points, which is declared only
// above here.
inline double QOTMathPoint::DistanceTo(const QOTMathPoint& other) const { return (other - *this).Norm(); }

/// The vector as QOTMathVector::Normalize leaves it.
inline QOTMathVector Normalized(QOTMathVector v) {
  v.Normalize();
  return v;
}

using QOTListValQOTMathPoint = QOTList<QOTMathPoint>;
using QOTListValQOTMathVector = QOTList<QOTMathVector>;
