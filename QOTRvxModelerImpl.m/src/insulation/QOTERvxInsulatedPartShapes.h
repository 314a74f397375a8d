#pragma once

#include "insulation/QOTERvxInsulatedPartKit.h"

// The shapes of part insulation. A section or a diameter is the outer one, in millimetres. The ports are two, unless a
// name says otherwise. Each builder throws StepFailed when it cannot go on.
namespace rvx {

/// Gives the solid.
QOTISpecObject_var BuildStraightInsulation(const ShapeKit& kit, const Ports& ports, const Section& section);
void BuildTeeInsulation(const ShapeKit& kit, const Ports& run, QOTBaseUnknown* branch, const Section& section);
void BuildThreeLegInsulation(const ShapeKit& kit, const Ports& ports, double diameter);

void BuildSweptElbowInsulation(const ShapeKit& kit, const Ports& ports, const Section& section);
void BuildMitredElbowInsulation(const ShapeKit& kit, const Ports& ports, const Section& section);

/// `diameter` is that of the larger end.
void BuildReducerInsulation(const ShapeKit& kit, const Ports& ports, const QOTListValQOTUnicodeString& sizes,
                            double diameter);
void BuildHvacTransitionInsulation(const ShapeKit& kit, const Ports& ports, double thickness);
/// `diameter` is the least that the sphere may have.
void BuildSphereInsulation(const ShapeKit& kit, const Ports& ports, double diameter);

}  // namespace rvx
