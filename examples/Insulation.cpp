/*
 * Insulates first a pipe and then the fittings along it. The pipe gets two layers between route
 * points, and thickening the inner one moves the outer one with it. Fittings have no such points,
 * so InsulateThePart() gives each a shell shaped from its body and ports. Both functions add to
 * the plant they are given, and the second places a bend and a tee there before wrapping them.
 */
#include "host/authoring/Insulation.h"

#include <cstdio>

#include <routing/QOTIRvxInsulated.h>

#include "examples/Plant.h"
#include "host/authoring/Measure.h"
#include "host/authoring/Model.h"

namespace plant {

namespace {

/// A socket of the main's size, at `origin` and facing along `direction`.
host::PortSpec Socket(const QOTMathPoint& origin, const QOTMathVector& direction) {
  return {.origin = origin, .direction = direction, .attributes = {{"V_NominalSize", host::Value::Text("DN100")}}};
}

/// Wraps a part in 80 mm of wool and prints each shape of the shell, with the centres of its end faces.
void InsulateThePart(QOTBaseUnknown* part) {
  const QOTIRvxInsulated_var insulated(part);
  const host::OccurrenceHandle shell = host::AddInsulation(insulated);
  Check(insulated->CheckNotAlreadyInsulated(0), "insulate the part");
  // The thickness is in metres here, so 0.08 is 80 mm, while the widths and positions printed
  // below are in millimetres.
  Check(insulated->CreateInsulationShape(shell, QOTIRvxInsulatedPart::kRoundShape, QOTIRvxInsulatedPart::kSweptBend,
                                         "Mineral wool", 0.08, nullptr, nullptr, nullptr, nullptr),
        "shape the shell");
  for (const QOTISpecObject_var& shape : host::ShownFeaturesOf(shell)) {
    const std::vector<host::Face> ends = host::GlobalSolid(shape)->EndFaces();
    std::printf("    %.0f mm across, ends at", ends[0].outline.width);
    // The number of end faces is left open here, but there must be at least one, since the width
    // is taken from the first.
    for (const host::Face& end : ends) std::printf(" %s", Text(end.frame.origin).c_str());
    std::printf("\n");
  }
}

}  // namespace

void InsulateTheMain(Plant& plant) {
  std::puts("\nIt is wrapped in 50 mm of wool, under a jacket that stops 200 mm short of each end.");
  // The handle is kept because the thickness is changed through it later. Here the thickness is in
  // millimetres.
  const host::OccurrenceHandle wool = host::Insulate(plant.steam, {.start = 1, .end = 5, .thickness = 50});
  host::Insulate(plant.steam,
                 {.start = 1, .end = 5, .thickness = 10, .setBack1 = 200, .setBack2 = 200, .type = "Jacket"});
  PrintRoute(plant.steam);

  std::puts("\nThe wool is thickened to 80 mm, and the jacket grows with it.");
  // This call takes metres, unlike the one that made the layer. Going from 50 to 80 mm adds 30 mm
  // all round, so the jacket has to become 60 mm wider.
  Check(QOTIRvxInsulated_var(plant.steam)->SetInsulationAttributes(wool, "Mineral wool", 0.08), "thicken the wool");
  PrintRoute(plant.steam);
}

void InsulateTheFittings(Plant& plant) {
  std::puts(
      "\nThe valve, the bend at the end of the main and the tee of the drain get shells of their own, fitted to"
      " their bodies and their ports.");
  const QOTMathPoint bend{6000, 0, 3000};
  const QOTMathPoint tee{4500, 0, 3000};
  // The ports are given relative to the part. Moved to the bend they lie at (5850, 0, 3000) and
  // (6000, -150, 3000), so the elbow turns from the X direction to negative Y.
  const host::OccurrenceHandle elbow =
      host::PlacePart(plant.model.Root(), {.name = "Bend",
                                           .ports = {Socket({-150, 0, 0}, -QOTMathI), Socket({0, -150, 0}, -QOTMathJ)},
                                           .body = {{{-150, -150, -60}, {60, 60, 60}}},
                                           .placement = QOTMathTransformation::Translation(bend - QOTMathPoint{})});
  // The third port faces down, at (4500, 0, 2850), where the drain leaves. The other two lie 150
  // mm to either side along the main.
  const host::OccurrenceHandle branch = host::PlacePart(
      plant.model.Root(),
      {.name = "Tee",
       .ports = {Socket({-150, 0, 0}, -QOTMathI), Socket({150, 0, 0}, QOTMathI), Socket({0, 0, -150}, -QOTMathK)},
       .body = {{{-150, -60, -150}, {150, 60, 60}}},
       .placement = QOTMathTransformation::Translation(tee - QOTMathPoint{})});
  // Brings the two new parts up to date before their shells are fitted to them.
  host::Update(plant.model.Root());

  // Only the first pair names its type. The list takes its element type from that one, and the
  // other two entries are converted to it.
  for (const auto& [name, part] : {std::pair{"Valve", plant.valve}, {"Bend", elbow}, {"Tee", branch}}) {
    std::printf("  %s:\n", name);
    InsulateThePart(part);
  }
}
}  // namespace plant
