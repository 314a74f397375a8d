/*
 * Collects a cable's state, load, supports, mesh and obstacles through separate setters, then
 * builds a Rod from them and solves for its shape at rest. The setters fill one Simulation
 * attached to the object, and Solve reads it. SetState has to come before
 * SetComputationalParameters, which takes the number of spans from the state's cable. Solve writes
 * the nodes into that same state object and hands it back, so the state that was set changes in
 * place.
 */
#include <algorithm>
#include <memory>
#include <string_view>

#include "host/cable/CableState.h"
#include "host/cable/Obstacles.h"
#include "host/cable/Rod.h"
#include "host/math/Math.h"
#include "host/runtime/Dictionary.h"

namespace host {
namespace {

/// Bounds the time of a solve, and the rounding in its stiffness.
constexpr int kMostElements = 5000;
// A smaller tolerance is raised to this one, and a larger one is kept.
constexpr double kFinestTolerance = 1e-8;
// The one contact mode that turns contact off; with any other value the obstacles push back.
constexpr int kWithoutContact = 0;
/// The contact scale at which the obstacles first push back as stiffly as the cable's own springs.
constexpr double kUsualContactScale = 800.0;

struct Simulation final : Class<Simulation, Object> {
  /// Nothing when the settings do not fit the cable.
  std::optional<Rod> RodOf(const Cable& cable) const;

  QOTIKRDCableState_var state;
  KRDOperatingCondition condition;
  std::vector<Rod::Support> supports;  ///< At nodes of the definition, from 0.
  // One count for each span of the cable. RodOf refuses a list of another size.
  std::vector<int> elementsPerSpan;
  Solution solution{.tolerance = kFinestTolerance};
  bool withContact = true;
  Ref<ObstacleDefinition> obstacles;
};

// Cuts each span into equal elements, moves the supports to the matching rod nodes, and converts
// the section's SI values to the rod's millimetres.
std::optional<Rod> Simulation::RodOf(const Cable& cable) const {
  if (elementsPerSpan.size() != cable.spanLengths.size()) return std::nullopt;

  // Among obstacles the cable may have been given more slack than its definition has.
  const bool isLetOut = obstacles && obstacles->spanLengths.size() == cable.spanLengths.size();
  Rod rod;
  // Thermal strain is counted from the temperature at which the cable was defined. With an
  // expansion of 1e-4 and 50 degrees of warming, a span of 1000 mm becomes 1005 mm.
  const double warming = condition.withTemperature ? condition.temperature - cable.temperature : 0.0;
  // The rod node at which each definition node ends up: 3 and 2 elements give 0, 3, 5.
  std::vector<int> nodes{0};
  for (std::size_t span = 0; span < cable.spanLengths.size(); ++span) {
    const int count = elementsPerSpan[span];
    // Comparing with the room that is left, and not with a sum, keeps a huge count from
    // overflowing.
    if (count < 1 || count > kMostElements - nodes.back()) return std::nullopt;
    // The obstacles' span lengths are already in millimetres, while those of the definition are in
    // metres.
    const double unwarmed = isLetOut ? obstacles->spanLengths[span] : cable.spanLengths[span] * kMillimetresPerMetre;
    const double length = unwarmed * (1.0 + cable.expansion * warming);
    rod.lengths.insert(rod.lengths.end(), count, length / count);
    nodes.push_back(nodes.back() + count);
  }
  rod.supports = supports;
  for (Rod::Support& support : rod.supports) {
    // The node is checked before it serves as an index. With rod nodes 0, 3, 5, a support at
    // definition node 1 moves to rod node 3.
    if (support.node < 0 || support.node >= std::ssize(nodes)) return std::nullopt;
    support.node = nodes[support.node];
  }

  // For a tube, area * (R² + r²) / 4 equals π(R⁴ - r⁴) / 4, the second moment of area. An inner
  // radius of zero gives the solid rod.
  const double outer = cable.outerRadius * cable.outerRadius;
  const double inner = cable.innerRadius * cable.innerRadius;
  const double area = QOTPI * (outer - inner);
  const double inertia = area * (outer + inner) / 4.0;
  // Modulus times area is a force and needs no conversion. Bending stiffness goes from N·m² to
  // N·mm², hence the factor of 1000 twice.
  rod.axialStiffness = cable.stretchingModulus * area;
  rod.bendingStiffness = cable.bendingModulus * inertia * kMillimetresPerMetre * kMillimetresPerMetre;
  // Weight per length: kg/m is divided by 1000 to give kg/mm, and gravity makes it N/mm. Without
  // gravity the rod keeps its default weight.
  if (condition.withGravity) rod.weight = cable.density * area / kMillimetresPerMetre * condition.gravity;
  if (obstacles && withContact) {
    rod.obstacles = obstacles->boxes;
    // The rod is the cable's centreline, so the outer radius is added to hold the outside of the
    // cable at the clearance.
    rod.clearance = obstacles->clearance + cable.outerRadius * kMillimetresPerMetre;
  }
  return rod;
}

// The array packs three doubles per vector, and the index counts vectors from 0.
QOTMathVector VectorAt(const double* values, std::ptrdiff_t index) {
  return {values[3 * index], values[3 * index + 1], values[3 * index + 2]};
}

class SimulationView final : public View<QOTBaseUnknown, QOTIKRDCableSimulation> {
 public:
  static bool AppliesTo(QOTBaseUnknown& object) { return object.IsA() == std::string_view(kCableSimulationType); }

