#include "support/Insulations.h"

#include <routing/QOTIRvxInsulationRoute.h>

namespace rvx {

std::optional<QOTListValQOTBaseUnknown_var> InsulationsOf(QOTBaseUnknown* carrier) {
  const QOTIOrzInsulatedPart_var insulated(carrier);
  QOTCountedList listed;
  if (!insulated || FAILED(insulated->ListInsulations(listed))) return std::nullopt;
  QOTListValQOTBaseUnknown_var insulations;
  for (QOTBaseUnknown* insulation : listed) insulations.Append(insulation);
  return insulations;
}

std::optional<InsulationEnds> EndsOf(QOTBaseUnknown* insulation) {
  const QOTIRvxInsulationRoute_var view(insulation);
  InsulationEnds ends;
  auto& [first, second] = ends;
  if (!view || FAILED(view->GetEnds(first.node.Put(), second.node.Put(), &first.index, &second.index, first.point.Put(),
                                    second.point.Put()))) {
    return std::nullopt;
  }
  if (!first.node || !second.node || !first.point || !second.point) return std::nullopt;
  return ends;
}

}  // namespace rvx
