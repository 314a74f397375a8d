#pragma once

#include <optional>

#include <math/QOTMathTransformation.h>

namespace host {

/// Points closer than this many millimetres coincide.
inline constexpr double kResolution = 1e-6;
/// Elements closer than this many millimetres touch.
inline constexpr double kContactTolerance = 1e-3;
/// Directions closer than this many radians are the same.
inline constexpr double kAngularResolution = 1e-9;
inline constexpr double kMillimetresPerMetre = 1000.0;
/// For a loop over the components of a vector.
inline constexpr double QOTMathVector::*kAxes[] = {&QOTMathVector::x, &QOTMathVector::y, &QOTMathVector::z};

bool IsFinite(const QOTMathPoint& point);
/// Nothing for a vector that has no direction.
std::optional<QOTMathVector> UnitOf(const QOTMathVector& vector);
/// The direction of what is left of `vector` across the unit vector `axis`; nothing when they are parallel.
std::optional<QOTMathVector> UnitAcross(const QOTMathVector& vector, const QOTMathVector& axis);
/// The unit vector across `axis` that is closest to `wish`; when they are parallel, to Z, and then to X.
QOTMathVector PerpendicularTo(const QOTMathVector& axis, const QOTMathVector& wish = QOTMathK);
/// Turns `vector` by the smallest rotation that takes the unit vector `from` to the unit vector `to`.
QOTMathVector TurnWith(const QOTMathVector& vector, const QOTMathVector& from, const QOTMathVector& to);
/// The right-handed frame whose first axis is `direction` and whose third is closest to `up`.
QOTMathAxis FrameAlong(const QOTMathPoint& origin, const QOTMathVector& direction, const QOTMathVector& up);
/// Where the line passes through the plane; nothing when they are parallel.
std::optional<QOTMathPoint> Pierce(const QOTMathPlane& plane, const QOTMathLine& line);

/// Whether the transformation is finite and keeps lengths and handedness.
bool IsRigid(const QOTMathTransformation& transformation);
QOTMathTransformation InverseOfRigid(const QOTMathTransformation& transformation);

}  // namespace host
