#include <algorithm>
#include <numeric>

#include "host/cable/RodEnergy.h"
#include "host/math/Math.h"

namespace host {
namespace {

using Field = RodEnergy::Field;

/// For the balance under the full load, once it is reached.
constexpr int kMostSteps = 4000;
constexpr int kMostIncrements = 2000;
constexpr int kMostTightenings = 60;
constexpr int kMostHalvings = 30;
constexpr double kMostStrain = 0.02;
/// Changes of energy below this share of its scale are lost in rounding.
constexpr double kEnergyResolution = 1e-12;
/// As a share of the forces in the rod. It holds a rod that is free to swing, such as a weightless bow.
constexpr double kLeastDamping = 1e-6;
constexpr double kDampingFactor = 4.0;

Field Moved(Field shape, double share, const Field& move) {
  for (std::size_t i = 0; i < shape.size(); ++i) shape[i] = shape[i] + share * move[i];
  return shape;
}

double Work(const Field& forces, const Field& move) {
  return std::inner_product(forces.begin(), forces.end(), move.begin(), 0.0, std::plus(), Dot);
}

/// Damped Newton steps towards the nearest minimum of the energy. All calls draw on one budget of steps, until it is
/// renewed.
class Descent {
 public:
  Descent(const Rod& rod, const RodEnergy& energy, Field shape, double relaxation)
      : energy_(energy),
        shape_(std::move(shape)),
        stiffness_(3 * static_cast<int>(shape_.size()), RodEnergy::kReach),
        relaxation_(relaxation),
        leastDamping_(kLeastDamping * energy.ForceScale()),
        damping_(energy.ForceScale()) {
    for (const Rod::Support& support : rod.supports) {
      for (int axis = 0; axis < 3; ++axis) {
        if (support.held[axis]) held_.push_back(3 * support.node + axis);
      }
    }
  }

  const Field& Shape() const { return shape_; }
  void Allow(int steps) { stepsLeft_ = steps; }

  /// One relaxed Newton step, unchecked, after the load has grown a little.
  bool Follow() {
    if (!Factorize()) return false;
    const Field step = MoveUnder(forces_);
    if (!std::isfinite(Work(forces_, step))) return false;
    shape_ = Moved(std::move(shape_), std::min(relaxation_, energy_.SafeShareOf(step, shape_)), step);
    return true;
  }

  bool Settle() {
    while (stepsLeft_ > 0) {
      const double tried = damping_;
      if (!Factorize()) return false;
      const bool unstable = damping_ > tried;
      const Field step = MoveUnder(forces_);
      const double gain = Work(forces_, step);
      const double resolution = kEnergyResolution * energy_.Scale(shape_);
      if (!std::isfinite(gain)) return false;

      if (gain > resolution) {
        constexpr double kShareOfGain = 1e-4;
        const double share = Advance(step, kShareOfGain * gain, 0.0, relaxation_);
        damping_ =
            share == relaxation_ ? std::max(damping_ / kDampingFactor, leastDamping_) : damping_ * kDampingFactor;
        continue;
      }
      shape_ = Moved(std::move(shape_), 1.0, step);
      if (unstable ? Advance(WeakestMode(), 0.0, resolution, 1.0) == 0.0 : damping_ == leastDamping_) return true;
      if (!unstable) damping_ = leastDamping_;
    }
    return false;
  }

 private:
  /// Raises the damping until the stiffness is positive definite.
  bool Factorize() {
    for (; stepsLeft_-- > 0; damping_ *= kDampingFactor) {
      forces_ = energy_.Linearize(shape_, damping_, stiffness_);
      for (const int index : held_) stiffness_.Decouple(index);
      if (stiffness_.Factorize()) return true;
    }
    return false;
  }

  Field MoveUnder(Field forces) const {
    std::vector<double> values;
    values.reserve(3 * forces.size());
    for (const QOTMathVector& force : forces) values.insert(values.end(), {force.x, force.y, force.z});
    for (const int index : held_) values[index] = 0.0;
    stiffness_.Solve(values);
    for (std::size_t i = 0; i < forces.size(); ++i) forces[i] = {values[3 * i], values[3 * i + 1], values[3 * i + 2]};
    return forces;
  }

