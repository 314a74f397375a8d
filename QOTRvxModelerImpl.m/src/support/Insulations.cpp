/*
 * Reads the insulations on a route, with the nodes and points where they end, and carries them
 * across edits that replace points or move nodes to another route. EndsAtNode and InsulationRecord
 * both work in two phases: capture before the edit, relink or reattach after it. Each tries the
 * route's own bulk lookup first and reads the insulations one by one only when that fails.
 * Parallel lists tie each insulation to its ends, so entries must be added to all of them
 * together.
 */
#include "support/Insulations.h"

#include <routing/QOTIRvxInsulatedRoute.h>
#include <routing/QOTIRvxInsulationRoute.h>

#include "support/Features.h"
#include "support/ListIndex.h"
#include "support/Results.h"
#include "support/Routes.h"

namespace rvx {

std::optional<QOTListValQOTBaseUnknown_var> InsulationsOf(QOTBaseUnknown* carrier) {
  const QOTIOrzInsulatedPart_var insulated(carrier);
  QOTCountedList listed;
  // No value means the list could not be had; a carrier without insulations gives an empty list
  // instead.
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
  // Bound by reference, so the out-parameters below fill `ends` itself. Bound by value they would
  // fill a copy, and the caller would get empty ends.
  auto& [first, second] = ends;
  if (!view || FAILED(view->GetEnds(first.node.Put(), second.node.Put(), &first.index, &second.index, first.point.Put(),
                                    second.point.Put()))) {
    return std::nullopt;
  }
  if (!first.node || !second.node || !first.point || !second.point) return std::nullopt;
  return ends;
}

std::optional<std::vector<ReadableInsulation>> EndsOfInsulationsOn(QOTBaseUnknown* route,
                                                                   const QOTListValQOTBaseUnknown_var& passedOver) {
  const std::optional<QOTListValQOTBaseUnknown_var> insulations = InsulationsOf(route);
  if (!insulations) return std::nullopt;
  // Matching goes by the underlying implementation object, so an insulation is recognised
  // whichever interface its handle was obtained through.
  const ListIndex skipped(passedOver);
  std::vector<ReadableInsulation> readable;
  for (QOTBaseUnknown* insulation : *insulations) {
    if (skipped.Contains(insulation)) continue;
    const std::optional<InsulationEnds> ends = EndsOf(insulation);
    // Gives up on the whole list, since a partial one would look complete to the caller.
    if (!ends) return std::nullopt;
    readable.push_back({insulation, *ends});
  }
  return readable;
}

namespace {

/// The insulations of a route whose ends can be read, whatever became of the others.
std::vector<ReadableInsulation> ReadableInsulationsOf(QOTBaseUnknown* route) {
  std::vector<ReadableInsulation> readable;
  for (QOTBaseUnknown* insulation : InsulationsOf(route).value_or(QOTListValQOTBaseUnknown_var())) {
    if (const std::optional<InsulationEnds> ends = EndsOf(insulation)) readable.push_back({insulation, *ends});
  }
  return readable;
}

void ListReadableEndingAt(QOTBaseUnknown* route, int index, EndsAtNode::Listed& ending) {
  for (const auto& [insulation, ends] : ReadableInsulationsOf(route)) {
    const bool atFirst = ends.first.index == index;
    // Keeps an insulation only if exactly one end is at the node. For index 4, ends at 4 and 7 are
    // kept with flag 1, and ends at 2 and 4 with flag 0; ends at 1 and 7, or both at 4, are
    // skipped.
    if (atFirst == (ends.second.index == index)) continue;
    ending.insulations.Append(QOTBaseUnknown_var(insulation).Detach());
    ending.endPoints.Append(QOTBaseUnknown_var(atFirst ? ends.first.point : ends.second.point).Detach());
    ending.atFirstEnd.Append(atFirst ? 1 : 0);
  }
}

}  // namespace

EndsAtNode::EndsAtNode(QOTBaseUnknown* route, int index) : route_(route), index_(index) {
  // Leaves both lists empty, so Relink returns S_OK without touching the null route.
  if (!route_) return;
  bool found = false;
  looked_ = SUCCEEDED(route_->GetInsulationsEndingAtNode(&index_, nullptr, &found, &listed_.insulations,
                                                         &listed_.endPoints, &listed_.atFirstEnd));
  // One insulation that cannot be read keeps the lookup from telling of the others, which must not lose their node.
  if (!looked_) ListReadableEndingAt(route, index_, readable_);
}

HRESULT EndsAtNode::Relink() const {
  const Listed& ending = looked_ ? listed_ : readable_;
  if (ending.insulations.IsEmpty()) return S_OK;
  // The same index serves as old and new, because the node keeps its number and only its point has
  // changed.
  return OkOrFail(
      route_->RelinkInsulationEnds(&index_, &index_, &ending.insulations, &ending.endPoints, &ending.atFirstEnd));
}

HRESULT ReplaceInsulatedPoint(QOTIRvxRoute& route, const QOTISpecObject_var& point, int index) {
  return OkOrFail(route.ReplacePoint(point, index, kNoOccurrence, kMarkDirty, kPointOnly));
}

HRESULT InsulationRecord::Take(const QOTIRvxInsulatedRoute_var& route, int fromIndex,
                               const QOTListValQOTBaseUnknown_var& passedOver) {
  if (!route) return S_OK;
  const HRESULT result =
      route->GetInsulationInfo(insulations_, fromIndex, QOTIRvxInsulatedRoute::kLastNode, &endPoints1_, &endPoints2_,
                               &indices1_, &indices2_, &positions1_, &positions2_);
  // The slower reading is used only when the caller named insulations to pass over; otherwise the
  // failure is returned as it is.
  if (SUCCEEDED(result) || passedOver.IsEmpty()) return result;

  // The lookup fails as a whole on one insulation that it cannot read, so each of the others is read by itself.
  *this = {};
  const QOTIRvxRoute_var nodes(route);
  const std::optional<std::vector<ReadableInsulation>> readable = EndsOfInsulationsOn(route, passedOver);
  if (!nodes || !readable) return E_FAIL;
  for (const auto& [insulation, ends] : *readable) {
    // Any index below 1, such as kFromFirstNode, takes every insulation. With 3, one from node 2
    // to 5 is left out and one from 3 to 6 is kept.
    if (fromIndex >= 1 && ends.first.index < fromIndex) continue;
    const std::optional<QOTMathPoint> position1 = PositionOf(PointAt(nodes, ends.first.index));
    const std::optional<QOTMathPoint> position2 = PositionOf(PointAt(nodes, ends.second.index));
    // Checked before anything is appended, so no insulation enters the record without both
    // positions.
    if (!position1 || !position2) return E_FAIL;
    insulations_.Append(insulation);
    endPoints1_.Append(ends.first.point);
    endPoints2_.Append(ends.second.point);
    indices1_.Append(ends.first.index);
    indices2_.Append(ends.second.index);
    positions1_.Append(*position1);
    positions2_.Append(*position2);
  }
  return S_OK;
}

HRESULT InsulationRecord::ReattachTo(const QOTIRvxInsulatedRoute_var& route, bool sameDirection,
                                     const QOTRawCollint& oldIndices, const QOTRawCollint& newIndices) const {
  // The route must not be null here, although Take accepts a null one. The positions are those
  // recorded before the move, not the present ones.
  return route->ReattachInsulationsAfterEdit(&sameDirection, insulations_, endPoints1_, endPoints2_, indices1_,
                                             indices2_, oldIndices, newIndices, positions1_, positions2_);
}

}  // namespace rvx
