#pragma once

#include <optional>
#include <vector>

#include <cable/QOTIFlexCurveBuild.h>

#include "flexible/CableSolve.h"
#include "flexible/RelaxedDof.h"
#include "flexible/SolvedNodes.h"
#include "flexible/Versions.h"
#include "frame/Extension.h"

namespace rvx {

/// Builds a flexible curve with the cable solver. The members describe the last build.
class QOTERvxKORDABuild final : public Extension<QOTERvxKORDABuild, QOTImplements<QOTIRvxKORDABuild>> {
 public:
  QOTERvxKORDABuild() { ReadFlexCurveData(); }

  /// A curve that is not solved keeps its geometry. That is a failure only while warnings are revealed.
  HRESULT BuildFlexCurve() override;

 private:
  using Vectors = std::vector<QOTMathVector>;

  struct Settings {
    int refinement = 3;
    int defaultMaterial = 3;
    double temperature = 273.0;
    double pressure = 0.0;
  };

  /// How the constrained points stand when the solve starts, or when it ends. Coordinates are in metres.
  struct Pose {
    Vectors coordinates;
    Vectors tangents;
    Vectors auxiliaryVectors;
    RelaxedDof relaxed;

    bool Covers(std::size_t count) const;
  };

  struct BoundaryConditions {
    std::vector<int> indices;
    Pose initial;
    Pose final;
  };

  HRESULT Unsolved() const;
  bool Solve(CableSolve& solve);
  std::optional<Obstacles> PrepareObstacles();
  QOTOmxArray<QOTMathPoint> FindPath(QOTIFluKRDObstacles& provider, const QOTRawCollPV& bodies);
  void HandOverPointData(QOTIFluKRDObstacles& provider, const QOTOmxArray<QOTMathPoint>& path);
  bool SetBoundaryConditions(QOTIKRDCableSimulation& simulation, int pointCount);

  // The input of the solver. Each list is empty when it cannot be had.
  void ReadFlexCurveData();
  QOTIFluKRDObstacles_var ObstacleProvider();
  QOTIFluKRDObstacles_var ProviderWithObstacles();
  template <class T>
  std::vector<T> PointList(const QOTList<T>* (QOTIFluKRDObstacles::*ofProvider)(),
                           const QOTList<T>* (QOTIRvxKRDCableServices::*ofServices)());
  std::vector<int> CollectPointTypes();
  Vectors GetTangentVectors();
  Vectors GetAuxiliaryVectors();
  std::vector<QOTMathPoint> GetPointCoordinateLists();
  int CountConstrainedPoints();
  std::vector<int> GetConstrainedPointIndices();
  Vectors OfConstrainedPoints(const Vectors& all);
  Vectors CoordinatesOfProvider(double* (QOTIFluKRDObstacles::*get)());
  Vectors GetConstrainedPointCoordinates();
  Vectors GetInitialCoordinates();
  Vectors GetConstrainedTangents();
  Vectors GetConstrainedAuxiliaryVectors();
  std::vector<int> ComputeElementsPerSpan(int spanCount);

  // The boundary conditions.
  std::vector<Constraint> CollectConstraints();
  void HandToProvider(HRESULT (QOTIFluKRDObstacles::*set)(const bool*), const RelaxedDof& list);
  RelaxedDof ComputeInitialRelaxedDOF();
  RelaxedDof ComputeFinalRelaxedDOF();
  BoundaryConditions BuildBoundaryConditionsFromPointData();
  BoundaryConditions BuildBoundaryConditionsFromSpline(int pointCount);

  // The result.
  HRESULT BuildResult(QOTIKRDCableState& state, bool lengthLetOut);
  HRESULT WriteOutputs(bool lengthLetOut);

  Settings settings_;
  short version_ = kUnknownVersion;
  bool reveal_ = false;
  bool obstaclesSwitchedOn_ = false;
  /// Of the last step that prepared the solve. None of them stops it.
  HRESULT preparation_ = S_OK;
};

}  // namespace rvx
