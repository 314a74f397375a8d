/*
 * Vector, line, plane and transformation arithmetic with its degenerate cases spelled out. UnitOf
 * decides whether a vector has a direction, and UnitAcross, PerpendicularTo and the frames and
 * planes made from them build on that answer. Where a check has the form !(x > y), NaN takes the
 * failing path as well; rewritten as x <= y, it would let NaN through.
 */
#include "host/math/Math.h"

#include <math/QOTRvxMathServices.h>

#include "host/runtime/FaultPoint.h"

namespace host {
namespace {

constexpr double kMatrixTolerance = 1e-9;
constexpr double kSmallestNorm = 1e-12;

// The signed volume spanned by three vectors: 0 when they lie in one plane, negative when they are
// left-handed.
double Determinant(const QOTMathVector& a, const QOTMathVector& b, const QOTMathVector& c) {
  return Dot(a, Cross(b, c));
}

}  // namespace

bool IsFinite(const QOTMathPoint& point) {
  return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

std::optional<QOTMathVector> UnitOf(const QOTMathVector& vector) {
  const double norm = vector.Norm();
  if (!std::isfinite(norm) || norm < kSmallestNorm) return std::nullopt;
  return vector / norm;
}

std::optional<QOTMathVector> UnitAcross(const QOTMathVector& vector, const QOTMathVector& axis) {
  const QOTMathVector across = vector - Dot(vector, axis) * axis;
  // Relative to the vector's length, so that the angle decides and not the scale. UnitOf still
  // rejects a remainder that is too short in itself.
  return across.Norm() > kAngularResolution * vector.Norm() ? UnitOf(across) : std::nullopt;
}

QOTMathVector PerpendicularTo(const QOTMathVector& axis, const QOTMathVector& wish) {
  for (const QOTMathVector& candidate : {wish, QOTMathK}) {
    if (const auto across = UnitAcross(candidate, axis)) return *across;
  }
  // Z has failed too, so a unit axis lies along Z, and X is perpendicular to it.
  return QOTMathI;
}

QOTMathVector TurnWith(const QOTMathVector& vector, const QOTMathVector& from, const QOTMathVector& to) {
  const std::optional<QOTMathVector> axis = UnitOf(Cross(from, to));
  // Equal directions give no axis to turn about, and the vector stays as it is.
  return axis ? QOTMathTransformation::Rotation(*axis, from.GetAngleTo(to)) * vector : vector;
}

QOTMathAxis FrameAlong(const QOTMathPoint& origin, const QOTMathVector& direction, const QOTMathVector& up) {
  const QOTMathVector first = Normalized(direction);
  const QOTMathVector third = PerpendicularTo(first, up);
  // The order of the product makes the frame right-handed: with first X and third Z, Cross(Z, X)
  // is Y.
  return {origin, first, Cross(third, first), third};
}

std::optional<QOTMathPoint> Pierce(const QOTMathPlane& plane, const QOTMathLine& line) {
  const double slope = Dot(line.GetDirection(), plane.GetNormal());
  if (std::abs(slope) < kAngularResolution) return std::nullopt;
  return line.GetOrigin() + Dot(plane.GetOrigin() - line.GetOrigin(), plane.GetNormal()) / slope * line.GetDirection();
}

bool IsRigid(const QOTMathTransformation& transformation) {
  const QOTMathAxis& frame = transformation.GetFrame();
  const auto isZero = [](double value) { return std::abs(value) < kMatrixTolerance; };
  // A mirror fails on the last term: with the third axis reversed, the difference has length 2.
  return IsFinite(frame.origin) && isZero(frame.first.Norm() - 1.0) && isZero(frame.second.Norm() - 1.0) &&
         isZero(Dot(frame.first, frame.second)) && isZero((Cross(frame.first, frame.second) - frame.third).Norm());
}

QOTMathTransformation InverseOfRigid(const QOTMathTransformation& transformation) {
  QOTMathTransformation inverse;
  // The determinant of a rigid transformation is close to 1, so the inversion cannot fail for one.
  transformation.ComputeInverse(inverse);
  return inverse;
}

}  // namespace host

void QOTMathVector::Normalize() {
  const double squareNorm = SquareNorm();
  // A zero vector becomes the X axis, which avoids a division by zero.
  if (squareNorm != 1.0) *this = squareNorm == 0.0 ? QOTMathI : *this / std::sqrt(squareNorm);
}

double QOTMathVector::GetAngleTo(const QOTMathVector& other) const {
  // Needs no unit vectors and stays accurate near 0 and pi, where an arc cosine loses digits. The
  // result lies between 0 and pi.
  return std::atan2(Cross(*this, other).Norm(), Dot(*this, other));
}

double QOTMathVector::GetAngleTo(const QOTMathVector& other, const QOTMathVector& reference) const {
  const double angle = GetAngleTo(other);
  // From X to Y the angle is pi/2 about Z, but 2 pi - pi/2 = 3 pi/2 about the reversed Z.
  return Dot(Cross(*this, other), reference) < 0.0 ? 2.0 * QOTPI - angle : angle;
}

bool QOTMathVector::IsOrthogonal(const QOTMathVector& other) const {
  constexpr double kCosineTolerance = 1e-6;
  // The tolerance scales with both lengths. A zero vector counts as orthogonal to everything.
  return std::abs(Dot(*this, other)) <= kCosineTolerance * Norm() * other.Norm();
}

HRESULT QOTMathLine::Set(const QOTMathPoint& origin, const QOTMathVector& direction) {
  if (!host::UnitOf(direction)) return E_FAIL;
  *this = {origin, direction};
  return S_OK;
}

HRESULT QOTMathLine::Set(const QOTMathPoint& origin, const QOTMathPoint& through) {
  if (FAILED(Set(origin, through - origin))) return E_FAIL;
  // The other Set replaces the whole line, so the reach has to be stored after it.
  reach_ = origin.DistanceTo(through);
  return S_OK;
}

double QOTMathLine::DistanceTo(const QOTMathLine& other, double& ownParameter, double& otherParameter) const {
  const QOTMathVector normal = Cross(direction_, other.direction_);
  const bool parallel = normal.Norm() < host::kAngularResolution;
  // Parallel lines have no single closest point, so the own origin serves. Otherwise, with scales
  // of 1, the X axis and a line along Y through (3, 0, 4) give a normal of Z, an own parameter of
  // 3, another of 0 and a distance of 4.
  ownParameter = parallel ? 0.0 : Dot(Cross(other.origin_ - origin_, other.direction_), normal) / normal.SquareNorm();
  ownParameter /= scale_;
  const QOTMathPoint closest = EvalPoint(ownParameter);
  otherParameter = Dot(closest - other.origin_, other.direction_) / other.scale_;
  return other.DistanceTo(closest);
}

QOTMathLine::Meeting QOTMathLine::Intersect(const QOTMathLine& other, double range, double tolerance,
                                            double& ownParameter) const {
  double otherParameter = 0.0;
  if (!(DistanceTo(other, ownParameter, otherParameter) <= tolerance)) return kApart;
  // Tested ahead of the range, so lines that coincide are reported as such wherever their origins
  // are.
  if (!host::UnitAcross(other.direction_, direction_)) return kSameLine;
  return std::abs(ownParameter) <= range && std::abs(otherParameter) <= range ? kOnePoint : kApart;
}

QOTMathPlane::QOTMathPlane(const QOTMathPoint& origin, const QOTMathVector& normal)
    : origin_(origin), second_(host::PerpendicularTo(Normalized(normal))) {
  // This order makes Cross(first_, second_) the normal: for a normal of X, second_ is Z and first_
  // is Cross(Z, X) = Y.
  first_ = Cross(second_, Normalized(normal));
}

// second_ is computed from first_, so first_ has to stay declared ahead of it.
QOTMathPlane::QOTMathPlane(const QOTMathPoint& origin, const QOTMathVector& first, const QOTMathVector& second)
    : origin_(origin), first_(Normalized(first)), second_(host::PerpendicularTo(first_, second)) {}

QOTMathPoint QOTMathPlane::Project(const QOTMathPoint& point) const {
  const QOTMathVector normal = GetNormal();
  return point - Dot(point - origin_, normal) * normal;
}

HRESULT QOTMathAxis::Set(const QOTMathPoint& newOrigin, const QOTMathVector& x, const QOTMathVector& y,
                         const QOTMathVector& z) {
  // Measures the volume against a box with the same edge lengths, so scale does not matter. Skewed
  // and left-handed axes pass; flat or zero ones fail and leave the frame as it was.
  if (!(std::abs(host::Determinant(x, y, z)) > host::kAngularResolution * x.Norm() * y.Norm() * z.Norm()))
    return E_FAIL;
  *this = {newOrigin, x, y, z};
  return S_OK;
}

QOTMathTransformation QOTMathTransformation::Translation(const QOTMathVector& offset) {
  return QOTMathTransformation(QOTMathAxis{.origin = QOTMathPoint{} + offset});
}

QOTMathTransformation QOTMathTransformation::Rotation(const QOTMathVector& axis, double angle) {
  const QOTMathVector unit = Normalized(axis);
  const double cosine = std::cos(angle);
  const double sine = std::sin(angle);
  const auto turn = [&](const QOTMathVector& v) {
    // Rodrigues' formula. X turned by 90 degrees about Z gives 0 * X + 1 * Cross(Z, X) + 0 = Y.
    return cosine * v + sine * Cross(unit, v) + (1.0 - cosine) * Dot(unit, v) * unit;
  };
  return QOTMathTransformation(QOTMathAxis{{}, turn(QOTMathI), turn(QOTMathJ), turn(QOTMathK)});
}

bool QOTMathTransformation::IsIdentity() const {
  const double matrixError =
      (frame_.first - QOTMathI).Norm() + (frame_.second - QOTMathJ).Norm() + (frame_.third - QOTMathK).Norm();
  // The axes get the tighter limit because their error grows with distance: 1e-12 moves a point
  // 1e6 mm away by up to 1e-6 mm, which is kResolution.
  return matrixError < host::kSmallestNorm && frame_.origin.DistanceTo({}) < host::kResolution;
}

HRESULT QOTMathTransformation::ComputeInverse(QOTMathTransformation& inverse) const {
  const double determinant = host::Determinant(frame_.first, frame_.second, frame_.third);
  if (!(std::abs(determinant) > host::kSmallestNorm)) return E_FAIL;

  const QOTMathVector a = Cross(frame_.second, frame_.third) / determinant;
  const QOTMathVector b = Cross(frame_.third, frame_.first) / determinant;
  const QOTMathVector c = Cross(frame_.first, frame_.second) / determinant;
  const QOTMathVector back = QOTMathPoint{} - frame_.origin;
  // a, b and c are the rows of the inverse, spread here over its columns. Scaling by 2 with origin
  // (4, 0, 0) gives a = (0.5, 0, 0) and a new origin of (-2, 0, 0), so 4 maps back to 0.
  inverse.frame_ = {{Dot(a, back), Dot(b, back), Dot(c, back)}, {a.x, b.x, c.x}, {a.y, b.y, c.y}, {a.z, b.z, c.z}};
  return S_OK;
}

HRESULT QOTRvxMathServices::CheckIfPointsAreSame(const QOTMathPoint& a, const QOTMathPoint& b, bool& same,
                                                 double tolerance) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  same = a.DistanceTo(b) <= tolerance;
  // By now the answer is written, even when a coordinate that is not finite makes the call fail.
  return host::IsFinite(a) && host::IsFinite(b) ? S_OK : E_INVALIDARG;
}

HRESULT QOTRvxMathServices::CheckIfVectorsAreParallel(const QOTMathVector& a, const QOTMathVector& b, bool& parallel,
                                                      double tolerance, QOTMathVector* normal, bool* opposite) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  const double angle = a.GetAngleTo(b);
  // A zero vector has an angle of 0 to everything, so both vectors must first prove to have a
  // direction. Opposite vectors count as parallel.
  parallel = host::UnitOf(a) && host::UnitOf(b) && (angle <= tolerance || QOTPI - angle <= tolerance);
  if (normal) *normal = Cross(a, b);
  if (opposite) *opposite = Dot(a, b) < 0.0;
  return S_OK;
}
