#include "support/Insulations.h"

#include <routing/QOTIRvxInsulatedRoute.h>
#include <routing/QOTIRvxInsulationRoute.h>

#include "support/Results.h"
#include "support/Routes.h"

namespace rvx {

std::optional<QOTListValQOTBaseUnknown_var> InsulationsOf(QOTBaseUnknown* carrier) {
  const QOTIOrzInsulatedPart_var insulated(carrier);
  QOTCountedList listed;
  if (!insulated || FAILED(insulated->ListInsulations(listed))) return std::nullopt;
  QOTListValQOTBaseUnknown_var insulations;
  for (QOTBaseUnknown* insulation : listed) insulations.Append(insulation);
  return insulations;
}

QOTBaseUnknown_var CarrierOf(QOTBaseUnknown* insulation) {
  const QOTIOrzInsulation_var view(insulation);
  QOTBaseUnknown_var carrier;
  return view && SUCCEEDED(view->GetInsulatedObject(carrier.Put())) ? carrier : nullptr;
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

HRESULT ReplaceInsulatedPoint(QOTIRvxRoute& route, const QOTISpecObject_var& point, int index) {
  const QOTIRvxInsulatedRoute_var insulated(&route);
  bool found = false;
  QOTCountedList insulations;
  QOTCountedList endPoints;
  QOTRawCollint atFirstEnd;
  if (insulated) insulated->GetInsulationsEndingAtNode(&index, nullptr, &found, &insulations, &endPoints, &atFirstEnd);

  if (FAILED(route.ReplacePoint(point, index, kNoOccurrence, kMarkDirty, kPointOnly))) return E_FAIL;
  return found ? OkOrFail(insulated->RelinkInsulationEnds(&index, &index, &insulations, &endPoints, &atFirstEnd))
               : S_OK;
}

HRESULT InsulationRecord::Take(const QOTIRvxInsulatedRoute_var& route, int fromIndex) {
  if (!route) return S_OK;
  return route->GetInsulationInfo(insulations_, fromIndex, QOTIRvxInsulatedRoute::kLastNode, &endPoints1_, &endPoints2_,
                                  &indices1_, &indices2_, &positions1_, &positions2_);
}

HRESULT InsulationRecord::ReattachTo(const QOTIRvxInsulatedRoute_var& route, bool sameDirection,
                                     const QOTRawCollint& oldIndices, const QOTRawCollint& newIndices) const {
  return route->ReattachInsulationsAfterEdit(&sameDirection, insulations_, endPoints1_, endPoints2_, indices1_,
                                             indices2_, oldIndices, newIndices, positions1_, positions2_);
}

}  // namespace rvx
