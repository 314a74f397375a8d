/*
 * Computes the energy of a chain of nodes, the forces on them and their stiffness matrix, from
 * springs along the elements, hinges between them, contacts with boxes and the forces that hold
 * back part of the load. The constructor turns the rod into these terms, and Evaluate sums them
 * for both At and Linearize, so energy and forces come from the same formulas. A minimizer owns
 * the shape and passes it in; between its runs, Tighten and Stiffen change the terms. The rod is
 * held by reference and contacts point at its boxes, so it must outlive this object unchanged.
 */
#include "host/cable/RodEnergy.h"

#include <algorithm>
#include <numeric>

#include "host/cable/Detour.h"
#include "host/math/Math.h"

namespace host {
namespace {

/// Under the forces to be expected, a spring gives by about the inverse of this.
constexpr double kFirstStiffnessPerForce = 30.0;
constexpr double kStiffening = 10.0;
// The most by which an element's ends may move relative to each other in one step, as a share of
// its chord. At 0.5 the element turns by at most 30 degrees and cannot shrink to nothing.
constexpr double kLargestTurn = 0.5;

/// The stiffness diag(`diagonal`) + `along` n nT, for a unit vector n.
struct Block {
  // Has one entry per axis because a contact with a box may resist along some axes and not along
  // others.
  QOTMathVector diagonal;
  double along = 0.0;
  QOTMathVector n;

  static Block Isotropic(double stiffness) { return {{stiffness, stiffness, stiffness}}; }
};

}  // namespace

/// Collects the forces and the stiffness of terms that each depend on a weighted sum of consecutive nodes.
class RodEnergy::Assembly {
 public:
  Assembly(Field& forces, BandMatrix& stiffness) : forces_(forces), stiffness_(stiffness) {}

  // For a sum of nodes with weights w, node a receives w[a] times the force, and the pair a, b
  // receives w[a] w[b] times the block. The matrix is symmetric, so only pairs with b <= a are
  // added. Weights past the last node are dropped, as happens with the third weight of a hinge at
  // a clamped far end.
  void Add(int first, std::initializer_list<double> weights, const QOTMathVector& force, const Block& block) {
    const int count = std::min<int>(std::ssize(weights), std::ssize(forces_) - first);
    for (int a = 0; a < count; ++a) {
      forces_[first + a] = forces_[first + a] + weights.begin()[a] * force;
      for (int b = 0; b <= a; ++b) AddBlock(first + a, first + b, weights.begin()[a] * weights.begin()[b], block);
    }
  }

 private:
  void AddBlock(int row, int column, double weight, const Block& block) {
    for (int i = 0; i < 3; ++i) {
      stiffness_.Add(3 * row + i, 3 * column + i, weight * block.diagonal.*kAxes[i]);
      for (int j = 0; j < 3 && block.along != 0.0; ++j) {
        stiffness_.Add(3 * row + i, 3 * column + j, weight * block.along * block.n.*kAxes[i] * block.n.*kAxes[j]);
      }
    }
  }

