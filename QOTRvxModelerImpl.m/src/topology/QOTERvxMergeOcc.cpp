#include "topology/QOTERvxMergeOcc.h"

#include <routing/QOTIRvxInsulatedRoute.h>
#include <routing/QOTOrzServices.h>

#include "support/Connections.h"
#include "support/Guarded.h"
#include "support/Results.h"
#include "support/Routes.h"

namespace rvx {
namespace {

constexpr bool IsSet(QOTBoolean flag) { return flag == 1; }

}  // namespace

HRESULT QOTERvxMergeOcc::Merge(QOTIOrzRoute* absorbedRoute, const QOTBoolean& junctionAtStart1,
                               const QOTBoolean& junctionAtStart2, const QOTBoolean& joinMode,
                               const QOTBoolean& checkCompatibility, const QOTBoolean& transferInsulation,
                               QOTListValQOTUnicodeString* reasons, QOTBoolean* incompatible, QOTBoolean* warning) {
  Job job{.layout = {.junctionAtStart1 = IsSet(junctionAtStart1), .junctionAtStart2 = IsSet(junctionAtStart2)},
          .joinMode = IsSet(joinMode),
          .checkCompatibility = IsSet(checkCompatibility),
          .transferInsulation = IsSet(transferInsulation)};
  if (job.checkCompatibility && (!incompatible || !warning)) return E_INVALIDARG;
  Reset(incompatible);
  Reset(warning);
  if (!QOTIOrzRoute_var(this) || !absorbedRoute || IsEqual(absorbedRoute)) return E_INVALIDARG;

  return Guarded([&] {
    if (const HRESULT opened = Open(this, absorbedRoute, job); FAILED(opened)) return opened;
    // Insulations that meet at the junction are joined, so the merge cannot go on without knowing them.
    std::optional<JunctionInsulation> junction = CollectJunctionInsulation(job);
    if (!junction) return E_FAIL;
    JunctionInsulation& insulation = *junction;

    if (job.checkCompatibility) {
      if (!IsCompatible(job, insulation, reasons)) {
        *incompatible = 1;
        *warning = !insulation.absorbed.empty();
        return S_OK;
      }
      *warning = !insulation.refusedOwn.IsEmpty() || !insulation.refusedAbsorbed.IsEmpty();
    }
    return Absorb(job, insulation);
  });
}

HRESULT QOTERvxMergeOcc::Open(QOTBaseUnknown* survivor, QOTBaseUnknown* absorbed, Job& job) {
  if (!QOTIPLMProducts_var(survivor) || !QOTIPLMProducts_var(absorbed)) return E_FAIL;
  QOTOrzPLMObjServices::ChangeToDesign(survivor);
  QOTOrzPLMObjServices::ChangeToDesign(absorbed);

  const auto open = [](QOTBaseUnknown* product, Side& side, int& count) {
    side = {product, product};
    return SUCCEEDED(GetGeometricRoute(product, side.geometry)) && side.occurrence && side.route &&
           SUCCEEDED(side.geometry->GetNbPoints(count)) && count >= 2;
  };
  if (!open(absorbed, job.absorbed, job.layout.count2) || !open(survivor, job.survivor, job.layout.count1)) {
    return E_FAIL;
  }
  // Two occurrences of one reference are one route.
  return job.survivor.geometry == job.absorbed.geometry ? E_INVALIDARG : S_OK;
}

bool QOTERvxMergeOcc::IsCompatible(const Job& job, JunctionInsulation& insulation,
                                   QOTListValQOTUnicodeString* reasons) {
  const auto listOf = [](const Limits& limits) {
    QOTCountedList list;
    for (const Limit& limit : limits) QOTAppendCounted(list, limit.insulation);
    return list;
  };
  QOTCountedList own = listOf(insulation.own);
  QOTCountedList absorbed = listOf(insulation.absorbed);
  QOTBoolean compatible = 1;
  return SUCCEEDED(job.survivor.route->IsCompatible(job.absorbed.occurrence, compatible, reasons, &own, &absorbed,
                                                    &insulation.refusedOwn, &insulation.refusedAbsorbed)) &&
         compatible != 0;
}

HRESULT QOTERvxMergeOcc::Absorb(Job& job, const JunctionInsulation& insulation) {
  // Positions are read from the last update, which must not be older than the last edit.
  job.absorbed.geometry->Refresh();
  job.survivor.geometry->Refresh();
  if (FAILED(IsolateInsulationLimitPoints(job.absorbed))) return E_FAIL;

  // What rests on either route must be known before any point moves.
  const std::optional<BranchPoints> collected = CollectBranchPoints(job);
  const std::optional<BranchPoints> ownCollected = CollectOwnBranchPoints(job);
  std::optional<EndConnection> farEnd;
  if (!collected || !ownCollected || FAILED(CollectEndConnections(job, farEnd))) return E_FAIL;
  const BranchPoints& branchPoints = *collected;
  const BranchPoints& ownBranchPoints = *ownCollected;
  const QOTISpecObject_var junctionPoint = PointAt(job.survivor.geometry, job.layout.Junction1());

  if (const HRESULT transferred = TransferRoutePoints(job, branchPoints); FAILED(transferred)) return transferred;
  job.map = BuildMergeIndexMap(job.layout);

  // From here on the absorbed route is given up, so each step saves what it can whatever became of those before it.
  FirstFailure outcome;
  outcome.Note(RebaseBranchPoints(job, branchPoints));
  RebaseOwnBranchPoints(job, ownBranchPoints);
  outcome.Note(TransferEndConnections(job, farEnd));
  outcome.Note(RelinkParallelPoints(job, CollectParallelPoints(job.absorbed)));

  // A freed point or a parallel one may have taken the place of the point at which the insulations end.
  const int junction = job.layout.MergedJunction1();
  if (PointAt(job.survivor.geometry, junction) != junctionPoint) {
    outcome.Note(MoveLimits(job.survivor, insulation.own, junction));
  }
  if (job.transferInsulation) outcome.Note(TransferInsulations(job, insulation));
  outcome.Note(ReattachInsulations(job));

  if (job.checkCompatibility) outcome.Note(TransferParallelRoutes(job));
  outcome.Note(CleanMergeJunction(job));
  // A port is laid out on the curve, whose bends may fit only now.
  outcome.Note(TransferBranchPorts(job));
  outcome.Note(DeleteMergedRoute(job.absorbed));

  job.survivor.geometry->Refresh();
  // Insulations take their orientation from the route, which has its final shape only now.
  if (const QOTIRvxInsulatedRoute_var insulated{job.survivor.route}) insulated->ResizeInsulationLayers();
  outcome.Note(RepairBranches(job.survivor, branchPoints));
  outcome.Note(RepairBranches(job.survivor, ownBranchPoints));
  return outcome.Result();
}

HRESULT QOTERvxMergeOcc::CollectEndConnections(const Job& job, std::optional<EndConnection>& connection) {
  const RouteEnd farEnd = job.layout.junctionAtStart2 ? RouteEnd::kLast : RouteEnd::kFirst;
  QOTIPLMPort_var port;
  switch (SearchEndPort(job.absorbed.occurrence, farEnd, port)) {
    case EndPortSearch::kFound:
      break;
    // The route's own port links carry whatever sits on its ports into the survivor.
    case EndPortSearch::kDisciplineUnread:
      return S_OK;
    case EndPortSearch::kNotTwoPorts:
    case EndPortSearch::kPortsUnread:
      return S_FALSE;
    case EndPortSearch::kNoPorts:
      return E_FAIL;
  }

  std::vector<Connection> connections;
  if (ListConnections(job.absorbed.occurrence, connections) != S_OK) return E_FAIL;
  for (const auto& [ownConnector, object, otherConnector] : connections) {
    if (!ownConnector || !object || !otherConnector) return E_FAIL;
    if (ownConnector != port) continue;
    const std::optional<QOTIRvxRoute_var> other = RouteOf(object);
    if (!other) return E_FAIL;
    // Where the merge closes a ring, the surviving route cannot follow its own port.
    const QOTIRvxRoute_var& route = *other;
    if (!route || route == job.survivor.route) continue;

    for (const int index : {1, PointCountOf(route)}) {
      const QOTISpecObject_var point = PointAt(route, index);
      if (!point) return E_FAIL;
      if (point != otherConnector) continue;
      connection = {route, index};
      return S_OK;
    }
  }
  return S_OK;
}

HRESULT QOTERvxMergeOcc::TransferEndConnections(const Job& job, const std::optional<EndConnection>& connection) {
  if (!connection) return S_OK;
  const RouteEnd end = job.layout.junctionAtStart1 ? RouteEnd::kFirst : RouteEnd::kLast;
  QOTIPLMPort_var port;
  switch (SearchEndPort(job.survivor.occurrence, end, port)) {
    case EndPortSearch::kFound: {
      const HRESULT relinked = RelinkEndConnection(*connection, job.survivor.occurrence, port, Aim::kIfAlongOldPort);
      return relinked == S_FALSE ? E_FAIL : relinked;
    }
    // The connected route already follows the port that took the place of the absorbed route's.
    case EndPortSearch::kDisciplineUnread:
      return S_OK;
    default:
      return E_FAIL;
  }
}

}  // namespace rvx
