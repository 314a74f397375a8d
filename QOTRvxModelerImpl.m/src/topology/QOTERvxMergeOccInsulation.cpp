// Joins the insulations that meet at the junction, and moves the others onto the surviving route.
#include <routing/QOTIRvxInsulated.h>
#include <routing/QOTIRvxInsulatedRoute.h>

#include "support/Domain.h"
#include "support/Insulations.h"
#include "support/Results.h"
#include "support/Routes.h"
#include "topology/QOTERvxMergeOcc.h"

namespace rvx {
namespace {

/// How far an end point lies from its node, in metres and in the direction of the curve.
std::optional<double> OffsetFromNode(const QOTIPVQPointOnCurve_var& point) {
  if (!point) return 0.0;
  QOTILmvParm_var parameter;
  QOTPVQOrientation orientation = kSameOrientation;
  if (FAILED(point->GetLength(parameter)) || FAILED(point->GetOrientation(orientation))) return std::nullopt;
  const std::optional<double> length = RealOf(parameter);
  return length && orientation == kInvertedOrientation ? -*length : length;
}

/// Without the items at the 1-based positions; nothing when the list has no such position.
template <class Item>
std::optional<std::vector<Item>> Without(const QOTRawCollint& positions, const std::vector<Item>& items) {
  std::vector<Item> kept;
  for (int position = 1; position <= std::ssize(items); ++position) {
    if (positions.Locate(position) == 0) kept.push_back(items[position - 1]);
  }
  return std::ssize(kept) + positions.Size() == std::ssize(items) ? std::optional(kept) : std::nullopt;
}

}  // namespace

QOTISpecObject_var QOTERvxMergeOcc::Limit::Point() const {
  QOTBaseUnknown_var first;
  QOTBaseUnknown_var second;
  insulation->GetEndPoints(first.Put(), second.Put(), nullptr, nullptr);
  return isFirst ? first : second;
}

/// From the inside; nothing when they cannot be told.
std::optional<QOTERvxMergeOcc::Limits> QOTERvxMergeOcc::CollectInsulationLimits(const Side& side, int index) {
  const QOTIRvxInsulatedRoute_var route(side.occurrence);
  if (!route) return std::nullopt;

  bool found = false;
  QOTCountedList insulations;
  QOTRawCollint atFirstEnd;
  if (FAILED(route->GetInsulationsEndingAtNode(&index, nullptr, &found, &insulations, nullptr, &atFirstEnd)) ||
      atFirstEnd.Size() != insulations.Size()) {
    return std::nullopt;
  }
  Limits limits;
  for (int i = 1; i <= insulations.Size(); ++i) {
    const QOTIRvxInsulationRoute_var insulation(insulations[i]);
    if (!insulation) return std::nullopt;
    limits.push_back({insulation, atFirstEnd[i] == 1});
  }
  return limits;
}

std::optional<QOTERvxMergeOcc::JunctionInsulation> QOTERvxMergeOcc::CollectJunctionInsulation(const Job& job) {
  const std::optional<Limits> own = CollectInsulationLimits(job.survivor, job.layout.Junction1());
  if (!own) return std::nullopt;
  JunctionInsulation junction{.own = *own};
  if (own->empty()) return junction;
  const std::optional<Limits> absorbed = CollectInsulationLimits(job.absorbed, job.layout.Junction2());
  if (!absorbed) return std::nullopt;
  junction.absorbed = *absorbed;
  return junction;
}

/// Onto the route's point at the index.
HRESULT QOTERvxMergeOcc::MoveLimits(const Side& side, const Limits& limits, int index) {
  const QOTISpecObject_var node = PointAt(side.geometry, index);
  HRESULT result = S_OK;
  for (const Limit& limit : limits) {
    if (FAILED(limit.insulation->RelinkEnd(limit.Point(), node, side.occurrence, nullptr))) result = E_FAIL;
  }
  return result;
}

/// Computed points are not transferred, so each at which an insulation ends becomes an independent one.
HRESULT QOTERvxMergeOcc::IsolateInsulationLimitPoints(const Side& side) {
  const std::optional<QOTListValQOTBaseUnknown_var> insulations = InsulationsOf(side.occurrence);
  if (!insulations) return E_FAIL;
  if (insulations->IsEmpty()) return S_OK;

  int count = 0;
  if (FAILED(side.route->GetNbPoints(&count))) return E_FAIL;
  for (int index = 1; index <= count; ++index) {
    const QOTISpecObject_var point = PointAt(side.geometry, index);
    if (!point) return E_FAIL;
    if (!QOTIWqmGeomComputedPoint_var(point)) continue;
    const std::optional<Limits> limits = CollectInsulationLimits(side, index);
    if (!limits) return E_FAIL;
    if (limits->empty()) continue;

    // The isolation moves the ends onto the new point itself.
    if (FAILED(side.route->IsolatePoint(&index))) return E_FAIL;
    side.route->UpdateRoute(kNoOccurrence);
    if (!PointAt(side.geometry, index)) return E_FAIL;
    side.route->UpdateRoute(kNoOccurrence);
  }
  return S_OK;
}

/// S_FALSE when there are no layers that pair off.
HRESULT QOTERvxMergeOcc::TransferInsulations(const Job& job, const JunctionInsulation& junction) {
  if (junction.own.empty() || junction.absorbed.empty()) return S_FALSE;
  const std::optional<Limits> own = Without(junction.refusedOwn, junction.own);
  const std::optional<Limits> absorbed = Without(junction.refusedAbsorbed, junction.absorbed);
  if (!own || !absorbed) return E_FAIL;
  if (own->empty() || own->size() != absorbed->size()) return S_FALSE;

  QOTCountedList joined;
  for (std::size_t layer = 0; layer < own->size(); ++layer) {
    if (FAILED(ExtendInsulation(job, (*own)[layer], (*absorbed)[layer]))) return E_FAIL;
    QOTAppendCounted(joined, (*absorbed)[layer].insulation);
  }
  // S_FALSE tells that nothing was removed.
  const QOTIRvxInsulated_var carrier(job.absorbed.occurrence);
  return carrier && carrier->RemoveInsulations(joined) == S_OK ? S_OK : E_FAIL;
}

/// Moves the end `own` to where the insulation that meets it has its other end.
HRESULT QOTERvxMergeOcc::ExtendInsulation(const Job& job, const Limit& own, const Limit& absorbed) {
  const Limit farEnd{absorbed.insulation, !absorbed.isFirst};
  const QOTISpecObject_var farPoint = farEnd.Point();
  const std::optional<double> offset = OffsetFromNode(farPoint);
  int start = 0;
  int end = 0;
  if (!farPoint || !offset || FAILED(farEnd.insulation->GetSpan(start, end))) return E_FAIL;
  const QOTISpecObject_var node = PointAt(job.survivor.geometry, job.map.NewIndexOf(farEnd.isFirst ? start : end));
  if (!node) return E_FAIL;

  if (QOTIPVQPointOnCurve_var(farPoint) && !QOTIPVQPointOnCurve_var(own.Point())) {
    QOTBaseUnknown_var first;
    QOTBaseUnknown_var second;
    if (FAILED(own.insulation->RecreateEndPoints(first.Put(), second.Put()))) return E_FAIL;
  }

  // A negative length turns the end point round, but a positive one does not turn it back.
  const double length = job.layout.SameDirection() ? *offset : -*offset;
  const QOTIPVQPointOnCurve_var onCurve(own.Point());
  if (onCurve && length > 0.0 && FAILED(onCurve->SetOrientation(kSameOrientation))) return E_FAIL;
  return own.insulation->RelinkEnd(own.Point(), node, job.survivor.occurrence, &length);
}

HRESULT QOTERvxMergeOcc::ReattachInsulations(const Job& job) {
  const QOTIRvxInsulatedRoute_var from(job.absorbed.occurrence);
  const QOTIRvxInsulatedRoute_var to(job.survivor.occurrence);
  if (!from || !to) {
    // Insulations that are not carried over would go with the absorbed route.
    const std::optional<QOTListValQOTBaseUnknown_var> insulations = InsulationsOf(job.absorbed.occurrence);
    return insulations && insulations->IsEmpty() ? S_OK : E_FAIL;
  }

  InsulationRecord record;
  if (FAILED(record.Take(from, InsulationRecord::kFromFirstNode))) return E_FAIL;
  return OkOrFail(record.ReattachTo(to, job.layout.SameDirection(), job.map.oldIndices, job.map.newIndices));
}

}  // namespace rvx
