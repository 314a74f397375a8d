/*
 * Reads a cable definition into a uniform Cable, and hands out the nodes of the solved shape as
 * arrays of doubles. The cable is stored only when its spans, section and material have all been
 * read. The simulation then reads the cable and fills in the nodes through CableState::Of, and the
 * getters here convert their positions from millimetres to metres. Each array handed out is newly
 * allocated, and the receiver has to free it with delete[].
 */
#include "host/cable/CableState.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "host/math/Math.h"
#include "host/runtime/Dictionary.h"
#include "host/runtime/FaultPoint.h"

namespace host {
namespace {

/// Receives an array that is handed out.
template <class T>
struct Received {
  Received() = default;
  // A copy would delete the same array a second time.
  Received(const Received&) = delete;
  Received& operator=(const Received&) = delete;
  ~Received() { delete[] values; }

  // A getter writes the array here. Deleting null does nothing, so a getter that sets nothing
  // needs no special case.
  T* values = nullptr;
};

// Takes the straight distance between neighbouring nodes as the span length: (0, 0, 0) and (3, 4,
// 0) give 5. The list must be empty on entry, since its size is also the loop's counter.
bool ReadSpans(QOTIKRDCableDefinition& definition, Cable& cable) {
  int nodeCount = 0;
  Received<double> nodes;
  if (FAILED(definition.GetNodeCount(&nodeCount)) || nodeCount < 2) return false;
  if (FAILED(definition.GetNodeCoordinates(&nodes.values)) || !nodes.values) return false;
  for (const double* from = nodes.values; std::ssize(cable.spanLengths) < nodeCount - 1; from += 3) {
    // Elements 3 to 5 belong to the next node. Stopping at one span fewer than there are nodes
    // keeps this read inside the array.
    cable.spanLengths.push_back(std::hypot(from[3] - from[0], from[4] - from[1], from[5] - from[2]));
  }
  return true;
}

bool ReadSection(QOTIKRDCableDefinition& definition, Cable& cable) {
  int count = 0;
  Received<int> numbers;
  Received<double> radii;
  Received<double> midWallRadii;
  const HRESULT result = definition.GetCrossSections(&count, &numbers.values, &radii.values, &midWallRadii.values);
  // Needs a count of at least 1 because it reads the first value; the test below checks the count
  // before calling it.
  const auto isUniform = [&](const double* values) {
    return values && std::count(values, values + count, *values) == count;
  };
  if (FAILED(result) || count < 1 || !isUniform(radii.values) || !isUniform(midWallRadii.values)) return false;

  // A wall that is thicker than the radius leaves no bore.
  cable.outerRadius = *radii.values;
  // The mid-wall radius is the mean of the outer and inner ones. Outer 10 and mid-wall 8 give an
  // inner radius of 6; mid-wall 4 gives -2, which is taken as solid.
  const double inner = 2.0 * *midWallRadii.values - cable.outerRadius;
  cable.innerRadius = inner < 0.0 || inner > cable.outerRadius ? 0.0 : inner;
  return true;
}

// With the uniform flag set, the first value of each array stands for the whole cable. Shear and
// Poisson values are received only to be freed.
bool ReadMaterial(QOTIKRDCableDefinition& definition, Cable& cable) {
  bool uniform = false;
  Received<double> stretching, bending, shear, poisson, density, expansion;
  const HRESULT result = definition.GetMaterial(&uniform, &stretching.values, &bending.values, &shear.values,
                                                &poisson.values, &density.values, &expansion.values);
  if (FAILED(result) || !uniform || !stretching.values || !bending.values || !density.values || !expansion.values) {
    return false;
  }
  cable.stretchingModulus = *stretching.values;
  cable.bendingModulus = *bending.values;
  cable.density = *density.values;
  cable.expansion = *expansion.values;
  // This is the temperature from which the simulation counts warming.
  return SUCCEEDED(definition.GetTemperature(&cable.temperature));
}

class StateView final : public View<QOTBaseUnknown, QOTIKRDCableState> {
 public:
  static bool AppliesTo(QOTBaseUnknown& object) { return CableState::Of(&object) != nullptr; }

  HRESULT InitFromDefinition(const QOTIKRDCableDefinition_var& definition) override {
    // The old cable and nodes go first, so a failed call leaves an empty state, which Solve
    // refuses.
    State().cable.reset();
    State().nodes.clear();
    if (!definition) return E_INVALIDARG;
    Cable cable;
    if (!ReadSpans(*definition, cable) || !ReadSection(*definition, cable) || !ReadMaterial(*definition, cable)) {
      return E_FAIL;
    }
    State().cable = std::move(cable);
    return S_OK;
  }

  HRESULT GetNodeCount(int& count) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    count = static_cast<int>(State().nodes.size());
    return S_OK;
  }

  HRESULT GetNodePositions(double*& positions) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    std::vector<QOTMathVector> vectors;
    for (const Curve::Station& node : State().nodes) {
      vectors.push_back((node.position - QOTMathPoint{}) / kMillimetresPerMetre);
    }
    return HandOutArray(vectors, positions);
  }

  /// The cable is free to twist, so the section is carried along without.
  HRESULT GetNodeFrames(double*& frames) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    std::vector<QOTMathVector> vectors;
    // Each frame's third axis is the reference for the next one, so the section turns gradually
    // along the cable and does not start afresh from the vertical at each node.
    QOTMathVector up = QOTMathK;
    for (const Curve::Station& node : State().nodes) {
      const QOTMathAxis frame = FrameAlong(node.position, node.tangent, up);
      // Three axes make nine doubles per node.
      vectors.insert(vectors.end(), {frame.first, frame.second, frame.third});
      up = frame.third;
    }
    return HandOutArray(vectors, frames);
  }

 private:
  static HRESULT HandOutArray(const std::vector<QOTMathVector>& vectors, double*& values) {
    // Without nodes the array is null and the call fails. Two nodes give 6 doubles for positions
    // and 18 for frames.
    double* next = values = vectors.empty() ? nullptr : new double[3 * vectors.size()];
    for (const QOTMathVector& vector : vectors)
      next = std::ranges::copy(std::array{vector.x, vector.y, vector.z}, next).out;
    return values ? S_OK : E_FAIL;
  }

  CableState& State() { return *CableState::Of(this); }
};

const Offer<StateView> kStateView;

}  // namespace

// Asks the implementation for its type, so a view of the object, as State() passes, leads to the
// same state.
CableState* CableState::Of(QOTBaseUnknown* object) {
  const bool isState = object && object->GetImpl()->IsA() == std::string_view(kCableStateType);
  return isState ? &AttachmentOf<CableState>(*object) : nullptr;
}

}  // namespace host
