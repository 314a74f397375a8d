/*
 * Places an elbow and a tee, wraps each in insulation and prints the shapes that result. Wrap()
 * makes and shapes the insulation, and PrintShapes() reads it back as solids. The tee's insulation
 * is then changed through one of its parameters, updated and printed again.
 */
#include <cstdio>

#include <routing/QOTIRvxInsulated.h>

#include "examples/Scene.h"
#include "host/authoring/Insulation.h"
#include "host/authoring/Measure.h"
#include "host/authoring/Parts.h"

namespace plant {
namespace {

host::PortSpec Port(const QOTMathPoint& origin, const QOTMathVector& direction) {
  return {.origin = origin, .direction = direction, .attributes = {{"V_NominalSize", host::Value::Text("DN100")}}};
}

// Measures the solids as they stand, so a changed insulation has to be updated before it is
// printed. Each shape must have two end faces, since both are indexed directly.
void PrintShapes(const char* title, QOTBaseUnknown* insulation) {
  std::printf("  %s\n", title);
  for (const QOTISpecObject_var& shape : host::ShownFeaturesOf(insulation)) {
    const std::vector<host::Face> ends = host::GlobalSolid(shape)->EndFaces();
    std::printf("    %.0f mm across, from %s to %s\n", ends[0].outline.width, Text(ends[0].frame.origin).c_str(),
                Text(ends[1].frame.origin).c_str());
  }
}

host::OccurrenceHandle Wrap(const QOTIRvxInsulated_var& part) {
  host::OccurrenceHandle insulation = host::AddInsulation(part);
  Check(part->CheckNotAlreadyInsulated(0), "insulate the part");
  // The thickness is in metres, unlike the lengths of the part: 0.04 is 40 mm.
  Check(part->CreateInsulationShape(insulation, QOTIRvxInsulatedPart::kRoundShape, QOTIRvxInsulatedPart::kSweptBend,
                                    "Mineral wool", 0.04, nullptr, nullptr, nullptr, nullptr),
        "shape the insulation");
  return insulation;
}

}  // namespace

void InsulateFittings(QOTBaseUnknown* site) {
  std::puts("An elbow and a tee under 40 mm of mineral wool");
  const host::OccurrenceHandle elbow =
      host::PlacePart(site, {.ports = {Port({-150, 0, 0}, -QOTMathI), Port({0, 150, 0}, QOTMathJ)},
                             .body = {{{-150, -57, -57}, {57, 150, 57}}},
                             .placement = QOTMathTransformation::Translation({0, 0, 3000})});
  // The branch is the third port, which is why End Length3 belongs to it. With the placement it
  // lies at (1000, 105, 3000).
  const host::OccurrenceHandle tee = host::PlacePart(
      site, {.ports = {Port({-105, 0, 0}, -QOTMathI), Port({105, 0, 0}, QOTMathI), Port({0, 105, 0}, QOTMathJ)},
             .body = {{{-105, -57, -57}, {105, 105, 57}}},
             .placement = QOTMathTransformation::Translation({1000, 0, 3000})});
  PrintShapes("the elbow:", Wrap(elbow));
  const host::OccurrenceHandle jacket = Wrap(tee);
  PrintShapes("the tee:", jacket);

  // The parameter takes metres as well, so this is the 50 mm of the title below.
  Check(host::ParametersOf(jacket, "SystemDefinedShapeParameterSet")[3]->SetRealValue(0.05), "lengthen the branch");
  host::Update(jacket);
  PrintShapes("the tee, with an End Length3 of 50 mm:", jacket);
}

}  // namespace plant
