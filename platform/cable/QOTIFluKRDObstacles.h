#pragma once

#include <array>

#include <cable/QOTIKRDCableSimulation.h>
#include <runtime/QOTOmx.h>

/// What goes with the body of an obstacle: the box around it.
struct QOTFluObstacleRecord {
  QOTMathPoint low;
  QOTMathPoint high;
};

/// What a flexible curve must keep clear of. Points are in millimetres.
QOT_DECLARE_INTERFACE(QOTIFluKRDObstacles);
class QOTIFluKRDObstacles : public QOTInterface<IID_QOTIFluKRDObstacles> {
 public:
  using Coordinates = QOTOmxArray<std::array<double, 3>>;

  virtual HRESULT GetObstacles(QOTOmxBaseVector<QOTBaseUnknown_var>& obstacles) = 0;
  /// Begins a build, and so forgets the point data of the last. Null for a curve without obstacles.
  virtual HRESULT GetObstacleDefinition(QOTIKRDObstacleDefinition_var& definition) = 0;
  /// Appends pairs: a counted QOTBaseUnknown, then a QOTFluObstacleRecord that the caller deletes.
  virtual HRESULT ListObstacleBodies(QOTRawCollPV& pairs) = 0;
  /// In metres.
  virtual HRESULT GetClearance(double& clearance) = 0;
  /// The path is its two ends alone when nothing is in the way.
  virtual HRESULT ComputePath(const QOTRawCollPV& pairs, const QOTMathPoint& start, const QOTMathPoint& end,
                              double distance, QOTOmxArray<QOTMathPoint>& path) = 0;

  virtual HRESULT SetPointData(const Coordinates& coordinates, const QOTOmxArray<double>& positions,
                               const QOTOmxArray<int>& types, const QOTOmxArray<QOTMathVector>& tangents,
                               const QOTOmxArray<QOTMathVector>& auxiliaryVectors,
                               const QOTOmxArray<QOTMathPoint>& path) = 0;
  virtual void ResetObstacleData() = 0;
  /// The new array is the caller's.
  virtual HRESULT RefineElementsPerSpan(const int* counts, int spanCount, int*& refined, int& refinedCount) = 0;

  // Without point data these give null, or nothing. An array is the caller's, and holds the constrained points in
  // metres; a list stays the provider's.
  virtual double* GetInitialCoordinates() = 0;
  virtual double* GetFinalCoordinates() = 0;
  virtual const QOTRawCollint* GetPointTypes() = 0;
  virtual const QOTListValQOTMathVector* GetTangents() = 0;
  virtual const QOTListValQOTMathVector* GetAuxiliaryVectors() = 0;
  virtual HRESULT GetPointCoordinates(Coordinates& coordinates) = 0;

  /// The list stays the caller's.
  virtual HRESULT SetInitialRelaxedDOF(const bool* relaxed) = 0;
  virtual HRESULT SetFinalRelaxedDOF(const bool* relaxed) = 0;
};
