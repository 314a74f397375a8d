/*
 * Runs one build of a flexible curve with the cable solver, from reading the input to handing over
 * the solved state. BuildFlexCurve sets the switches, the version and the state, Solve adds
 * obstacles, elements and boundary conditions before it starts the run, and BuildResult takes over
 * on success. The members carry settings and status between these steps, so the order matters: the
 * version must be known before the boundary conditions are chosen.
 */
#include "flexible/QOTERvxKORDABuild.h"

#include <cstdio>

#include <runtime/QOTObject.h>
#include <runtime/QOTVariables.h>

#include "flexible/Arrays.h"
#include "flexible/FlexCurve.h"
#include "support/Units.h"

namespace rvx {
namespace {

constexpr QOTMathVector kGravity{0.0, 0.0, -9.81};

/// The receiver's side of the provider's list of bodies and records.
struct ObstacleBodies : QOTRawCollPV {
  // Copying is ruled out because two lists with the same pointers would release and delete them
  // twice.
  ObstacleBodies() = default;
  ObstacleBodies(const ObstacleBodies&) = delete;
  ObstacleBodies& operator=(const ObstacleBodies&) = delete;
  ~ObstacleBodies() {
    // Entries come in pairs counted from 1, a body and then its record. With four entries the loop
    // visits 1 and 3, freeing records 2 and 4; a last entry without a partner is left alone, since
    // i + 1 would lie past the end.
    for (int i = 1; i < Size(); i += 2) {
      if (auto* body = static_cast<QOTBaseUnknown*>((*this)[i])) body->Release();
      delete static_cast<QOTFluObstacleRecord*>((*this)[i + 1]);
    }
  }
};

}  // namespace

HRESULT QOTERvxKORDABuild::BuildFlexCurve() {
  // Both switches are read anew for each build, and before any exit through Unsolved, which
  // depends on the first.
  reveal_ = IsActive(kRevealSwitch);
  obstaclesSwitchedOn_ = IsActive(kObstacleSwitch);
  const QOTISpecObject_var curve(this);
  const QOTIPVQSpline_var spline(curve);
  int pointCount = 0;
  // A count that cannot be read is no cable that is too short to solve.
  if (!spline || FAILED(spline->GetNbPoints(pointCount))) return E_FAIL;
  // A curve with no span between two points has nothing to solve, so this counts as success and
  // leaves the geometry as it is.
  if (pointCount < 2) return S_OK;

  ReadFlexCurveData();
  preparation_ = QOTRvxFlexCurveServices::GetVersionOfFlexCurve(curve, version_);
  CableSolve solve{.definition = curve, .services = curve, .version = version_};
  // From kPointDataVersion on, this status replaces that of the version lookup.
  if (version_ >= kPointDataVersion && solve.services) preparation_ = solve.services->ComputePointData();
  if (!solve.definition) return Unsolved();

  solve.state = QOTMake<QOTObject>(kCableStateType);
  if (!solve.state) return Unsolved();
  solve.state->InitFromDefinition(solve.definition);
  if (Solve(solve)) return BuildResult(*solve.state, solve.lengthLetOut);

  if (QOTGetEnvValue("DisplayKORDASolverData", nullptr) == 0) std::printf("KORDA Solver found NO solution! \n");
  return Unsolved();
}

// While warnings are not revealed, the caller gets the status of the last preparing step, which
// need not be S_OK.
HRESULT QOTERvxKORDABuild::Unsolved() const { return reveal_ ? E_FAIL : preparation_; }

bool QOTERvxKORDABuild::Solve(CableSolve& solve) {
  solve.simulation = QOTMake<QOTObject>(kCableSimulationType);
  if (!solve.simulation) return false;
  // A cable solved without the obstacles that it should go around may run through them.
  std::optional<Obstacles> obstacles = PrepareObstacles();
  // Nothing here means that the obstacles are unknown and ends the solve; an Obstacles value
  // without a provider means there are none and lets it go on.
  if (!obstacles) return false;
  solve.obstacles = std::move(*obstacles);

  int spanCount = 0;
  solve.definition->GetElementCount(&spanCount);
  solve.elementsPerSpan = ComputeElementsPerSpan(spanCount);
  if (solve.elementsPerSpan.empty()) return false;

  solve.simulation->SetState(solve.state);
  solve.simulation->SetOperatingCondition({.withGravity = true,
                                           .withTemperature = true,
                                           .withPressure = true,
                                           .gravity = kGravity,
                                           .temperature = settings_.temperature,
                                           .pressure = settings_.pressure});
  // Spans lie between points, so three spans need four points. The run starts only once the
  // boundary conditions are accepted.
  return SetBoundaryConditions(*solve.simulation, spanCount + 1) && solve.Run();
}

bool QOTERvxKORDABuild::Pose::Covers(std::size_t count) const {
  return coordinates.size() == count && tangents.size() == count && auxiliaryVectors.size() == count &&
         relaxed.size() == count;
}

bool QOTERvxKORDABuild::SetBoundaryConditions(QOTIKRDCableSimulation& simulation, int pointCount) {
  const auto [indices, initial, final] = version_ >= kPointDataVersion ? BuildBoundaryConditionsFromPointData()
                                                                       : BuildBoundaryConditionsFromSpline(pointCount);
  // The solver gets one count for all arrays, so a list shorter than the indices would be read
  // past its end.
  if (indices.empty() || !initial.Covers(indices.size()) || !final.Covers(indices.size())) return false;

  return SUCCEEDED(simulation.SetBoundaryConditions(
      static_cast<int>(indices.size()), NewArray(indices), nullptr, NewArray(initial.coordinates),
      NewArray(initial.tangents), NewArray(initial.auxiliaryVectors), NewArray(final.coordinates),
      NewArray(final.tangents), NewArray(final.auxiliaryVectors), /*withRelaxedLists=*/true,
      NewArray(ToFlags(initial.relaxed)), NewArray(ToFlags(final.relaxed))));
}

/// None where the obstacles could not be seen.
std::optional<Obstacles> QOTERvxKORDABuild::PrepareObstacles() {
  Obstacles obstacles{ObstacleProvider()};
  if (!obstacles.provider) return Obstacles{};
  QOTIFluKRDObstacles& provider = *obstacles.provider;

  std::printf("Testing if obstacles\n");
  if (FAILED(provider.GetObstacleDefinition(obstacles.definition))) {
    std::printf("No obstacles defined\n");
    return std::nullopt;
  }
  if (!obstacles.definition) {
    std::printf("No obstacles defined\n");
    return Obstacles{};
  }
  std::printf("Obstacles defined\n");

  ObstacleBodies bodies;
  if (FAILED(provider.ListObstacleBodies(bodies))) {
    // The provider is reset before giving up, and the entries already listed are freed when bodies
    // goes out of scope.
    provider.ResetObstacleData();
    return std::nullopt;
  }
  const QOTOmxArray<QOTMathPoint> path = FindPath(provider, bodies);
  obstacles.hasPath = !path.empty();
  if (obstacles.hasPath) HandOverPointData(provider, path);
  return obstacles;
}

/// Empty unless the way from the first constrained point to the last has to go around something.
QOTOmxArray<QOTMathPoint> QOTERvxKORDABuild::FindPath(QOTIFluKRDObstacles& provider, const QOTRawCollPV& bodies) {
  double clearance = 0.0;
  // A failure here is only remembered; the search goes on with the clearance at hand.
  preparation_ = provider.GetClearance(clearance);
  const Vectors coordinates = GetInitialCoordinates();
  if (coordinates.empty()) return {};

  QOTOmxArray<QOTMathPoint> path;
  // Coordinates are held in metres but the provider works in millimetres, so both ends and the
  // clearance are converted.
  provider.ComputePath(bodies, InMillimetres(coordinates.front()), InMillimetres(coordinates.back()),
                       ToMillimetres(clearance), path);
  // Two points are just the start and the end, a straight way that needs no detour; a path of
  // three or more is kept.
  if (path.size() <= 2) path.clear();
  return path;
}

void QOTERvxKORDABuild::HandOverPointData(QOTIFluKRDObstacles& provider, const QOTOmxArray<QOTMathPoint>& path) {
  QOTIFluKRDObstacles::Coordinates coordinates;
  for (const auto& [x, y, z] : GetPointCoordinateLists()) coordinates.push_back({x, y, z});
  // Without coordinates the provider gets no point data at all, not even the path.
  if (coordinates.empty()) return;

  const QOTIRvxKRDCableServices_var services(this);
  provider.SetPointData(coordinates, CopyOf(services ? services->GetCurvePositions() : nullptr), CollectPointTypes(),
                        GetTangentVectors(), GetAuxiliaryVectors(), path);
}

}  // namespace rvx
