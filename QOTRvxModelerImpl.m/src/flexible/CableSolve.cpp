/*
 * Runs a prepared cable simulation through a ladder of attempts until one of them solves. The
 * ladder works on the caller's CableSolve by reference, so a replaced state and the lengthLetOut
 * flag outlast the run. One parameter set is carried from attempt to attempt, which makes their
 * order part of their meaning: moving one changes what the later ones send. Curves from before
 * kPointDataVersion get the first attempt alone, and those without obstacles stop after the
 * second.
 */
#include "flexible/CableSolve.h"

#include <algorithm>
#include <memory>

#include "flexible/Versions.h"

namespace rvx {
namespace {

using Parameters = QOTKRDComputationalParametersStruct;

constexpr int kNoContact = 0;
constexpr int kFullContact = 2;
constexpr int kPlainSteps = 4;
constexpr int kContactSteps = 200;
constexpr int kMostStepFactor = 100;

Parameters FirstParameters(short version, bool withObstacles) {
  Parameters parameters;
  if (version >= kTurboVersion) parameters.SolverVariant = 1;
  parameters.StepCount = withObstacles ? kContactSteps : kPlainSteps;
  parameters.IterationLimit = 15;
  parameters.SubstepCount = 4;
  parameters.Tolerance = version >= kPointDataVersion ? 1e-7 : 1e-5;
  parameters.RelaxationFactor = withObstacles ? 1.0 : 0.5;
  if (withObstacles) {
    parameters.ContactMode = kFullContact;
    parameters.ContactScale1 = 800.0;
    parameters.ContactScale2 = 200.0;
    parameters.ContactSubdivision = 4;
    parameters.ObstacleContact = 1;
  }
  return parameters;
}

// The contact scales grow with the steps, so their ratio to the step count is kept: 200 steps with
// scales 800 and 200 become, by a factor of 3, 600 steps with 2400 and 600.
void MultiplySteps(Parameters& parameters, int factor) {
  parameters.StepCount *= factor;
  parameters.ContactScale1 *= factor;
  parameters.ContactScale2 *= factor;
}

/// One attempt after another. Each changes the parameters that the one before it left, and tells whether it solved.
class Ladder {
 public:
  // solve_ has to be declared before parameters_, because WithObstacles() reads it while
  // parameters_ is being initialised.
  explicit Ladder(CableSolve& solve) : solve_(solve), parameters_(FirstParameters(solve.version, WithObstacles())) {}

  bool Climb() {
    if (First()) return true;
    if (solve_.version < kPointDataVersion) return false;
    if (Afresh()) return true;
    if (!WithObstacles()) return false;
    if (Damped() || InStepsByLength() || InFineSteps()) return true;
    // The last try lets the cable pass through what it should go around: what it solves is no way past them.
    WithoutContact();
    return false;
  }

 private:
  bool First() {
    Send(WithObstacles() && solve_.obstacles.hasPath);
    if (WithObstacles()) solve_.simulation->SetObstacles(&solve_.obstacles.definition);
    return Solve();
  }

  bool Afresh() {
    constexpr double kExtraSlackPercent = 10.0;
    if (WithObstacles() && solve_.services) {
      solve_.services->ApplySlackToPositions(kExtraSlackPercent);
      solve_.lengthLetOut = true;
    }
    parameters_.RelaxationFactor = 0.8;
    Send(WithObstacles());
    // The solver learns of this only with the next sending.
    parameters_.StepCount = 2 * kPlainSteps;
    if (!solve_.state) return false;
    // Starts again from the definition, not from where the failed attempt left the state. The step
    // count in force is still that of the first attempt.
    solve_.state->InitFromDefinition(solve_.definition);
    return Solve();
  }

  bool Damped() {
    parameters_.RelaxationFactor = 0.5;
    return SendAndSolve();
  }

  bool InStepsByLength() {
    parameters_.ContactMode = kFullContact;
    parameters_.RelaxationFactor = 1.0;
    parameters_.ContactRetryFlag = 0;
    if (!solve_.services) return false;
    if (const QOTRawColldouble* positions = solve_.services->GetCurvePositions(); positions && !positions->IsEmpty()) {
      constexpr double kMillimetresPerFactor = 100.0;
      // The list counts from 1, so Size() is its last place. A last position of 1250 gives 12.5,
      // truncated to 12, and the 8 steps left by Afresh become 96.
      const double factor = (*positions)[positions->Size()] / kMillimetresPerFactor;
      MultiplySteps(parameters_, factor > 1.0 ? static_cast<int>(std::min<double>(factor, kMostStepFactor)) : 1);
    }
    return SendAndSolve();
  }

  bool InFineSteps() {
    parameters_.ContactRetryFlag = 1;
    const int steps = parameters_.StepCount;
    // 96 steps give 100 / (96 / 4) = 4 and so 384 steps. The divisor cannot be 0, since Afresh
    // left at least 8 steps.
    MultiplySteps(parameters_, steps < kContactSteps ? kMostStepFactor / (steps / kPlainSteps) : kMostStepFactor);
    return SendAndSolve();
  }

  bool WithoutContact() {
    parameters_.ContactMode = kNoContact;
    parameters_.RelaxationFactor = 1.0;
    parameters_.StepCount = kPlainSteps;
    return SendAndSolve();
  }

  bool WithObstacles() const { return solve_.obstacles.definition != nullptr; }

  /// Counts that could not be refined are sent as they are.
  void Send(bool refine) {
    const std::vector<int>& counts = solve_.elementsPerSpan;
    const int spanCount = static_cast<int>(counts.size());
    int* refined = nullptr;
    int refinedCount = 0;
    if (refine) solve_.obstacles.provider->RefineElementsPerSpan(counts.data(), spanCount, refined, refinedCount);
    // Refined counts arrive in an array that this function must delete, but not before the
    // simulation has been given them.
    const std::unique_ptr<int[]> owned(refined);
    solve_.simulation->SetComputationalParameters(parameters_,
                                                  refined && refinedCount >= spanCount ? refined : counts.data());
  }

  bool Solve() { return SUCCEEDED(solve_.simulation->Solve(solve_.state)); }

  bool SendAndSolve() {
    Send(true);
    return Solve();
  }

  CableSolve& solve_;
  Parameters parameters_;
};

}  // namespace

// A solve that reports success but leaves no state counts as failed.
bool CableSolve::Run() { return Ladder(*this).Climb() && state; }

}  // namespace rvx
