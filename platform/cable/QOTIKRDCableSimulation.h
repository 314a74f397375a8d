#pragma once

#include <math/QOTMathVector.h>
#include <runtime/QOTInterface.h>

// The flexible-cable solver. Everything is in SI units. An array that is handed out, or handed to
// SetBoundaryConditions, was made with new[] and belongs to its receiver. Vectors lie in arrays as x, y, z.

inline constexpr char kCableStateType[] = "MyStateCable";
inline constexpr char kCableSimulationType[] = "MySimuCable";

/// A cable as it is before any load: a chain of nodes, numbered from 1, with an element from each to the next.
QOT_DECLARE_INTERFACE(QOTIKRDCableDefinition);
class QOTIKRDCableDefinition : public QOTInterface<IID_QOTIKRDCableDefinition> {
 public:
  virtual HRESULT GetNodeCount(int* count) = 0;
  virtual HRESULT GetNodeCoordinates(double** coordinates) = 0;
  virtual HRESULT GetElementCount(int* count) = 0;
  virtual HRESULT GetElementConnectivity(int** pairs) = 0;
  virtual HRESULT GetElementOrientations(double** vectors) = 0;
  /// The second radius is that of the middle of the wall.
  virtual HRESULT GetCrossSections(int* count, int** numbers, double** radii, double** secondRadii) = 0;
  virtual HRESULT GetReservedCount1(int* count) = 0;
  virtual HRESULT GetReservedCount2(int* count) = 0;
  virtual HRESULT GetReservedData1(int* count, double** first, double** second, double** third, double** fourth,
                                   double** fifth, double** sixth, double** seventh) = 0;
  /// A uniform cable has one value in each array. The second modulus is the one in bending.
  virtual HRESULT GetMaterial(bool* uniform, double** youngsModulus, double** secondModulus, double** shearModulus,
                              double** poissonsRatio, double** density, double** expansion) = 0;
  virtual HRESULT GetReservedData2(int* count, double** first, double** second, double** third) = 0;
  /// At which the cable has the length that its nodes give it.
  virtual HRESULT GetTemperature(double* temperature) = 0;
};

using QOTKRDCableDefinitionAdaptor = QOTImplements<QOTIKRDCableDefinition>;

/// A cable and its shape. A QOTObject of the late type kCableStateType answers it.
QOT_DECLARE_INTERFACE(QOTIKRDCableState);
class QOTIKRDCableState : public QOTInterface<IID_QOTIKRDCableState> {
 public:
  /// After a failure the state holds no cable, and cannot be solved.
  virtual HRESULT InitFromDefinition(const QOTIKRDCableDefinition_var& definition) = 0;

  // Of the solved cable: there are no nodes before a solve has succeeded.
  virtual HRESULT GetNodeCount(int& count) = 0;
  virtual HRESULT GetNodePositions(double*& positions) = 0;
  /// Three directions per node, of which the first is the tangent.
  virtual HRESULT GetNodeFrames(double*& frames) = 0;
};

struct KRDOperatingCondition {
  bool withGravity = false;
  bool withTemperature = false;
  bool withPressure = false;
  QOTMathVector gravity;
  double temperature = 0.0;
  double pressure = 0.0;  ///< The host's solver takes no account of it.
};

/// The host's solver heeds the tolerance, the load steps, the iteration limit, the relaxation, the contact mode and the
/// first contact scale.
struct QOTKRDComputationalParametersStruct {
  int SolverVariant = 0;
  int StepCount = 1;
  int IterationLimit = 10;
  int SubstepCount = 1;
  double Tolerance = 1e-6;
  double RelaxationFactor = 1.0;
  int ContactMode = 0;
  double ContactScale1 = 1.0;
  double ContactScale2 = 1.0;
  int ContactSubdivision = 1;
  int ObstacleContact = 0;
  int ContactRetryFlag = 0;
};

QOT_DECLARE_INTERFACE(QOTIKRDObstacleDefinition);
class QOTIKRDObstacleDefinition : public QOTInterface<IID_QOTIKRDObstacleDefinition> {};

/// A QOTObject of the late type kCableSimulationType answers it.
QOT_DECLARE_INTERFACE(QOTIKRDCableSimulation);
class QOTIKRDCableSimulation : public QOTInterface<IID_QOTIKRDCableSimulation> {
 public:
  virtual HRESULT SetState(const QOTIKRDCableState_var& state) = 0;
  virtual HRESULT SetOperatingCondition(KRDOperatingCondition condition) = 0;
  /// For `count` nodes of the definition, in rising order. A relaxed list has six flags per node, three translations
  /// and then the twist and the two other rotations, each set where the cable is free. The host's solver needs only
  /// the final values, and holds a node against both of those other rotations or against neither.
  virtual HRESULT SetBoundaryConditions(int count, int* nodes, double* reserved, double* initialCoordinates,
                                        double* initialTangents, double* initialAuxiliaryVectors,
                                        double* finalCoordinates, double* finalTangents, double* finalAuxiliaryVectors,
                                        bool withRelaxedLists, bool* initialRelaxed, bool* finalRelaxed) = 0;
  /// Copies one count for each element of the state's definition, which is cut into that many.
  virtual HRESULT SetComputationalParameters(QOTKRDComputationalParametersStruct parameters,
                                             const int* elementsPerSpan) = 0;
  virtual HRESULT SetObstacles(const QOTIKRDObstacleDefinition_var* obstacles) = 0;
  /// Fails when no rest is found.
  virtual HRESULT Solve(QOTIKRDCableState_var& state) = 0;
};
