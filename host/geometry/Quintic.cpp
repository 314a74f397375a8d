/*
 * Fits a smooth curve through waypoints by solving for the derivatives that were not given.
 * QuinticThrough lists three values per waypoint (position, first and second derivative), Smooth
 * fills the gaps by minimizing the squared third derivative, and StationAt samples the resulting
 * polynomials for Curve::Through. Neighbouring spans share the three values at their common knot,
 * which keeps position and both derivatives continuous there.
 */
#include "host/geometry/Quintic.h"

#include <array>

#include "host/math/BandMatrix.h"
#include "host/math/Math.h"

namespace host {
namespace {

// Each span adds four stations and the curve's start adds one, so three waypoints give 2 * 4 + 1 =
// 9.
constexpr int kStationsPerSpan = 4;

// A span is given by the position and the first two derivatives at its start, and then at its end.
constexpr int kValuesPerKnot = 3;
constexpr int kValuesPerSpan = 2 * kValuesPerKnot;

/// The coefficients of the polynomial that carries each value over the unit interval.
constexpr double kBasis[kValuesPerSpan][kValuesPerSpan] = {
    {1, 0, 0, -10, 15, -6}, {0, 1, 0, -6, 8, -3}, {0, 0, 0.5, -1.5, 1.5, -0.5},
    {0, 0, 0, 10, -15, 6},  {0, 0, 0, -4, 7, -3}, {0, 0, 0, 0.5, -1, 0.5},
};

/// The integrals of the products of their third derivatives.
constexpr double kRoughness[kValuesPerSpan][kValuesPerSpan] = {
    {720, 360, 60, -720, 360, -60},   {360, 192, 36, -360, 168, -24}, {60, 36, 9, -60, 24, -3},
    {-720, -360, -60, 720, -360, 60}, {360, 168, 24, -360, 192, -36}, {-60, -24, -3, 60, -36, 9},
};

using Values = std::vector<std::optional<QOTMathVector>>;

/// What takes a value over the chord length to the same over the unit interval.
double ScaleOf(int value, double chord) { return std::pow(chord, value % kValuesPerKnot); }

/// Fills in the values that are not given.
bool Smooth(Values& values, const std::vector<double>& chords) {
  // Minimizing a quadratic form gives one linear equation per value. A span couples just its own
  // six values, so entries lie at most five places off the diagonal.
  const int size = static_cast<int>(values.size());
  BandMatrix matrix(size, kValuesPerSpan - 1);
  std::vector<QOTMathVector> loads(size);
  for (int span = 0; span < std::ssize(chords); ++span) {
    const int first = span * kValuesPerKnot;
    const double chord = chords[span];
    for (int i = 0; i < kValuesPerSpan; ++i) {
      for (int j = 0; j < kValuesPerSpan; ++j) {
        // Three derivatives over the chord bring chord^-3, squared chord^-6, and integrating over
        // the length gives one chord back: hence the division by chord^5.
        const double term = kRoughness[i][j] * ScaleOf(i, chord) * ScaleOf(j, chord) / std::pow(chord, 5);
        matrix.Add(first + i, first + j, term);
        // A known value moves to the right-hand side, so that the remaining equations still feel
        // it after it is decoupled.
        if (values[first + j]) loads[first + i] = loads[first + i] - term * *values[first + j];
      }
    }
  }
  // Runs after the assembly is complete, because spans add to the rows of known values too. The
  // load is then overwritten, so that the solve returns the given value itself.
  for (int i = 0; i < size; ++i) {
    if (!values[i]) continue;
    matrix.Decouple(i);
    loads[i] = *values[i];
  }
  if (!matrix.Factorize()) return false;

  std::vector<double> unknowns(size);
  // The matrix is the same for x, y and z, so one factorization serves all three.
  for (const auto axis : kAxes) {
    for (int i = 0; i < size; ++i) unknowns[i] = loads[i].*axis;
    matrix.Solve(unknowns);
    for (int i = 0; i < size; ++i) loads[i].*axis = unknowns[i];
  }
  values.assign(loads.begin(), loads.end());
  return true;
}

Curve::Station StationAt(const Values& values, int span, double chord, double u) {
  Curve::Station station;
  for (int i = 0; i < kValuesPerSpan; ++i) {
    double weight = 0.0;
    double slope = 0.0;
    for (int power = kValuesPerSpan - 1; power >= 0; --power) {
      // Horner's scheme for a polynomial and its derivative. The slope must be updated first, as
      // it needs the weight from the previous step.
      slope = slope * u + weight;
      weight = weight * u + kBasis[i][power];
    }
    const QOTMathVector value = ScaleOf(i, chord) * *values[span * kValuesPerKnot + i];
    station.position = station.position + weight * value;
    station.tangent = station.tangent + slope * value;
  }
  return station;
}

}  // namespace

Ref<Curve> QuinticThrough(const std::vector<Waypoint>& waypoints) {
  if (waypoints.size() < 2) return nullptr;
  // Any parabola through two points has no third derivative at all, so without a tangent there is
  // no single best curve.
  if (waypoints.size() == 2 && !waypoints[0].tangent && !waypoints[1].tangent) return nullptr;

  Values values;
  std::vector<double> chords;
  for (std::size_t i = 0; i < waypoints.size(); ++i) {
    const auto& [position, tangent] = waypoints[i];
    values.insert(values.end(), {position - QOTMathPoint{}, tangent ? UnitOf(*tangent) : std::nullopt, std::nullopt});
    if (i == 0) continue;
    chords.push_back(position.DistanceTo(waypoints[i - 1].position));
    // Written as a negated comparison so that a chord that is not a number is refused as well.
    // Smooth divides by powers of the chord.
    if (!(chords.back() > kResolution)) return nullptr;
  }
  if (!Smooth(values, chords)) return nullptr;

  std::vector<Curve::Station> stations{StationAt(values, 0, chords[0], 0.0)};
  for (int span = 0; span < std::ssize(chords); ++span) {
    for (int k = 1; k <= kStationsPerSpan; ++k) {
      stations.push_back(StationAt(values, span, chords[span], 1.0 * k / kStationsPerSpan));
    }
  }
  return Curve::Through(stations);
}

}  // namespace host
