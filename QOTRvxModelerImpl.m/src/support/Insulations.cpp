#include "support/Insulations.h"

namespace rvx {

std::optional<QOTListValQOTBaseUnknown_var> InsulationsOf(QOTBaseUnknown* carrier) {
  const QOTIOrzInsulatedPart_var insulated(carrier);
  QOTCountedList listed;
  if (!insulated || FAILED(insulated->ListInsulations(listed))) return std::nullopt;
  QOTListValQOTBaseUnknown_var insulations;
  for (QOTBaseUnknown* insulation : listed) insulations.Append(insulation);
  return insulations;
}

}  // namespace rvx
