// Loads the module into the reference host and builds the steam supply of a small plant.
//
// Calls into `host::` stand for what a user does with the host's commands. Calls through a `QOTI..._var` are the
// module's.
#include "examples/Plant.h"

#include <cstdio>
#include <exception>

#include "host/runtime/Module.h"

int main() {
  try {
    host::LoadModule("QOTRvxModelerImpl");
    plant::Plant plant;
    LayOutTheMain(plant);
    TakeOutTheDetour(plant);
    InsulateTheMain(plant);
    CutInAValve(plant);
    InsulateTheFittings(plant);
    ExtendTheMain(plant);
    HangAHose(plant);
    CheckSpoolRules(plant);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}
