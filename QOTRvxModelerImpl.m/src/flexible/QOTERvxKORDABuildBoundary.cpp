/*
 * Works out how the cable is held at its constrained points when the solve starts and when it
 * ends. Newer curves take positions, tangents and freedoms from the point data and pass the
 * freedoms on to the obstacle provider; older ones derive everything from the passing points of
 * the spline. Either way the lists run in parallel, one entry for each constrained point, and a
 * step that cannot get its data gives empty lists, which the caller treats as no solution.
 */
#include <cstdio>
#include <memory>

#include <features/QOTISpecAttrAccess.h>

#include "flexible/Arrays.h"
#include "flexible/FlexCurve.h"
#include "flexible/QOTERvxKORDABuild.h"
#include "support/Features.h"

namespace rvx {
namespace {

void Print(const char* label, const RelaxedDof& list) {
  std::printf("\n%s RelaxedDOFList: %s", label, ToText(list).c_str());
}

// Prints the vector under both stages, because the spline path uses the same one at the start and
// the end.
void Print(const char* list, const QOTMathVector& vector) {
  for (const char* stage : {"Initial", "Final"}) {
    std::printf("\nip%s%sList: %11.5E \"  \" %11.5E \"  \" %11.5E\n", stage, list, vector.x, vector.y, vector.z);
  }
}

// A point without attribute access or without the flag does not hold torsion; any value other than
// zero does.
bool HoldsTorsion(QOTBaseUnknown* point) {
  const QOTILmvParm_var flag =
      QOTISpecAttrAccess_var(point) ? FeatureAttributeOf(point, QOTKib::kTorsionFlag) : nullptr;
  return flag && flag->GetValue()->AsReal() != 0.0;
}

/// The first axis of the plane whose normal the direction is; nothing for any other direction.
std::optional<QOTMathVector> AxisOfPlaneBehind(QOTIPVQDirection& direction) {
  QOTISpecObject_var element;
  direction.GetElement(element);
  const QOTPlane_var plane(element);
  if (!plane) return std::nullopt;
  QOTMathPlane shape;
  plane->GetMathPlane(shape);
  return shape.GetFirstDirection();
}

/// How a curve from before kPointDataVersion holds the cable at a passing point.
struct OldHold {
  Freedom initial;
  Freedom final;
  std::optional<QOTMathVector> auxiliaryVector;
};

// The tests go from strongest to weakest: a tangency support wins over a direction, and the
// torsion flag counts only where there is a direction.
OldHold OldHoldAt(QOTBaseUnknown* curve, int index) {
  if (TangencySupportAt(curve, index)) return {kFreeToTwist, kFreeToTwist};
  const QOTIPVQDirection_var direction = DirectionAt(curve, index);
  if (!direction) return {kPinned, kPinned};
  if (HoldsTorsion(PassingPointOf(curve, index))) return {kClamped, kClamped, AxisOfPlaneBehind(*direction)};
  // Only the first point stays clamped at the end, so the cable can untwist from there on: point 1
  // ends as kClamped, point 2 as kFreeToTwist.
  return {kClamped, index == 1 ? kClamped : kFreeToTwist};
}

}  // namespace

std::vector<Constraint> QOTERvxKORDABuild::CollectConstraints() {
  const std::vector<int> types = CollectPointTypes();
  const Vectors tangents = GetTangentVectors();
  // The lists are matched by position, so differing lengths make them useless and give no
  // constraints.
  if (tangents.size() != types.size() || GetPointCoordinateLists().size() != types.size()) return {};
  std::vector<Constraint> constraints;
  // A zero vector stands for no tangent: (0, 0, 0) gives false and (0, 0, 1) gives true.
  for (std::size_t i = 0; i < types.size(); ++i) constraints.push_back({types[i], tangents[i] != QOTMathVector{}});
  return constraints;
}

void QOTERvxKORDABuild::HandToProvider(HRESULT (QOTIFluKRDObstacles::*set)(const bool*), const RelaxedDof& list) {
  // The array lives only until this method returns. An empty list is handed over as a null
  // pointer.
  const std::unique_ptr<bool[]> flags(list.empty() ? nullptr : NewArray(ToFlags(list)));
  if (const QOTIFluKRDObstacles_var provider = ProviderWithObstacles()) (*provider.*set)(flags.get());
}

RelaxedDof QOTERvxKORDABuild::ComputeInitialRelaxedDOF() {
  // Unlike the final list, this one also depends on the version and on whether there is a provider
  // with obstacles.
  const RelaxedDof list = InitialRelaxedDofOf(CollectConstraints(), version_, ProviderWithObstacles() != nullptr);
  HandToProvider(&QOTIFluKRDObstacles::SetInitialRelaxedDOF, list);
  return list;
}

RelaxedDof QOTERvxKORDABuild::ComputeFinalRelaxedDOF() {
  const std::vector<Constraint> constraints = CollectConstraints();
  const RelaxedDof list = FinalRelaxedDofOf(constraints);
  if (!constraints.empty()) Print("Final", list);
  HandToProvider(&QOTIFluKRDObstacles::SetFinalRelaxedDOF, list);
  return list;
}

QOTERvxKORDABuild::BoundaryConditions QOTERvxKORDABuild::BuildBoundaryConditionsFromPointData() {
  const RelaxedDof finalRelaxed = ComputeFinalRelaxedDOF();
  const RelaxedDof initialRelaxed = ComputeInitialRelaxedDOF();
  const Vectors auxiliaryVectors = GetConstrainedAuxiliaryVectors();
  const Vectors tangents = GetConstrainedTangents();
  const Vectors finalCoordinates = GetConstrainedPointCoordinates();
  // Start and end share tangents and auxiliary vectors but differ in coordinates and freedoms, so
  // the solver may move the points between the two.
  return {GetConstrainedPointIndices(),
          {GetInitialCoordinates(), tangents, auxiliaryVectors, initialRelaxed},
          {finalCoordinates, tangents, auxiliaryVectors, finalRelaxed}};
}

QOTERvxKORDABuild::BoundaryConditions QOTERvxKORDABuild::BuildBoundaryConditionsFromSpline(int pointCount) {
  // The caller derives its count from the spans of the definition; if the spline disagrees, the
  // indices would not fit the solver's points.
  if (PassingPointCountOf(this) != pointCount) return {};

  BoundaryConditions conditions;
  for (int index = 1; index <= pointCount; ++index) {
    const std::optional<QOTMathPoint> position = PositionOf(PassingPointOf(this, index));
    // One point without a position drops the whole set, since a gap would shift all later entries.
    if (!position) return {};
    const OldHold hold = OldHoldAt(this, index);
    const QOTMathVector coordinates = InMetres(*position);
    const QOTMathVector tangent = AlignedTangentAt(this, index);
    // The axis of a plane is there only for a point that holds torsion; elsewhere a vector across
    // the tangent is used.
    const QOTMathVector auxiliaryVector = hold.auxiliaryVector.value_or(AuxiliaryVectorAcross(tangent));

    conditions.indices.push_back(index);
    conditions.initial.relaxed.push_back(hold.initial);
    conditions.final.relaxed.push_back(hold.final);
    // Both poses get the same geometry, so only the freedoms pushed above tell the start from the
    // end.
    for (Pose* pose : {&conditions.initial, &conditions.final}) {
      pose->coordinates.push_back(coordinates);
      pose->tangents.push_back(tangent);
      pose->auxiliaryVectors.push_back(auxiliaryVector);
    }
    Print("Coordinates", coordinates);
    Print("TangentVectors", tangent);
    Print("AuxiliaryVectors", auxiliaryVector);
  }
  Print("Init", conditions.initial.relaxed);
  Print("Final", conditions.final.relaxed);
  return conditions;
}

}  // namespace rvx
