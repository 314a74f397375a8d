/*
 * Turns the solver's final state into the curve's geometry and output parameters. BuildResult
 * reads the nodes, keeps those that KeptNodesOf selects, interpolates a quintic curve through them
 * and puts an edge on it in place of the feature's result. WriteOutputs runs only once that
 * replacement has succeeded, so a failed build leaves the output length untouched.
 */
#include <memory>

#include <geometry/QOTCurve.h>

#include "flexible/Arrays.h"
#include "flexible/FlexCurve.h"
#include "flexible/QOTERvxKORDABuild.h"
#include "support/Units.h"

namespace rvx {
namespace {

using Interpolation = std::unique_ptr<QOTCrvQuinticInterpolation, decltype([](auto* done) { Remove(done); })>;

std::vector<SolvedNode> NodesOf(QOTIKRDCableState& state) {
  // A frame takes nine doubles, so the frame of the node at index 2 starts at value 18.
  constexpr int kValuesPerFrame = 9;
  int count = 0;
  double* array = nullptr;
  state.GetNodeCount(count);
  state.GetNodePositions(array);
  // One pointer serves both calls. The exchange hands the first array over and nulls the pointer,
  // so if the second call leaves it alone, the two owners do not free the same array.
  const std::unique_ptr<double[]> positions(std::exchange(array, nullptr));
  state.GetNodeFrames(array);
  const std::unique_ptr<double[]> frames(array);

  std::vector<SolvedNode> nodes;
  // A missing array gives no nodes, which BuildResult then reports as a failure. Positions change
  // unit here; tangents are taken as they are.
  for (int i = 0; positions && frames && i < count; ++i) {
    nodes.push_back({InMillimetres(VectorAt(positions.get(), i)), VectorAt(frames.get(), i, kValuesPerFrame)});
  }
  return nodes;
}

QOTSoftwareConfiguration_var ConfigurationOf(const QOTISpecObject_var& curve) {
  QOTSoftwareConfiguration_var configuration;
  bool toBeStored = false;
  QOTMfAlgoConfigServices::GetConfiguration(curve, configuration, toBeStored);
  // Stored only when the lookup asks for it and has given a configuration; the build uses the same
  // one either way.
  if (toBeStored && configuration) QOTMfAlgoConfigServices::StoreConfiguration(curve, configuration);
  return configuration;
}

Interpolation InterpolationThrough(const std::vector<SolvedNode>& nodes, const QOTTopData& data) {
  constexpr int kSkill = 1;
  QOTMathSetOfPointsND points;
  QOTMathSetOfPointsND tangents;
  QOTRawCollint imposed;
  for (const SolvedNode& node : nodes) {
    points.AddPoint({node.position.x, node.position.y, node.position.z});
    tangents.AddPoint({node.tangent.x, node.tangent.y, node.tangent.z});
    // This compares addresses, so the loop must go by reference. Four nodes give the flags 1, 0,
    // 0, 1: inner tangents are passed along but not marked as imposed.
    imposed.Append(&node == &nodes.front() || &node == &nodes.back());
  }
  return Interpolation(QOTCreateCrvQuinticInterpolation(data.configuration, points, tangents, imposed, kSkill));
}

QOTBody_var EdgeOn(QOTCurve& curve, QOTGeoFactory* factory, const QOTTopData& data) {
  const QOTHandle<QOTIPGMEdgeOperator> edge = QOTPGMCreateEdgeOperator(factory, data, &curve, curve.GetLimits());
  if (!edge) return nullptr;
  edge->Run();
  return edge->GetResult();
}

}  // namespace

HRESULT QOTERvxKORDABuild::BuildResult(QOTIKRDCableState& state, bool lengthLetOut) {
  const std::vector<SolvedNode> nodes = KeptNodesOf(NodesOf(state), version_);
  // Checked after the selection, since that may leave fewer nodes than the solver gave.
  if (nodes.size() < 2) return E_FAIL;

  const QOTSoftwareConfiguration_var configuration = ConfigurationOf(this);
  const QOTTopData data{configuration};
  const Interpolation interpolation = InterpolationThrough(nodes, data);
  if (!interpolation) return E_FAIL;
  interpolation->Run();

  const QOTGeoFactory_var factory = GeoFactoryOf(this);
  if (!factory) return Unsolved();
  const QOTCurve_var curve = interpolation->CreateCurve(factory);
  if (!curve) return E_FAIL;
  return SUCCEEDED(ReplaceResult(this, EdgeOn(*curve, factory, data))) ? WriteOutputs(lengthLetOut) : Unsolved();
}

HRESULT QOTERvxKORDABuild::WriteOutputs(bool lengthLetOut) {
  QOTIFlexCurveParameter_var parameters;
  if (const HRESULT result = QueryInterface(IID_QOTIFlexCurveParameter, parameters.PutVoid()); FAILED(result)) {
    return result;
  }
  const int last = PassingPointCountOf(this);
  // A missing end point leaves no length to measure. That is no failure, but the error state below
  // is not reset either.
  if (!PassingPointOf(this, 1) || !PassingPointOf(this, last)) return S_OK;

  // A curve built to a length keeps it, unless a retry let out more cable than it asks for.
  QOTUnicodeString method;
  parameters->GetBuildMethod(method);
  const bool keepsItsLength = method == QOTKib::kByLength && !lengthLetOut;
  // An empty length means that the parameter stays as it is. Otherwise a measured 1500 mm is
  // written as 1.5.
  if (const auto length = keepsItsLength ? std::nullopt : LengthBetween(this, 1, last)) {
    parameters->SetOutputLength(ToMetres(*length));
    if (const QOTIFlexCurveBuild_var computation{this}) computation->ReservedOperation2();
  }
  if (reveal_) parameters->SetAlgoError(kNoAlgoError, 0);
  return S_OK;
}

}  // namespace rvx
