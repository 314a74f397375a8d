/*
 * Shapes the stretches between waypoints so that they come out at a wanted length. SpansThrough
 * pairs up the waypoints and fills in missing inner tangents, StationsAt samples a span as
 * positions with derivatives, and LengthAt measures the result. FullnessFor searches for the one
 * fullness, common to all the spans it is given, at which their lengths add up to the target.
 */
#include "host/cable/SlackSpan.h"

#include <algorithm>

#include "host/math/Math.h"

namespace host {
namespace {

constexpr int kPiecesPerSpan = 24;
constexpr double kLeastFullness = 0.01;
constexpr double kMostFullness = 1e6;
/// Longer tangents would make the cubic double back on itself.
constexpr double kMostTangentPerChord = 2.0;

/// A hump of height 1 over the unit interval, flat at each end that has a tangent; and its slope.
std::pair<double, double> HumpAt(double u, bool flatStart, bool flatEnd) {
  // Each rise returns its value and slope. Both kinds reach 1 at t = 0.5, so the product is 1 in
  // the middle whichever ends are flat.
  const auto rise = [](double t, bool flat) { return flat ? std::pair(4 * t * t, 8 * t) : std::pair(2 * t, 2.0); };
  const auto [left, leftSlope] = rise(u, flatStart);
  const auto [right, rightSlope] = rise(1.0 - u, flatEnd);
  // The right rise runs in 1 - u, so its slope counts negatively.
  return {left * right, leftSlope * right - left * rightSlope};
}

}  // namespace

std::vector<Curve::Station> SlackSpan::StationsAt(double fullness) const {
  const QOTMathVector chord = to.position - from.position;
  const QOTMathVector along = Normalized(chord);
  // Past a fullness of 2 only the belly goes on growing: a chord of 10 at fullness 5 has tangents
  // of 20 and a belly of 40.
  const double speed = chord.Norm() * std::min(fullness, kMostTangentPerChord);
  QOTMathVector start = from.tangent ? speed * Normalized(*from.tangent) : chord;
  QOTMathVector end = to.tangent ? speed * Normalized(*to.tangent) : chord;
  // An end without a tangent does not bend.
  if (!from.tangent) start = 1.5 * chord - 0.5 * end;
  if (!to.tangent) end = 1.5 * chord - 0.5 * start;

  constexpr double kLeastLean = 1e-3;
  // The small downward part settles the direction when the tangents have no lean of their own, and
  // is too weak to outweigh a clear one.
  const QOTMathVector lean = start - end + kLeastLean * speed * PerpendicularTo(along, -QOTMathK);
  const QOTMathVector belly = std::max(fullness - kPlain, 0.0) * chord.Norm() * PerpendicularTo(along, lean);

  std::vector<Curve::Station> stations;
  for (int i = 0; i <= kPiecesPerSpan; ++i) {
    const double u = 1.0 * i / kPiecesPerSpan;
    const double v = 1.0 - u;
    const auto [hump, slope] = HumpAt(u, from.tangent.has_value(), to.tangent.has_value());
    // The second expression is the derivative of the first by u, so a change to one needs the
    // matching change to the other.
    stations.push_back({from.position + u * u * (3 - 2 * u) * chord + u * v * (v * start - u * end) + hump * belly,
                        6 * u * v * chord + v * (v - 2 * u) * start + u * (u - 2 * v) * end + slope * belly});
  }
  return stations;
}

double SlackSpan::LengthAt(double fullness) const {
  const std::vector<Curve::Station> stations = StationsAt(fullness);
  if (const Ref<Curve> curve = Curve::Through(stations)) return curve->Length();

  // A shape with a cusp is no curve, but a search has to get past it.
  double length = 0.0;
  for (int i = 0; i < kPiecesPerSpan; ++i) length += stations[i].position.DistanceTo(stations[i + 1].position);
  return length;
}

std::vector<SlackSpan> SpansThrough(std::vector<Waypoint> waypoints) {
  std::vector<SlackSpan> spans;
  for (std::size_t i = 1; i < waypoints.size(); ++i) {
    Waypoint& here = waypoints[i];
    const QOTMathVector chord = here.position - waypoints[i - 1].position;
    // Written as a negation so that a NaN distance is refused too. One bad pair gives up all the
    // spans.
    if (!(chord.Norm() > kResolution)) return {};
    if (!here.tangent && i + 1 < waypoints.size()) {
      const QOTMathVector in = Normalized(chord);
      // The tangent is stored in the waypoint before the span is made, so both spans that meet
      // here share it. Where the path turns straight back the two directions cancel, and a
      // perpendicular is taken instead.
      here.tangent = UnitOf(in + Normalized(waypoints[i + 1].position - here.position)).value_or(PerpendicularTo(in));
    }
    spans.push_back({waypoints[i - 1], here});
  }
  return spans;
}

// A bisection, which relies on the length growing with the fullness. Without spans it succeeds
// only for a length of about zero, and then returns kPlain.
std::optional<double> FullnessFor(const std::vector<SlackSpan>& spans, double length) {
  const auto excessAt = [&](double fullness) {
    double excess = -length;
    for (const SlackSpan& span : spans) excess += span.LengthAt(fullness);
    return excess;
  };

  double low = kLeastFullness;
  double high = kMostFullness;
  double fullness = SlackSpan::kPlain;
  while (low < fullness && fullness < high) {
    const double excess = excessAt(fullness);
    if (std::abs(excess) <= kResolution) return fullness;
    (excess > 0.0 ? high : low) = fullness;
    // While nothing is too long yet, the steps grow as 1, 3, 7, 15. Once 3 is too short and 7 too
    // long, the midpoint 5 is nearer and halving takes over. The loop ends without a result when
    // no number is left between the bounds.
    fullness = std::min(2.0 * low + SlackSpan::kPlain, (low + high) / 2.0);
  }
  return std::nullopt;
}

}  // namespace host
