#include "host/authoring/Routes.h"

#include <cstdio>

#include <routing/QOTIRvxPort.h>
#include <routing/QOTIRvxRoute.h>

#include "examples/Scene.h"
#include "host/authoring/Measure.h"

namespace plant {

void LayOutAPipe(QOTBaseUnknown* site) {
  std::puts("A pipe on a skid that is turned and shifted");
  const auto placement =
      QOTMathTransformation::Translation({5000, 0, 0}) * QOTMathTransformation::Rotation(QOTMathK, QOTPI / 2);
  const host::OccurrenceHandle skid = host::AddAssembly(site, "Skid", placement);
  const host::OccurrenceHandle pipe =
      host::AddRoute(skid, {.name = "Feed", .points = {{0, 0, 0}, {2000, 0, 0}, {2000, 0, 1500}}, .bendRadius = 150});
  PrintRoute(pipe);

  int count = 0;
  Check(QOTIRvxRoute_var(pipe)->GetNbPoints(&count), "count the points");
  std::printf("  %d points, %.1f mm along the centre line\n", count, host::CentreLineOf(pipe)->Length());

  for (const int number : {1, 2}) {
    const QOTIRvxPort_var port(host::PortGeometryOf(pipe, number));
    QOTMathPoint origin;
    QOTMathVector direction;
    Check(port->GetPortOrigin(pipe, nullptr, origin), "read the port's origin");
    Check(port->GetPortDirection(pipe, nullptr, direction), "read the port's direction");
    std::printf("  port %d at %s, facing %s\n", number, Text(origin).c_str(), Text(direction).c_str());
  }
}

}  // namespace plant
