/*
 * Takes a point out of a route that has a parallel route and a branch depending on it, and prints
 * all three before and after.
 */
#include <cstdio>

#include <routing/QOTIRvxRoute.h>

#include "examples/Scene.h"
#include "host/authoring/Branches.h"

namespace plant {

void TakeOutAPoint(QOTBaseUnknown* site) {
  std::puts("A header with a return line beside it and a drain below it");
  const host::OccurrenceHandle header = host::AddRoute(
      site, {.name = "Header", .points = {{0, 0, 0}, {2000, 0, 0}, {3000, 1000, 0}, {4000, 0, 0}, {4000, -2000, 0}}});
  const host::OccurrenceHandle beside = host::AddParallelRoute(site, header, {.name = "Return", .offset = {0, 200, 0}});
  const host::OccurrenceHandle drain =
      host::AddRoute(site, {.name = "Drain", .points = {{0, 0, 0}, {4000, -800, -600}}});
  // Ties the drain's first point to the header, 800 mm from point 4 towards point 5. That is
  // (4000, -800, 0), right above the drain's second point.
  host::BranchFrom(drain, 1, header, 4, 800);
  for (QOTBaseUnknown* route : {header.Get(), beside.Get(), drain.Get()}) PrintRoute(route);

  std::puts("The detour is taken out of the header, and then out of the return line");
  const int detour = 3;
  for (const QOTIRvxRoute_var route : {header, beside}) {
    Check(route->RemoveRoutePoint(&detour, nullptr, nullptr, true, nullptr, nullptr, true), "remove the point");
  }
  // The updates wait until both removals are done. The header goes first, since the other two are
  // laid out from it.
  for (const QOTIRvxRoute_var route : {header, beside, drain}) {
    Check(route->UpdateRoute(nullptr), "update the route");
    PrintRoute(route);
  }
}

}  // namespace plant
