/*
 * Lays a horizontal and a vertical pipe with separate insulation, merges the second into the
 * first, and prints the result. The supply and its wool are the objects that survive, so
 * everything read after the merge is read through their handles.
 */
#include <cstdio>

#include <routing/QOTIRvxMerge.h>

#include "examples/Scene.h"
#include "host/authoring/Insulation.h"
#include "host/authoring/Measure.h"
#include "host/authoring/Routes.h"

namespace plant {

void MergeTwoPipes(QOTBaseUnknown* site) {
  std::puts("Two insulated pipes that stop short of a corner");
  const host::OccurrenceHandle supply =
      host::AddRoute(site, {.name = "Supply", .points = {{0, 6000, 0}, {2000, 6000, 0}}, .bendRadius = 200});
  // Both pipes stop 500 mm short of the corner at (2500, 6000, 0): the supply at x = 2000, the
  // riser at z = 500. They meet end to end, hence a 0 for both start flags below.
  const host::OccurrenceHandle riser =
      host::AddRoute(site, {.name = "Riser", .points = {{2500, 6000, 3000}, {2500, 6000, 500}}, .bendRadius = 200});
  const host::OccurrenceHandle wool = host::Insulate(supply, {.thickness = 40});
  const host::OccurrenceHandle riserWool = host::Insulate(riser, {.thickness = 40, .setBack1 = 300});
  PrintRoute(supply);
  PrintRoute(riser);
  std::printf("  with %.1f mm and %.1f mm of wool\n", host::CentreLineOf(wool)->Length(),
              host::CentreLineOf(riserWool)->Length());

  QOTBoolean incompatible = 0;
  QOTBoolean warning = 0;
  Check(QOTIRvxMerge_var(supply)->Merge(QOTIOrzRoute_var(riser), /*junctionAtStart1=*/0, /*junctionAtStart2=*/0,
                                        /*joinMode=*/1, /*checkCompatibility=*/1, /*transferInsulation=*/1, nullptr,
                                        &incompatible, &warning),
        "merge the pipes");
  // Merge reports a mismatch through this flag, apart from its result, so the flag is turned into
  // a result that Check can refuse.
  Check(incompatible ? E_FAIL : S_OK, "merge pipes that do not go together");
  host::Update(wool);

  std::puts("  merged:");
  PrintRoute(supply);
  std::printf("  with %.1f mm of wool in one piece\n", host::CentreLineOf(wool)->Length());
}

}  // namespace plant
