#pragma once

#include <optional>

#include <routing/QOTIOrzInsulation.h>
#include <routing/QOTIRvxRoute.h>

namespace rvx {

/// The insulations that a route or a part carries; nothing when they cannot be listed.
std::optional<QOTListValQOTBaseUnknown_var> InsulationsOf(QOTBaseUnknown* carrier);

struct InsulationEnd {
  QOTBaseUnknown_var node;
  int index = 0;
  QOTBaseUnknown_var point;
};

struct InsulationEnds {
  InsulationEnd first;
  InsulationEnd second;

  const InsulationEnd& Lower() const { return first.index < second.index ? first : second; }
  const InsulationEnd& Higher() const { return first.index < second.index ? second : first; }
};

/// Nothing unless both ends are complete.
std::optional<InsulationEnds> EndsOf(QOTBaseUnknown* insulation);

/// Replaces the route's point at the index, and moves the insulations that end at the old point to the new one.
HRESULT ReplaceInsulatedPoint(QOTIRvxRoute& route, const QOTISpecObject_var& point, int index);

}  // namespace rvx
