// Takes the insulations out of the cut, before either half loses a node.
#include <cmath>

#include <routing/QOTIRvxInsulated.h>
#include <routing/QOTIRvxInsulatedRoute.h>
#include <routing/QOTIRvxInsulationRoute.h>

#include "support/Features.h"
#include "support/Insulations.h"
#include "support/ListIndex.h"
#include "support/Results.h"
#include "support/Routes.h"
#include "support/Units.h"
#include "topology/QOTERvxSplitOccSteps.h"

namespace rvx {
namespace {

/// S_FALSE, which tells that nothing was removed, is a failure too.
HRESULT RemoveFrom(const RouteSplit::Half& half, const QOTListPtrQOTBaseUnknown& insulations) {
  const QOTIRvxInsulated_var carrier(half.route);
  return carrier && carrier->RemoveInsulations(insulations) == S_OK ? S_OK : E_FAIL;
}

/// A reading that fails once may have met a passing failure. An insulation that is read again, and could be cut, is
/// not to be left where the trim would strand it.
bool IsUnreadable(QOTBaseUnknown* insulation) { return !EndsOf(insulation) && !EndsOf(insulation); }

/// Whether an insulation passes the split point, as the route's own lookup tells it: by the indices of its nodes, or by
/// where both of its set-back ends lie. Nothing when that cannot be told.
std::optional<bool> Passes(const RouteSplit& split, QOTBaseUnknown* insulation, const InsulationEnds& ends) {
  const QOTIPVQPointOnCurve_var first(ends.first.point);
  const QOTIPVQPointOnCurve_var second(ends.second.point);
  if (!first && !second) return ends.Lower().index < split.splitIndex && split.splitIndex < ends.Higher().index;
  if (!first || !second) return std::nullopt;
  const auto toEnd = [&](const InsulationEnd& end) {
    return DistanceFromRoutePoint(split.source, split.splitIndex, PositionOf(end.point, insulation));
  };
  const std::optional<double> toFirst = toEnd(ends.first);
  const std::optional<double> toSecond = toEnd(ends.second);
  if (!toFirst || !toSecond) return std::nullopt;
  return *toFirst * *toSecond < 0.0;
}

/// Each is ended at the split point, and continued by a new one from the copy's first point.
HRESULT SplitPassingInsulations(QOTIRvxInsulatedRoute& route, const RouteSplit& split,
                                const QOTListValQOTBaseUnknown_var& passing) {
  if (passing.IsEmpty()) return S_OK;
  QOTListPtrQOTBaseUnknown insulations;
  for (QOTBaseUnknown* insulation : passing) insulations.Append(insulation);
  QOTCountedList continuations;
  return route.SplitInsulationsAtNode(&insulations, &split.splitIndex, &split.firstCopyIndex, &continuations);
}

/// An insulation as one half sees it from the cut.
struct Reach {
  int node;    ///< At which the half meets the cut.
  int inward;  ///< The step in point index that leads into the half.
  const InsulationEnd& nearEnd;
  const InsulationEnd& farEnd;
};

/// Measures the near end from the half's node, or takes it back to that node from within the cut. S_FALSE for an
/// insulation that covers nothing of the half.
HRESULT SettleOnHalf(const RouteSplit::Half& route, const QOTIRvxInsulationRoute_var& insulation, const Reach& reach) {
  const auto& [node, inward, nearEnd, farEnd] = reach;
  if (inward * (farEnd.index - node) <= 0) return S_FALSE;
  const std::optional<double> toNear = DistanceFromRoutePoint(route, node, PositionOf(nearEnd.point, insulation));
  const std::optional<double> toFar = DistanceFromRoutePoint(route, node, PositionOf(farEnd.point, insulation));
  if (!toNear || !toFar) return E_FAIL;
  if (inward * *toFar <= kGeometricTolerance) return S_FALSE;

  const double setBack = ToMetres(std::max(inward * *toNear, 0.0));
  return OkOrFail(insulation->RelinkEnd(nearEnd.point, PointAt(route.route, node), route.route, &setBack));
}

/// No insulation passes the split point any more, so one whose span reaches into the cut covers one half at most.
HRESULT AdjustStraddlingInsulation(const RouteSplit& split, QOTBaseUnknown* insulation) {
  const std::optional<InsulationEnds> ends = EndsOf(insulation);
  if (!ends) return E_FAIL;
  const InsulationEnd& lower = ends->Lower();
  const InsulationEnd& higher = ends->Higher();
  if (higher.index <= split.CutStart() || lower.index >= split.firstCopyIndex) return S_OK;
  // Ends on nodes are carried with their nodes.
  if (!QOTIPVQPointOnCurve_var(lower.point) && !QOTIPVQPointOnCurve_var(higher.point)) return S_OK;

  for (const Reach& reach :
       {Reach{split.firstCopyIndex, 1, lower, higher}, Reach{split.CutStart(), -1, higher, lower}}) {
    if (const HRESULT result = SettleOnHalf(split.source, insulation, reach); result != S_FALSE) return result;
  }
  return RemoveFrom(split.source, {insulation});
}

HRESULT AdjustStraddlingInsulations(const RouteSplit& split) {
  const auto insulations = InsulationsOf(split.source.route);
  if (!insulations) return E_FAIL;
  const ListIndex unreadable(split.unreadableInsulations);
  for (QOTBaseUnknown* insulation : *insulations) {
    if (unreadable.Contains(insulation)) continue;
    if (FAILED(AdjustStraddlingInsulation(split, insulation))) return E_FAIL;
  }
  return S_OK;
}

QOTListValQOTBaseUnknown_var UnreadableOn(const RouteSplit::Half& half) {
  QOTListValQOTBaseUnknown_var unreadable;
  for (QOTBaseUnknown* insulation : InsulationsOf(half.route).value_or(QOTListValQOTBaseUnknown_var())) {
    if (IsUnreadable(insulation)) unreadable.Append(insulation);
  }
  return unreadable;
}

}  // namespace

std::optional<QOTListValQOTBaseUnknown_var> PassingInsulationsOf(const RouteSplit& split) {
  QOTListValQOTBaseUnknown_var passing;
  const QOTIRvxInsulatedRoute_var route(split.source.route);
  if (!route) return std::nullopt;
  bool found = false;
  QOTCountedList listed;
  if (SUCCEEDED(route->GetInsulationsPassingPoint(&split.splitIndex, nullptr, &found, &listed))) {
    for (QOTBaseUnknown* insulation : listed) passing.Append(insulation);
    return passing;
  }

  // The lookup fails on a route with an insulation that it cannot read. Such a one, which the split leaves alone,
  // must not keep it from cutting the others.
  const std::optional<QOTListValQOTBaseUnknown_var> insulations = InsulationsOf(split.source.route);
  const std::optional<std::vector<ReadableInsulation>> readable =
      EndsOfInsulationsOn(split.source.route, split.unreadableInsulations);
  if (!insulations || !readable || readable->size() == static_cast<std::size_t>(insulations->Size())) {
    return std::nullopt;
  }
  for (const auto& [insulation, ends] : *readable) {
    const std::optional<bool> passes = Passes(split, insulation, ends);
    if (!passes) return std::nullopt;
    if (*passes) passing.Append(insulation);
  }
  return passing;
}

HRESULT CutInsulations(const RouteSplit& split, const QOTListValQOTBaseUnknown_var& passing) {
  const QOTIRvxInsulatedRoute_var route(split.source.route);
  if (!route) return E_FAIL;
  return SplitPassingInsulations(*route, split, passing) == S_OK ? AdjustStraddlingInsulations(split) : E_FAIL;
}

QOTListValQOTBaseUnknown_var UnreadableInsulationsOf(const RouteSplit& split) {
  QOTListValQOTBaseUnknown_var unreadable = UnreadableOn(split.source);
  unreadable.AppendList(UnreadableOn(split.copy));
  return unreadable;
}

HRESULT RemoveStrandedInsulations(const RouteSplit& split) {
  const ListIndex before(split.unreadableInsulations);
  FirstFailure outcome;
  for (const RouteSplit::Half* half : {&split.source, &split.copy}) {
    QOTListPtrQOTBaseUnknown stranded;
    for (QOTBaseUnknown* insulation : UnreadableOn(*half)) {
      if (!before.Contains(insulation)) stranded.Append(insulation);
    }
    if (!stranded.IsEmpty()) outcome.Note(RemoveFrom(*half, stranded));
  }
  return outcome.Result();
}

std::vector<SetBackEnd> CollectSetBackEndsAtCut(const RouteSplit& split) {
  std::vector<SetBackEnd> found;
  for (QOTBaseUnknown* insulation : InsulationsOf(split.source.route).value_or(QOTListValQOTBaseUnknown_var())) {
    const std::optional<InsulationEnds> ends = EndsOf(insulation);
    if (!ends) continue;
    const bool onCopy = ends->Lower().index == split.firstCopyIndex;
    if (!onCopy && ends->Higher().index != split.CutStart()) continue;
    const InsulationEnd& end = onCopy ? ends->Lower() : ends->Higher();
    const std::optional<QOTMathPoint> position = PositionOf(end.point, insulation);
    if (std::abs(DistanceFromRoutePoint(split.source, end.index, position).value_or(0.0)) > kGeometricTolerance) {
      found.push_back({insulation, end.point, *position, onCopy});
    }
  }
  return found;
}

HRESULT RestoreSetBackEnds(const RouteSplit& split, const std::vector<SetBackEnd>& ends) {
  for (const auto& [insulation, point, position, onCopy] : ends) {
    const RouteSplit::Half& half = onCopy ? split.copy : split.source;
    const int node = onCopy ? 1 : split.CutStart();
    const std::optional<double> distance = SUCCEEDED(UpdateFeature(RouteCurveOf(half.geometry)))
                                               ? DistanceFromRoutePoint(half, node, position)
                                               : std::nullopt;
    if (!distance) return E_FAIL;
    const double setBack = ToMetres(std::abs(*distance));
    if (FAILED(insulation->RelinkEnd(point, PointAt(half.route, node), half.route, &setBack))) return E_FAIL;
  }
  return S_OK;
}

}  // namespace rvx
