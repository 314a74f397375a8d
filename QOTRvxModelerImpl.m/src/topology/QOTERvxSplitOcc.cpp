#include "topology/QOTERvxSplitOcc.h"

#include <routing/QOTIRvxInsulatedRoute.h>
#include <routing/QOTOrzPLMServices.h>
#include <routing/QOTRvxGeometryServices.h>
#include <runtime/QOTIAlias.h>

#include "support/Domain.h"
#include "support/Features.h"
#include "support/Guarded.h"
#include "support/Insulations.h"
#include "support/ParallelRoutes.h"
#include "support/Products.h"
#include "support/Reports.h"
#include "support/Routes.h"
#include "support/Switches.h"
#include "topology/QOTERvxSplitOccSteps.h"

namespace rvx {
namespace {

constexpr char kSourceFile[] = "QOTRvxModelerImpl.m/src/topology/QOTERvxSplitOcc.cpp";
constexpr int kNoRouteLine = 296;
constexpr int kNoGeometryLine = 302;
constexpr int kNotShownLine = 308;
constexpr int kSplitErrorLine = 531;

HRESULT Traced(HRESULT failure, const char* condition, int line) {
  TraceUnexpected(condition, "QOTERvxSplitOcc::SplitRoute", {kSourceFile, line});
  return failure;
}

HRESULT ShowGeometry(QOTIRvxRoute* route) {
  const QOTISpecObject_var geometry = GeomRouteOf(route);
  if (!geometry) return Traced(E_FAIL, "(((HRESULT)(hr)) < 0) || !hSpecObj", kNoGeometryLine);
  const HRESULT result = QOTOrzGeometryServices::SetVisibility(geometry, kShown);
  return FAILED(result) ? Traced(result, "(((HRESULT)(hr)) < 0)", kNotShownLine) : S_OK;
}

/// E_INVALIDARG unless each half keeps two points at least: the source those below the first copy index, the copy that
/// index and those after it. S_FALSE, and nothing checked but the indices, while either half has no geometry to count
/// the points of: a route without one fails the split with a result of its own.
HRESULT CheckArguments(RouteSplit& split) {
  if (split.copy.route == split.source.route) return E_INVALIDARG;
  if (split.splitIndex < 1 || split.firstCopyIndex < split.splitIndex) return E_INVALIDARG;
  const QOTISpecObject_var sourceGeometry = GeomRouteOf(split.source.route);
  const QOTISpecObject_var copyGeometry = GeomRouteOf(split.copy.route);
  if (!sourceGeometry || !copyGeometry) return S_FALSE;
  int copyCount = 0;
  if (FAILED(split.source.route->GetNbPoints(&split.pointCount)) || FAILED(split.copy.route->GetNbPoints(&copyCount))) {
    return E_FAIL;
  }
  const bool valid = split.firstCopyIndex > 2 && split.firstCopyIndex < split.pointCount &&
                     copyCount == split.pointCount && sourceGeometry != copyGeometry;
  return valid ? S_OK : E_INVALIDARG;
}

void CopyEffectivity(QOTBaseUnknown* source, QOTBaseUnknown* copy) {
  if (CopiesEffectivityByExpression()) {
    CopyEffectivityExpression(source, copy);
  } else {
    QOTOrzPLMServices::SetEffectivity(source, copy);
  }
}

struct IndexMap {
  QOTRawCollint oldIndices;
  QOTRawCollint newIndices;
};

IndexMap BuildSplitIndexMap(const RouteSplit& split) {
  IndexMap map;
  for (int index = split.firstCopyIndex; index <= split.pointCount; ++index) {
    map.oldIndices.Append(index);
    map.newIndices.Append(split.IndexInCopy(index));
  }
  return map;
}

HRESULT TrimAndReattach(const RouteSplit& split, ParallelRoutes& parallelRoutes) {
  const QOTIRvxInsulatedRoute_var source(split.source.route);
  const QOTIRvxInsulatedRoute_var copy(split.copy.route);
  if (!source || !copy) return E_FAIL;
  InsulationRecord insulations;
  if (const HRESULT taken = insulations.Take(source, split.firstCopyIndex, split.unreadableInsulations);
      FAILED(taken)) {
    return taken;
  }
  const std::vector<SetBackEnd> setBackEnds = CollectSetBackEndsAtCut(split);

  FirstFailure outcome;
  outcome.Note(TrimRouteHalves(split));
  if (PointCountOf(split.source.route) == split.pointCount) return outcome.Result();

  const IndexMap map = BuildSplitIndexMap(split);
  outcome.Note(insulations.ReattachTo(copy, /*sameDirection=*/true, map.oldIndices, map.newIndices));
  outcome.Note(RestoreSetBackEnds(split, setBackEnds));
  if (!parallelRoutes.IsEmpty()) {
    outcome.Note(parallelRoutes.RebuildOn(*split.copy.route, map.oldIndices, map.newIndices));
  }
  return outcome.Result();
}

/// Everything that the split needs of the model as it stands is found before anything changes, so that a split which
/// cannot be made leaves both routes as they were.
HRESULT SplitInTwo(RouteSplit& split) {
  QOTBaseUnknown* source = split.source.route->GetImpl();
  QOTBaseUnknown* copy = split.copy.route->GetImpl();
  if (!QOTIPLMProducts_var(source) || !QOTIPLMProducts_var(copy)) return E_FAIL;
  const QOTIPrtPart_var part(PartOf(copy));
  if (!part) return E_FAIL;
  if (!QOTIPrdObject_var(copy)) return E_NOINTERFACE;
  if (FAILED(GetGeometricRoute(source, split.source.geometry)) ||
      FAILED(GetGeometricRoute(copy, split.copy.geometry))) {
    return E_FAIL;
  }
  // Asked once: the feature that is checked is the one that is activated.
  const QOTISpecObject_var copyGeometry(split.copy.geometry);
  if (!copyGeometry) return E_FAIL;
  if (!split.checked) {
    if (const HRESULT checked = CheckArguments(split); checked != S_OK) return FAILED(checked) ? checked : E_FAIL;
  }
  const std::optional<QOTListValQOTBaseUnknown_var> passing = PassingInsulationsOf(split);
  ParallelRoutes parallelRoutes;
  if (!passing || FAILED(parallelRoutes.ListOn(*split.source.route))) return E_FAIL;

  CopyEffectivity(source, copy);
  part->ActivateFeature(copyGeometry);

  // Each step builds on those before it, so none runs after one has failed.
  FirstFailure outcome;
  outcome.Note(ReimportAllPointInputs(split));
  if (const auto application = DisciplineInterface<QOTIOrzAppRoute>(copy)) application->OnSplit(source, copy);
  if (SUCCEEDED(outcome.Result())) outcome.Note(CutInsulations(split, *passing));
  if (SUCCEEDED(outcome.Result())) {
    CutParallelPoints(split);
    outcome.Note(TrimAndReattach(split, parallelRoutes));
  }

  const HRESULT hidden = HidePartGeometry(part);
  split.source.geometry->Refresh();
  split.copy.geometry->Refresh();
  return FAILED(outcome.Result()) ? outcome.Result() : hidden;
}

}  // namespace

HRESULT QOTERvxSplitOcc::SplitRoute(QOTBaseUnknown* copy, int splitIndex, int firstCopyIndex) {
  if (!copy) return E_INVALIDARG;
  RouteSplit split{.source = {this}, .copy = {copy}, .splitIndex = splitIndex, .firstCopyIndex = firstCopyIndex};
  if (!split.copy.route) return Traced(E_FAIL, "nullptr == pIRvxNewRoute", kNoRouteLine);
  if (!split.source.route) return E_FAIL;
  split.caller = this;
  // The checks read the model, and so may meet a platform error as any later step may.
  const HRESULT checked = Guarded([&] { return CheckArguments(split); });
  if (FAILED(checked)) return checked;
  split.checked = checked == S_OK;
  if (const HRESULT shown = IsActive("LA_HDV_AlternateRouteGeo") ? ShowGeometry(split.copy.route) : S_OK;
      FAILED(shown)) {
    return shown;
  }

  const HVTTkCompatCtx scope;
  try {
    split.unreadableInsulations = UnreadableInsulationsOf(split);
    const HRESULT result = SplitInTwo(split);
    if (FAILED(result)) RemoveStrandedInsulations(split);
    return result;
  } catch (const QOTRaisedError& error) {
    Guarded([&] { return RemoveStrandedInsulations(split); });
    const QOTIAlias_var name(copy);
    const HRESULT result = UserError("RvxSplitError", {name ? name->GetAlias() : ""}, {kSourceFile, kSplitErrorLine});
    scope.Flush(error);
    return result;
  } catch (...) {
    scope.Rethrow();
  }
}

}  // namespace rvx