  Field& forces_;
  BandMatrix& stiffness_;
};

// The members are initialized in the order of their declaration, which puts length_ before
// forceScale_. The bending part keeps the scale above zero for a weightless rod. The springs come
// first, because AddContacts counts them.
RodEnergy::RodEnergy(const Rod& rod, const QOTMathPoint& origin, double contactScale)
    : rod_(rod),
      origin_(origin),
      contactScale_(contactScale),
      length_(std::reduce(rod.lengths.begin(), rod.lengths.end())),
      forceScale_(rod.weight.Norm() * length_ + rod.bendingStiffness / (length_ * length_)) {
  AddSprings();
  AddHinges();
  AddContacts();
}

void RodEnergy::AddSprings() {
  const auto addUpTo = [&](std::size_t node) {
    // The number of springs made so far marks where the span begins. With supports at nodes 0, 4
    // and 10, the first four springs share one span and the next six another; the last call covers
    // a free end.
    const double span = std::reduce(rod_.lengths.begin() + std::ssize(springs_), rod_.lengths.begin() + node);
    while (springs_.size() < node) {
      // Euler's buckling load of a strut clamped at both ends. Half the span gives four times the
      // load, so short spans start with stiffer springs.
      const double bucklingLoad = 4.0 * QOTPI * QOTPI * rod_.bendingStiffness / (span * span);
      const double length = rod_.lengths[springs_.size()];
      const double stiffness = kFirstStiffnessPerForce * (forceScale_ + bucklingLoad);
      springs_.push_back({length, length, std::min(stiffness, rod_.axialStiffness)});
    }
  };
  for (const Rod::Support& support : rod_.supports) addUpTo(support.node);
  addUpTo(rod_.lengths.size());
}

void RodEnergy::AddHinges() {
  const std::vector<double>& lengths = rod_.lengths;
  const int count = static_cast<int>(lengths.size());
  std::vector<bool> clamped(count + 1);
  for (const Rod::Support& support : rod_.supports) {
    clamped[support.node] = support.tangent.has_value();
    for (const int element : {support.node - 1, support.node}) {
      if (!support.tangent || element < 0 || element == count) continue;
      const double length = lengths[element];
      // From the middle of the element to the clamp is half its length, hence the factor 2. With
      // `after` at 0 the element is compared with the fixed tangent alone, so the two sides of a
      // clamp do not act on each other.
      hinges_.push_back({element, 1.0 / length, 0.0, *support.tangent, 2.0 * rod_.bendingStiffness / length});
    }
  }
  // Starts at 1 and stops before the last node, so an end without a clamp gets no hinge and
  // carries no moment.
  for (int node = 1; node < count; ++node) {
    const double stiffness = 2.0 * rod_.bendingStiffness / (lengths[node - 1] + lengths[node]);
    if (!clamped[node]) hinges_.push_back({node - 1, 1.0 / lengths[node - 1], 1.0 / lengths[node], {}, stiffness});
  }
}

void RodEnergy::AddContacts() {
  const int count = static_cast<int>(springs_.size());
  for (int node = 0; node <= count; ++node) {
    // A node held along all three axes cannot give way, so a contact there would only add a force
    // that moves nothing.
    const auto isFixed = [&](const Rod::Support& support) {
      return support.node == node && std::ranges::count(support.held, false) == 0;
    };
    if (rod_.obstacles.empty() || std::ranges::any_of(rod_.supports, isFixed)) continue;
    // When two neighbours both keep this distance from an edge, the middle of the element between
    // them still has the clearance: for a clearance of 3 and an element of 8, the nodes keep
    // hypot(3, 4) = 5. The index limits let an end node use its only element.
    const double longer = std::max(rod_.lengths[std::max(node - 1, 0)], rod_.lengths[std::min(node, count - 1)]);
    for (const Box& box : rod_.obstacles) contacts_.push_back({node, &box, std::hypot(rod_.clearance, longer / 2.0)});
  }
}

// The reduction makes repeated tightening settle where the strain equals tension / axialStiffness;
// with the whole tension as preload it would settle at no strain at all. Once the spring is as
// stiff as the rod, the preload is zero.
double RodEnergy::PreloadOf(const Spring& spring) const {
  return spring.tension * (1.0 - spring.stiffness / rod_.axialStiffness);
}

double RodEnergy::TensionOf(const Spring& spring, double chord) const {
  return PreloadOf(spring) + spring.stiffness * (chord - spring.chord) / spring.length;
}

// Derived from the spring before the node, or the first spring for node 0, so Stiffen hardens the
// contacts too.
double RodEnergy::StiffnessOf(const Contact& contact) const {
  const Spring& spring = springs_[std::max(contact.node - 1, 0)];
  return contactScale_ * spring.stiffness / spring.length;
}

// An obstacle pushes but never pulls. With a stored force of 2, a stiffness of 10 and a due
// distance of 5, the force is 3 at 4.9, 1 at 5.1 and 0 from 5.2 on.
double RodEnergy::ForceOf(const Contact& contact, double distance) const {
  return std::max(contact.force + StiffnessOf(contact) * (contact.distance - distance), 0.0);
}

QOTMathVector RodEnergy::OffsetOf(const Contact& contact, const Field& shape) const {
  return OffsetFrom(*contact.box, origin_ + shape[contact.node]);
}

double RodEnergy::Evaluate(const Field& shape, Assembly* assembly) const {
  double energy = 0.0;
  for (int i = 0; i < std::ssize(springs_); ++i) {
    const Spring& spring = springs_[i];
    const double chord = (shape[i + 1] - shape[i]).Norm();
    const double tension = TensionOf(spring, chord);
    // The tension is linear in the chord, so the mean of its two end values times the stretch is
    // the exact work.
    energy += (PreloadOf(spring) + tension) / 2.0 * (chord - spring.chord);
    energy -= spring.length / 2.0 * Dot(rod_.weight, shape[i] + shape[i + 1]);
    if (!assembly) continue;
    const QOTMathVector along = (shape[i + 1] - shape[i]) / chord;
    // A pulled element resists sideways motion by tension / chord. A squeezed one has a negative
    // value here, which can make the whole matrix indefinite. The block subtracts it along the
    // chord, where only the spring's own stiffness counts.
    const double across = tension / chord;
    assembly->Add(i, {-1.0, 1.0}, -tension * along,
                  {{across, across, across}, spring.stiffness / spring.length - across, along});
    assembly->Add(i, {1.0, 1.0}, spring.length / 2.0 * rod_.weight, {});
  }

  for (const auto& [i, before, after, rest, stiffness] : hinges_) {
    QOTMathVector turn = before * (shape[i + 1] - shape[i]) - rest;
    // A hinge at a clamp has no next element, and at the far end shape[i + 2] would lie past the
    // last node.
    if (after != 0.0) turn = turn - after * (shape[i + 2] - shape[i + 1]);
    energy += stiffness / 2.0 * turn.SquareNorm();
    if (assembly) assembly->Add(i, {-before, before + after, -after}, -stiffness * turn, Block::Isotropic(stiffness));
  }

  // Constant forces: their energy is linear in the positions, so they add no stiffness.
  for (std::size_t i = 0; heldShare_ != 0.0 && i < holding_.size(); ++i) {
    energy -= heldShare_ * Dot(holding_[i], shape[i]);
    if (assembly) assembly->Add(static_cast<int>(i), {1.0}, heldShare_ * holding_[i], {});
  }

  for (const Contact& contact : contacts_) {
    const QOTMathVector offset = OffsetOf(contact, shape);
    const double distance = offset.Norm();
    const double force = ForceOf(contact, distance);
    energy += force * force / (2.0 * StiffnessOf(contact));
    if (!assembly || force == 0.0) continue;
    // Around an edge or a corner the force turns as the node slides.
    Block block{.along = StiffnessOf(contact) + force / distance, .n = offset / distance};
    // The distance does not change along an axis with no offset, so that axis gets nothing.
    // Opposite a face only one axis remains; there -force / distance cancels against the same term
    // in `along` and leaves the plain contact stiffness.
    for (const auto axis : kAxes) block.diagonal.*axis = offset.*axis == 0.0 ? 0.0 : -force / distance;
    assembly->Add(contact.node, {1.0}, force * block.n, block);
  }
  return energy;
}

RodEnergy::Field RodEnergy::Linearize(const Field& shape, double damping, BandMatrix& stiffness) const {
  Field forces(shape.size());
  stiffness.Clear();
  Assembly assembly(forces, stiffness);
  Evaluate(shape, &assembly);
  for (int i = 0; i < std::ssize(springs_); ++i) {
    // Acts on differences between neighbouring nodes, so moving the whole rod without turning or
    // stretching it is not damped. No force goes with it, so the balance stays where it is.
    assembly.Add(i, {-1.0, 1.0}, {}, Block::Isotropic(damping / springs_[i].length));
  }
  return forces;
}

RodEnergy::Field RodEnergy::DampingOf(const Field& move) const {
  Field forces(move.size());
  for (std::size_t i = 0; i < springs_.size(); ++i) {
    const QOTMathVector force = (move[i + 1] - move[i]) / springs_[i].length;
    forces[i] = forces[i] - force;
    // Plain assignment is enough, as nothing has reached this node yet; the next element then
    // subtracts its share.
    forces[i + 1] = force;
  }
  return forces;
}

void RodEnergy::LetOut(const Field& taut, double share) {
  for (std::size_t i = 0; i < springs_.size(); ++i) {
    // A taut chord of 8 in an element of 10 gives 9 at half the share. Tighten sets the chords
    // anew, so this lasts only until then.
    springs_[i].chord = std::lerp((taut[i + 1] - taut[i]).Norm(), springs_[i].length, share);
  }
}

void RodEnergy::LoadFrom(const Field& start) {
  // The old holding forces must be off while the new ones are measured, or they would be counted
  // in. The matrix is only scratch space here. Afterwards SetLoad(0.25) leaves three quarters of
  // the holding forces in place.
  heldShare_ = 0.0;
  BandMatrix stiffness(3 * static_cast<int>(start.size()), kReach);
  holding_ = Linearize(start, 0.0, stiffness);
  for (QOTMathVector& force : holding_) force = -force;
  heldShare_ = 1.0;
}

double RodEnergy::Tighten(const Field& shape) {
  double error = 0.0;
  for (Contact& contact : contacts_) {
    const double force = ForceOf(contact, OffsetOf(contact, shape).Norm());
    // For a contact that pushes before and after, the change of force over the stiffness is how
    // far the node is from its due distance.
    error = std::max(error, std::abs(force - contact.force) / StiffnessOf(contact) / contact.distance);
    contact.force = force;
  }

  const Field tangents = TangentsOf(shape);
  for (std::size_t i = 0; i < springs_.size(); ++i) {
    Spring& spring = springs_[i];
    const double chord = (shape[i + 1] - shape[i]).Norm();
    // Must precede the new chord below, since TensionOf still measures from the old one.
    spring.tension = TensionOf(spring, chord);

    // A bent element is longer than its chord; and the hinges, which are linear, pull on it by themselves.
    const double squareTurn = (tangents[i + 1] - tangents[i]).SquareNorm();
    const double pullOfHinges = rod_.bendingStiffness * squareTurn / (spring.length * spring.length);
    // An arc that turns by a small angle t has a chord shorter by t * t / 24 of its length: for
    // 0.24 radians, by 0.24 percent.
    spring.chord = spring.length * (1.0 - squareTurn / 24.0 + pullOfHinges / rod_.axialStiffness);
    error = std::max(error, std::abs((chord - spring.chord) / spring.length - spring.tension / rod_.axialStiffness));
  }
  return error;
}

void RodEnergy::Stiffen() {
  // The cap is where the spring matches the real element. A tension that already fits its strain
  // stays the same under the new stiffness, because PreloadOf changes along with it.
  for (Spring& spring : springs_) spring.stiffness = std::min(kStiffening * spring.stiffness, rod_.axialStiffness);
}

double RodEnergy::SafeShareOf(const Field& move, const Field& shape) const {
  double excess = 1.0;
  for (std::size_t i = 0; i < springs_.size(); ++i) {
    excess = std::max(excess, (move[i + 1] - move[i]).Norm() / (kLargestTurn * (shape[i + 1] - shape[i]).Norm()));
  }
  for (const Contact& contact : contacts_) {
    // A box lies wholly behind the plane through its nearest point, so only the approach to that plane counts.
    const QOTMathVector offset = OffsetOf(contact, shape);
    // Lets a node cover at most half of its way to the plane: a move straight onto it gives 2 and
    // so a share of 0.5. Moves away give a negative value and limit nothing.
    excess = std::max(excess, -2.0 * Dot(move[contact.node], offset) / offset.SquareNorm());
  }
  return 1.0 / excess;
}

double RodEnergy::Scale(const Field& shape) const {
  double scale = forceScale_ * length_;
  for (std::size_t i = 0; i < springs_.size(); ++i) {
    scale += std::abs(TensionOf(springs_[i], (shape[i + 1] - shape[i]).Norm())) * springs_[i].length;
  }
  return scale;
}

double RodEnergy::LargestStrain() const {
  double strain = 0.0;
  // Uses the tensions stored by Tighten, so it is zero before the first call.
  for (const Spring& spring : springs_) strain = std::max(strain, std::abs(spring.tension) / rod_.axialStiffness);
  return strain;
}

RodEnergy::Field RodEnergy::TangentsOf(const Field& shape) const {
  const std::size_t last = springs_.size();
  const auto chord = [&](std::size_t element) { return Normalized(shape[element + 1] - shape[element]); };
  Field tangents(shape.size(), chord(0));
  for (std::size_t i = 1; i < last; ++i) {
    // Each chord is weighted by the length of the other element, so the shorter one counts more:
    // with lengths 1 and 3 the weights are 3 and 1. This is the slope at the middle node of a
    // parabola through the three.
    tangents[i] = Normalized(springs_[i].length * chord(i - 1) + springs_[i - 1].length * chord(i));
  }
  // An end that is not clamped carries no moment, so its element turns half as much on that side.
  tangents[0] = Normalized(1.5 * chord(0) - 0.5 * tangents[1]);
  tangents[last] = Normalized(1.5 * chord(last - 1) - 0.5 * tangents[last - 1]);
  for (const Rod::Support& support : rod_.supports) {
    // Comes last, so that a clamp's tangent replaces the estimate, at the ends as well.
    if (support.tangent) tangents[support.node] = *support.tangent;
  }
  return tangents;
}

}  // namespace host
