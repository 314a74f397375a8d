/*
 * Builds the three lines that the later chapters work on, then shortens the main. The condensate
 * and the drain are derived from the main's points and curve, so the main has to exist first, and
 * its point numbers matter to both.
 */
#include <cstdio>

#include <routing/QOTIRvxPort.h>
#include <routing/QOTIRvxRoute.h>

#include "examples/Plant.h"
#include "host/authoring/Branches.h"

namespace plant {

void LayOutTheMain(Plant& plant) {
  std::puts("A steam main runs 3 m above the floor, with a condensate line beside it and a drain below it.");
  QOTBaseUnknown* site = plant.model.Root();
  plant.steam = host::AddRoute(
      site,
      {.name = "Steam",
       .points = {{0, 0, 0}, {1000, 0, 0}, {2000, 1000, 0}, {3000, 0, 0}, {3300, 0, 0}, {6000, 0, 0}, {6000, -2000, 0}},
       .bendRadius = 150,
       .placement = QOTMathTransformation::Translation({0, 0, 3000})});
  // Follows the main from point 5 to its last, 7, so it gets three points, the first 400 mm beside
  // (3300, 0, 0) in the main's coordinates.
  plant.condensate =
      host::AddParallelRoute(site, plant.steam, {.name = "Condensate", .offset = {0, 400, 0}, .from = 5});
  plant.drain = host::AddRoute(site, {.name = "Drain", .points = {{}, {4500, 0, 0}}});
  // Replaces the drain's placeholder first point. Point 5 lies at x = 3300, and 1200 further gives
  // 4500, straight above the drain's other end.
  host::BranchFrom(plant.drain, 1, plant.steam, 5, 1200);
  for (QOTBaseUnknown* route : {plant.steam, plant.condensate, plant.drain}) PrintRoute(route);

  for (const int number : {1, 2}) {
    const QOTIRvxPort_var port(host::PortGeometryOf(plant.steam, number));
    QOTMathPoint origin;
    QOTMathVector direction;
    Check(port->GetPortOrigin(plant.steam, nullptr, origin), "read the port's origin");
    Check(port->GetPortDirection(plant.steam, nullptr, direction), "read the port's direction");
    std::printf("  Port %d of the main lies at %s and faces %s.\n", number, Text(origin).c_str(),
                Text(direction).c_str());
  }
}

void TakeOutTheDetour(Plant& plant) {
  std::puts("\nThe column that it went round is gone, so the detour is taken out.");
  const QOTIRvxRoute_var route(plant.steam);
  // Both numbers count from before the removal. Five points remain, and the old points 4 and 5, at
  // x = 3000 and 3300, become 2 and 3, which is where CutInAValve splits.
  Check(route->RemoveRoutePoints({2, 3}, nullptr, true), "remove the points");
  Check(route->UpdateRoute(nullptr), "update the main");
  PrintRoute(route);
}

}  // namespace plant