  /// Takes as much of the move, up to `most` of it, as lowers the energy by its share of `gain` and by `margin`; gives
  /// that share.
  double Advance(const Field& move, double gain, double margin, double most) {
    const double before = energy_.At(shape_);
    double share = std::min(most, energy_.SafeShareOf(move, shape_));
    for (int halving = 0; halving < kMostHalvings; ++halving, share /= 2.0) {
      Field trial = Moved(shape_, share, move);
      if (energy_.At(trial) < before - share * gain - margin) {
        shape_ = std::move(trial);
        return share;
      }
    }
    return 0.0;
  }

  /// The way out of a balance that is not stable, such as that of a straight strut, by inverse iteration.
  Field WeakestMode() const {
    constexpr int kIterations = 30;
    Field mode;
    for (double phase = 0.0; mode.size() < shape_.size(); ++phase) {
      mode.push_back({std::sin(phase * phase), std::cos(phase * phase), std::sin(2.0 * phase * phase)});
    }
    const double length = energy_.Scale(shape_) / energy_.ForceScale();
    for (int i = 0; i < kIterations; ++i) {
      mode = MoveUnder(energy_.DampingOf(mode));
      mode = Moved(Field(mode.size()), length / std::sqrt(Work(mode, mode)), mode);
    }
    return mode;
  }

  const RodEnergy& energy_;
  Field shape_;
  Field forces_;
  BandMatrix stiffness_;
  std::vector<int> held_;
  double relaxation_;
  double leastDamping_;
  double damping_;
  int stepsLeft_ = 0;
};

bool IsSound(const Rod& rod) {
  const auto isPositive = [](double value) { return std::isfinite(value) && value > 0.0; };
  int previous = -1;
  for (const Rod::Support& support : rod.supports) {
    if (support.node <= std::exchange(previous, support.node) || !IsFinite(support.position)) return false;
  }
  return !rod.lengths.empty() && previous <= std::ssize(rod.lengths) && std::ranges::all_of(rod.lengths, isPositive) &&
         isPositive(rod.bendingStiffness) && isPositive(rod.axialStiffness) && std::isfinite(rod.weight.Norm());
}

}  // namespace

std::optional<std::vector<Curve::Station>> RestShapeOf(const Rod& rod, const Solution& solution) {
  const auto [tolerance, steps, substeps, relaxation, contactScale, iterations] = solution;
  const bool isPlanned = steps >= 1 && substeps >= 1 && steps <= kMostIncrements / substeps && relaxation > 0.0 &&
                         relaxation <= 1.0 && contactScale > 0.0 && std::isfinite(contactScale) && iterations >= 1 &&
                         iterations <= kMostSteps;
  const std::vector<QOTMathPoint> points =
      isPlanned && IsSound(rod) ? StartingShapeOf(rod) : std::vector<QOTMathPoint>();
  if (points.empty()) return std::nullopt;
  Field start;
  for (const QOTMathPoint& point : points) start.push_back(point - points.front());

  // Among obstacles the start is taut, and the slack is let out with the load.
  RodEnergy energy(rod, points.front(), contactScale);
  // The rod follows the load only as far as the Newton steps of the increments take it: a load that grows too fast
  // for them finds no balance.
  const int increments = steps * substeps;
  Descent descent(rod, energy, start, relaxation);
  descent.Allow(iterations * increments);
  energy.LoadFrom(start);
  for (int increment = 1; increment <= increments; ++increment) {
    const double share = 1.0 * increment / increments;
    energy.SetLoad(share);
    if (!rod.obstacles.empty()) energy.LetOut(start, share);
    if (!descent.Follow() || (increment % substeps == 0 && !descent.Settle())) return std::nullopt;
  }

  constexpr double kExpectedProgress = 0.25;
  descent.Allow(kMostSteps);
  double error = Box::kFar;
  for (int round = 0; !(error <= tolerance); ++round) {
    if (round == kMostTightenings || !descent.Settle()) return std::nullopt;
    const double before = std::exchange(error, energy.Tighten(descent.Shape()));
    if (error > kExpectedProgress * before) energy.Stiffen();
  }
  if (energy.LargestStrain() > kMostStrain) return std::nullopt;

  const Field tangents = energy.TangentsOf(descent.Shape());
  std::vector<Curve::Station> nodes;
  for (std::size_t i = 0; i < points.size(); ++i) nodes.push_back({points.front() + descent.Shape()[i], tangents[i]});
  return nodes;
}

}  // namespace host
