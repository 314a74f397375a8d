/*
 * Changes how the main is divided: first it is split around a valve, later a drop is merged onto
 * its far half. Both steps rely on the point numbers and positions left by the earlier chapters,
 * and both update the whole model, since the condensate and the drain depend on the main.
 */
#include <cstdio>

#include <routing/QOTIRvxMerge.h>
#include <routing/QOTIRvxSplit.h>
#include <runtime/QOTIAlias.h>

#include "examples/Plant.h"
#include "host/authoring/Insulation.h"
#include "host/authoring/Routes.h"

namespace plant {
namespace {

// The port lies on the part's own x axis. Its end style is what the spool rules look up later.
host::PortSpec Flange(double x, const QOTMathVector& direction) {
  return {.origin = {x, 0, 0},
          .direction = direction,
          .attributes = {{"V_NominalSize", host::Value::Text("DN100")}, {"V_EndStyle", host::Value::Text("Flanged")}}};
}

}  // namespace

void CutInAValve(Plant& plant) {
  std::puts("\nThe main is split for a valve. Its insulation is cut, and the other lines follow the second half.");
  // The copy must come before the split, which leaves points 1 and 2 to the main and gives the
  // rest to the copy. The detour has to be out by then, or 2 and 3 would be other points.
  plant.downstream = host::CopyRoute(plant.steam);
  QOTIAlias_var(plant.downstream)->SetAlias("Steam behind the valve");
  Check(QOTIRvxSplit_var(plant.steam)->SplitRoute(plant.downstream, 2, 3), "split the main");

  // The ports lie 150 mm either side of x = 3150, so they meet the cut ends at 3000 and 3300, at
  // the main's height of 3000.
  plant.valve = host::PlacePart(plant.model.Root(), {.name = "Valve",
                                                     .ports = {Flange(-150, -QOTMathI), Flange(150, QOTMathI)},
                                                     .body = {{{-150, -110, -110}, {150, 110, 110}}},
                                                     .attributes = {{"V_SubPartType", host::Value::Text("Valve")}},
                                                     .placement = QOTMathTransformation::Translation({3150, 0, 3000})});
  host::Update(plant.model.Root());
  for (QOTBaseUnknown* route : {plant.steam, plant.downstream, plant.condensate, plant.drain}) PrintRoute(route);
}

void ExtendTheMain(Plant& plant) {
  std::puts("\nAn insulated drop is merged onto its end. The straight joint disappears, and the layers become one.");
  // The drop starts where the second half ends, (6000, -2000, 3000), and goes on in the same
  // direction. That makes the joint a point on a straight line, which the merge can remove.
  const host::OccurrenceHandle drop =
      host::AddRoute(plant.model.Root(),
                     {.points = {{6000, -2000, 3000}, {6000, -4000, 3000}, {6000, -4000, 1500}}, .bendRadius = 300});
  host::Insulate(drop, {.start = 1, .end = 3, .thickness = 80});
  host::Insulate(drop, {.start = 1, .end = 3, .thickness = 10, .type = "Jacket"});

  // Merge takes these flags side by side and with one type, so a swapped pair would still compile;
  // the names keep the order readable.
  constexpr QOTBoolean kAtOwnEnd = 0;
  constexpr QOTBoolean kAtItsStart = 1;
  constexpr QOTBoolean kCleanTheJoint = 1;
  constexpr QOTBoolean kCheckFirst = 1;
  constexpr QOTBoolean kJoinInsulation = 1;
  QOTBoolean incompatible = 0;
  QOTBoolean warning = 0;
  Check(QOTIRvxMerge_var(plant.downstream)
            ->Merge(QOTIOrzRoute_var(drop), kAtOwnEnd, kAtItsStart, kCleanTheJoint, kCheckFirst, kJoinInsulation,
                    nullptr, &incompatible, &warning),
        "merge the drop");
  Check(incompatible ? E_FAIL : S_OK, "match the drop to the main");
  host::Update(plant.model.Root());
  PrintRoute(plant.downstream);
}

}  // namespace plant
