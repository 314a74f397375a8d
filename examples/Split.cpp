/*
 * Splits an insulated pipe in two with a gap between the halves, and prints the pipes and the ends
 * of their insulation before and after. The second half needs an occurrence of its own, so the
 * pipe is copied first and both are handed to the split.
 */
#include <cstdio>

#include <routing/QOTIOrzInsulation.h>
#include <routing/QOTIRvxSplit.h>

#include "examples/Scene.h"
#include "host/authoring/Insulation.h"
#include "host/authoring/Measure.h"
#include "host/authoring/Routes.h"

namespace plant {
namespace {

void PrintWithInsulations(QOTBaseUnknown* pipe) {
  PrintRoute(pipe);
  QOTCountedList insulations;
  Check(QOTIOrzInsulatedPart_var(pipe)->ListInsulations(insulations), "list the insulations");
  for (QOTBaseUnknown* insulation : insulations) {
    // The line is measured by length along it, so 0 and its full length are its two ends.
    const host::Ref<host::Curve> line = host::CentreLineOf(insulation);
    std::printf("    insulated from %s to %s\n", Text(line->PointAt(0.0)).c_str(),
                Text(line->PointAt(line->Length())).c_str());
  }
}

}  // namespace

void SplitAPipe(QOTBaseUnknown* site) {
  std::puts("An insulated pipe is split to make room for a valve");
  const host::OccurrenceHandle pipe = host::AddRoute(
      site, {.name = "Condensate",
             .points = {{0, 6000, 0}, {1500, 6000, 0}, {1800, 6000, 0}, {3000, 6000, 0}, {3000, 7000, 0}},
             .bendRadius = 300});
  host::Insulate(pipe, {.start = 1, .end = 5, .thickness = 40, .setBack2 = 100});
  PrintWithInsulations(pipe);

  std::puts("  without the stretch between points 2 and 3:");
  // The copy has to be taken while the pipe is still whole. Afterwards the pipe ends at point 2, x
  // = 1500, and the copy begins at the old point 3, x = 1800, which leaves 300 mm free.
  const host::OccurrenceHandle copy = host::CopyRoute(pipe);
  Check(QOTIRvxSplit_var(pipe)->SplitRoute(copy, 2, 3), "split the pipe");
  // Updating the site covers both halves before they are read.
  host::Update(site);
  PrintWithInsulations(pipe);
  PrintWithInsulations(copy);
}

}  // namespace plant