  // An object that is no cable state is refused, and the state set earlier stays.
  HRESULT SetState(const QOTIKRDCableState_var& state) override {
    if (!CableState::Of(state)) return E_INVALIDARG;
    Setup().state = state;
    return S_OK;
  }

  HRESULT SetOperatingCondition(KRDOperatingCondition condition) override {
    Setup().condition = condition;
    return S_OK;
  }

  // Takes over all the arrays, and reads the final coordinates, tangents and relaxed flags; the
  // initial lists are only freed. Nodes count from 1 and coordinates are in metres.
  HRESULT SetBoundaryConditions(int count, int* nodes, double* reserved, double* initialCoordinates,
                                double* initialTangents, double* initialAuxiliaryVectors, double* finalCoordinates,
                                double* finalTangents, double* finalAuxiliaryVectors, bool withRelaxedLists,
                                bool* initialRelaxed, bool* finalRelaxed) override {
    using Doubles = std::unique_ptr<double[]>;
    // Ownership is taken ahead of the first return, so that each exit frees the arrays. They must
    // come from new[], and the caller must not touch them afterwards.
    const std::unique_ptr<int[]> ownedNodes(nodes);
    const std::unique_ptr<bool[]> ownedLists[]{std::unique_ptr<bool[]>(initialRelaxed),
                                               std::unique_ptr<bool[]>(finalRelaxed)};
    const Doubles ownedVectors[]{Doubles(reserved),
                                 Doubles(initialCoordinates),
                                 Doubles(initialTangents),
                                 Doubles(initialAuxiliaryVectors),
                                 Doubles(finalCoordinates),
                                 Doubles(finalTangents),
                                 Doubles(finalAuxiliaryVectors)};
    // Cleared before the checks, so a refused call leaves no supports instead of the previous
    // ones.
    Setup().supports.clear();
    if (!withRelaxedLists) return E_NOTIMPL;
    if (!nodes || !finalCoordinates || !finalTangents || !finalRelaxed) return E_INVALIDARG;

    std::vector<Rod::Support> supports;
    for (std::ptrdiff_t i = 0; i < count; ++i) {
      // Six flags per support: the first three free the position along x, y and z, and the last
      // two free the tangent. The fourth is not read.
      const bool* relaxed = finalRelaxed + 6 * i;
      // The tangent is either held or free as a whole, so one flag of the pair without the other
      // is not supported.
      if (relaxed[4] != relaxed[5]) return E_NOTIMPL;
      const std::optional<QOTMathVector> tangent = relaxed[4] ? std::nullopt : UnitOf(VectorAt(finalTangents, i));
      // A held tangent needs a vector that can be brought to unit length.
      if (!relaxed[4] && !tangent) return E_INVALIDARG;
      const QOTMathPoint position = QOTMathPoint{} + kMillimetresPerMetre * VectorAt(finalCoordinates, i);
      // Node 1 becomes 0, and the flags change from relaxed to held: relaxed x alone gives false,
      // true, true.
      supports.push_back({nodes[i] - 1, position, tangent, {!relaxed[0], !relaxed[1], !relaxed[2]}});
    }
    Setup().supports = std::move(supports);
    return S_OK;
  }

  HRESULT SetComputationalParameters(QOTKRDComputationalParametersStruct parameters,
                                     const int* elementsPerSpan) override {
    if (!elementsPerSpan) return E_INVALIDARG;
    const CableState* state = CableState::Of(Setup().state);
    if (!state || !state->cable) return E_FAIL;
    // Copies as many counts as the cable has spans, so the caller's array must be at least that
    // long.
    Setup().elementsPerSpan.assign(elementsPerSpan, elementsPerSpan + state->cable->spanLengths.size());
    // The contact scale becomes a ratio to the usual one: 800 gives 1 and 1600 gives 2.
    Setup().solution = {.tolerance = std::max(kFinestTolerance, parameters.Tolerance),
                        .steps = parameters.StepCount,
                        .substeps = parameters.SubstepCount,
                        .relaxation = parameters.RelaxationFactor,
                        .contactScale = parameters.ContactScale1 / kUsualContactScale,
                        .iterations = parameters.IterationLimit};
    Setup().withContact = parameters.ContactMode != kWithoutContact;
    return S_OK;
  }

  HRESULT SetObstacles(const QOTIKRDObstacleDefinition_var* obstacles) override {
    if (!obstacles || !As<ObstacleDefinition>(*obstacles)) return E_INVALIDARG;
    Setup().obstacles = *obstacles;
    return S_OK;
  }

  HRESULT Solve(QOTIKRDCableState_var& solved) override {
    CableState* state = CableState::Of(Setup().state);
    if (!state || !state->cable) return E_FAIL;
    const std::optional<Rod> rod = Setup().RodOf(*state->cable);
    const auto nodes = rod ? RestShapeOf(*rod, Setup().solution) : std::nullopt;
    // A failed solve empties the nodes, so that the shape of an earlier solve is not taken for the
    // new one. The state is handed out in that case too.
    state->nodes = nodes.value_or(std::vector<Curve::Station>());
    solved = Setup().state;
    return nodes ? S_OK : E_FAIL;
  }

 private:
  // The settings hang on the object and not on this view, so they last from one call to the next.
  Simulation& Setup() const { return AttachmentOf<Simulation>(Subject()); }
};

const Offer<SimulationView> kSimulationView;

}  // namespace
}  // namespace host
