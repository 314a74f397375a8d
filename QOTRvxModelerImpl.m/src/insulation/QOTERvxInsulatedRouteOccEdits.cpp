#include <algorithm>

#include <routing/QOTRvxGeometryServices.h>

#include "insulation/QOTERvxInsulatedRouteOcc.h"
#include "insulation/RouteNodes.h"
#include "support/Domain.h"
#include "support/Features.h"
#include "support/Guarded.h"
#include "support/Imports.h"
#include "support/Insulations.h"
#include "support/Products.h"
#include "support/Results.h"
#include "support/Routes.h"
#include "support/Units.h"

namespace rvx {
namespace {

struct SetBack {
  QOTILmvParm_var length;
  QOTPVQOrientation orientation = kSameOrientation;
};

std::optional<SetBack> SetBackOf(const QOTIPVQPointOnCurve_var& point) {
  SetBack setBack;
  if (FAILED(point->GetLength(setBack.length)) || FAILED(point->GetOrientation(setBack.orientation))) {
    return std::nullopt;
  }
  return setBack;
}

/// In metres; 0 for an end point that is the node itself. Nothing when it cannot be told which of the two it is.
std::optional<double> SetBackLengthOf(const InsulationEnd& end, QOTBaseUnknown* insulation) {
  if (const QOTIPVQPointOnCurve_var point{end.point}) {
    const std::optional<SetBack> setBack = SetBackOf(point);
    return setBack ? RealOf(setBack->length) : std::nullopt;
  }
  // What is not seen as a point on the curve must be the node's own copy.
  const std::optional<ImportSource> source = SourceOf(QOTISpecObject_var(end.point), insulation);
  return source && QOTIsSameObject(source->feature, end.node) ? std::optional(0.0) : std::nullopt;
}

/// When a route is turned round, the two end points trade nodes. Each set-back must stay with its node, which it
/// cannot where only one of the two is a point on the curve: the node itself can hold none.
HRESULT TradeSetBacks(const QOTIPVQPointOnCurve_var& first, const QOTIPVQPointOnCurve_var& second) {
  if (!first != !second) return E_FAIL;
  if (!first) return S_FALSE;
  const std::optional<SetBack> ofFirst = SetBackOf(first);
  const std::optional<SetBack> ofSecond = SetBackOf(second);
  const auto give = [](const QOTIPVQPointOnCurve_var& point, const SetBack& setBack) {
    const QOTPVQOrientation turned = setBack.orientation == kSameOrientation ? kInvertedOrientation : kSameOrientation;
    return SUCCEEDED(point->SetLength(setBack.length)) && SUCCEEDED(point->SetOrientation(turned));
  };
  return ofFirst && ofSecond && give(first, *ofSecond) && give(second, *ofFirst) ? S_OK : E_FAIL;
}

/// The point of an insulation's own geometric route that stands for the route's node at `side`, if there is one.
std::optional<int> PlaceOfRouteNode(const QOTIRvxInsulationRoute_var& insulation, int side) {
  constexpr int kLastNode = QOTIRvxInsulatedRoute::kLastNode;
  int count = 0;
  if (!insulation || FAILED(insulation->GetNbGeomRoutePoints(count)) || count < 1) return std::nullopt;
  if (count == 1) return side == kLastNode ? QOTIWqmGeomRoute::kLast : 1;

  const auto [start, end] = SpanOf(insulation);
  const bool touches =
      (start <= side && side <= end) || (side == 1 && start == 2) || (side == kLastNode && end == count);
  if (!touches) return std::nullopt;
  if (side == kLastNode) return QOTIWqmGeomRoute::kLast;
  return side == 1 ? 1 : side - start + 1;
}

/// Whether the end of an insulation that is not at the node `index` lies on `node`.
bool OtherEndIsOn(QOTBaseUnknown* insulation, int index, QOTBaseUnknown* node) {
  const std::optional<InsulationEnds> ends = EndsOf(insulation);
  if (!ends) return false;
  const InsulationEnd& other = ends->first.index == index ? ends->second : ends->first;
  return QOTIsSameObject(other.node, node);
}

}  // namespace

HRESULT QOTERvxInsulatedRouteOcc::Relink(QOTBaseUnknown* insulation, QOTBaseUnknown* endPoint, QOTBaseUnknown* node,
                                         const double* length) {
  const QOTIRvxInsulationRoute_var view(insulation);
  return view ? OkOrFail(view->RelinkEnd(endPoint, node, GetImpl(), length)) : E_FAIL;
}

HRESULT QOTERvxInsulatedRouteOcc::MoveInsulationEndsToNode(QOTBaseUnknown* newNode, int index) {
  if (!newNode) return E_INVALIDARG;
  return Guarded([&] {
    bool found = false;
    QOTCountedList insulations;
    QOTCountedList endPoints;
    if (FAILED(GetInsulationsEndingAtNode(&index, nullptr, &found, &insulations, &endPoints, nullptr))) return E_FAIL;
    // An insulation with both ends on one node covers nothing, and can no longer be read.
    for (QOTBaseUnknown* insulation : insulations) {
      if (OtherEndIsOn(insulation, index, newNode)) return E_INVALIDARG;
    }
    for (int i = 1; i <= insulations.Size(); ++i) {
      if (FAILED(Relink(insulations[i], endPoints[i], newNode))) return E_FAIL;
    }
    return S_OK;
  });
}

HRESULT QOTERvxInsulatedRouteOcc::RelinkInsulationEnds(const int* nodeA, const int* nodeB,
                                                       const QOTListPtrQOTBaseUnknown* insulations,
                                                       const QOTListPtrQOTBaseUnknown* endPoints,
                                                       const QOTRawCollint* atFirstEnd) {
  if (!nodeA || !nodeB || !insulations || !endPoints || !atFirstEnd) return E_INVALIDARG;
  // Only a route answers this view: without its view as a route it could not be edited.
  const QOTIRvxRoute_var route(this);
  if (insulations->IsEmpty()) return S_OK;
  if (!route) return E_FAIL;
  if (endPoints->Size() != insulations->Size() || atFirstEnd->Size() != insulations->Size()) return E_INVALIDARG;
  const QOTISpecObject_var pointA = PointAt(route, *nodeA);
  const QOTISpecObject_var pointB = PointAt(route, *nodeB);
  if (!pointA || !pointB) return E_FAIL;

  for (int i = 1; i <= insulations->Size(); ++i) {
    const QOTIRvxInsulationRoute_var insulation((*insulations)[i]);
    const int flag = (*atFirstEnd)[i];
    if (!insulation || !(*endPoints)[i]) return E_FAIL;
    if (flag != 0 && flag != 1) break;
    if (FAILED(Relink(insulation, (*endPoints)[i], flag == 0 ? pointA : pointB))) return E_FAIL;
  }
  return S_OK;
}

/// A recorded position is in the part of the route that still carries the insulation, which may be placed otherwise.
QOTMathPoint QOTERvxInsulatedRouteOcc::InOwnCoordinates(const QOTMathPoint& position, QOTBaseUnknown* insulation) {
  const QOTBaseUnknown_var carrier = CarrierOf(insulation);
  QOTMathPoint converted = position;
  const bool known = carrier && SUCCEEDED(QOTRvxGeometryServices::ConvertLocalToGlobal(converted, carrier)) &&
                     SUCCEEDED(QOTRvxGeometryServices::ConvertGlobalToLocal(converted, this));
  return known ? converted : position;
}

HRESULT QOTERvxInsulatedRouteOcc::ReattachInsulationsAfterEdit(
    const bool* sameOrientation, const QOTListValQOTBaseUnknown_var& insulations,
    const QOTListValQOTBaseUnknown_var& endPoints1, const QOTListValQOTBaseUnknown_var& endPoints2,
    const QOTRawCollint& indices1, const QOTRawCollint& indices2, const QOTRawCollint& oldIndices,
    const QOTRawCollint& newIndices, const QOTListValQOTMathPoint& positions1,
    const QOTListValQOTMathPoint& positions2) {
  if (!sameOrientation) return E_INVALIDARG;
  const auto inStep = [&](const auto&... lists) { return ((lists.Size() == insulations.Size()) && ...); };
  if (!inStep(endPoints1, endPoints2, indices1, indices2, positions1, positions2)) return E_FAIL;
  if (insulations.IsEmpty()) return S_OK;
  const auto nodes = PointPositionsOf(this);
  if (oldIndices.IsEmpty() || oldIndices.Size() != newIndices.Size() || !nodes || nodes->Size() < 2) return E_FAIL;

  const auto reattach = [&](int i) {
    const QOTIRvxInsulationRoute_var insulation(insulations[i]);
    const auto newNodeOf = [&](int oldIndex, const QOTMathPoint& position) -> QOTISpecObject_var {
      const int entry = oldIndex >= 1 ? oldIndices.Locate(oldIndex) : 0;
      if (entry == 0 || !nodes->HasIndex(newIndices[entry])) return nullptr;
      return PointAt(QOTIRvxRoute_var(this),
                     NodeAtPosition(*nodes, InOwnCoordinates(position, insulation), newIndices[entry]));
    };
    const QOTISpecObject_var node1 = newNodeOf(indices1[i], positions1[i]);
    const QOTISpecObject_var node2 = newNodeOf(indices2[i], positions2[i]);
    if (!insulation || !node1 || !node2 || !endPoints1[i] || !endPoints2[i]) return false;
    if (!*sameOrientation && FAILED(TradeSetBacks(endPoints1[i], endPoints2[i]))) return false;
    return SUCCEEDED(Relink(insulation, *sameOrientation ? endPoints1[i] : endPoints2[i], node1)) &&
           SUCCEEDED(Relink(insulation, *sameOrientation ? endPoints2[i] : endPoints1[i], node2)) &&
           SUCCEEDED(insulation->ReimportCurve(GetImpl()));
  };

  HRESULT result = S_OK;
  for (int i = 1; i <= insulations.Size() && SUCCEEDED(result); ++i) result = reattach(i) ? S_OK : E_FAIL;
  // Also after a failure: those that did arrive are layers of this route now.
  ResizeInsulationLayers();
  return result;
}

/// What the gap between two nodes does to one insulation.
struct QOTERvxInsulatedRouteOcc::Cut {
  QOTBaseUnknown_var insulation;
  QOTBaseUnknown_var endPoint;  ///< Null when the insulation stays as it is.
  int newNode = 0;
  double setBack = 0.0;  ///< In metres, from the new node into the span.
  std::optional<Continuation> continuation;
};

HRESULT QOTERvxInsulatedRouteOcc::PlanCut(QOTBaseUnknown* insulation, int nodeA, int nodeB, Cut& cut) {
  const QOTILmvParm_var type = AttributeOf(insulation, kInsulationTypeAttribute);
  const std::optional<double> thickness = RealOf(AttributeOf(insulation, kInsulationThicknessAttribute));
  if (!type || !type->HasValue() || !thickness || !QOTIRvxInsulationRoute_var(insulation)) return E_FAIL;
  const std::optional<InsulationEnds> ends = EndsOf(insulation);
  if (!ends) return S_FALSE;
  const InsulationEnd& lower = ends->Lower();
  const InsulationEnd& higher = ends->Higher();
  const std::optional<double> setBack = SetBackLengthOf(higher, insulation);
  if (!setBack) return E_FAIL;
  // The route's curve leads out of the span at its higher end: a set-back that follows it lies outside. Without its
  // node, the distance would be measured from the start of the curve.
  const QOTISpecObject_var ownNode(higher.node);
  std::optional<double> beyondOwnNode = 0.0;
  if (*setBack > 0.0) beyondOwnNode = ownNode ? DistanceFromNode(ownNode, insulation, higher.point) : std::nullopt;
  if (!beyondOwnNode) return E_FAIL;
  const double intoSpan = *beyondOwnNode > 0.0 ? -*setBack : *setBack;

  // Without its node, a distance would be measured from the start of the curve.
  const QOTIRvxRoute_var route(this);
  const QOTISpecObject_var atA = PointAt(route, nodeA);
  const QOTISpecObject_var atB = PointAt(route, nodeB);
  if (!atA || !atB) return E_FAIL;

  // A set-back can carry an end into the gap although its own node lies outside.
  const auto pastA = DistanceFromNode(atA, insulation, lower.point);
  const auto pastB = DistanceFromNode(atB, insulation, higher.point);
  // So can one that points out of the span carry an end across the gap: no insulation between two nodes could take
  // on what lies beyond it, which the cut would lose.
  const bool beforeOnlyBySetBack = lower.index >= nodeA && pastA && *pastA < -kGeometricTolerance;
  const bool beyondOnlyBySetBack = higher.index <= nodeB && pastB && *pastB > kGeometricTolerance;
  if (beforeOnlyBySetBack || beyondOnlyBySetBack) return E_FAIL;
  const bool startsBefore = lower.index < nodeA && (!pastA || *pastA < -kGeometricTolerance);
  const bool goesOn = higher.index > nodeB && (!pastB || *pastB > kGeometricTolerance);

  // An end that stops short of the gap keeps its place, measured from the node at that side of the gap.
  const auto shortOf = [&](const QOTISpecObject_var& node, const InsulationEnd& end, int inward) {
    const auto past = DistanceFromNode(node, insulation, end.point);
    return ToMetres(std::max(inward * past.value_or(0.0), 0.0));
  };
  if (startsBefore && higher.index >= nodeA) {
    cut = {insulation, higher.point, nodeA, shortOf(atA, higher, -1)};
    if (goesOn) cut.continuation = {insulation, TextOf(type), *thickness, higher.index, intoSpan};
  } else if (lower.index < nodeB && goesOn) {
    cut = {insulation, lower.point, nodeB, shortOf(atB, lower, 1)};
  }
  return !cut.continuation || *thickness > 0.0 ? S_OK : E_FAIL;
}

HRESULT QOTERvxInsulatedRouteOcc::SplitInsulationsAtNode(const QOTListPtrQOTBaseUnknown* insulations, const int* nodeA,
                                                         const int* nodeB, QOTListPtrQOTBaseUnknown* created) {
  if (!Empty(created) || !insulations || insulations->IsEmpty()) return E_INVALIDARG;
  if (!nodeA || !nodeB || *nodeA < 1 || *nodeB < 1) return E_INVALIDARG;
  const QOTIRvxRoute_var route(this);
  const int count = PointCountOf(route);
  if (count < 3) return E_FAIL;
  if (*nodeA >= count || *nodeB >= count) return E_INVALIDARG;

  std::vector<Cut> cuts;
  for (QOTBaseUnknown* insulation : *insulations) {
    if (const HRESULT planned = PlanCut(insulation, *nodeA, *nodeB, cuts.emplace_back()); planned != S_OK)
      return planned;
  }

  HRESULT result = S_OK;
  std::vector<Continuation> continuations;
  for (const Cut& cut : cuts) {
    if (cut.endPoint) result = Relink(cut.insulation, cut.endPoint, PointAt(route, cut.newNode), &cut.setBack);
    if (FAILED(result)) break;
    if (cut.continuation) continuations.push_back(*cut.continuation);
  }
  // What was cut is continued, even when a later cut failed.
  return SUCCEEDED(CreateInsulations(continuations, *nodeB, *created)) ? result : E_FAIL;
}

/// May succeed without a node.
HRESULT QOTERvxInsulatedRouteOcc::GetRouteEndNode(int side, QOTISpecObject_var& node) {
  if (!IsSeenThroughControlPoints(this)) {
    const QOTIRvxRoute_var route(this);
    node = PointAt(route, side == kLastNode ? PointCountOf(route) : side);
    return S_OK;
  }

  const QOTIFluFlexibleRouteOcc_var occurrence(this);
  QOTIFluFlexibleRoute_var flexible;
  HRESULT result = occurrence ? occurrence->GetFlexibleRoute(flexible) : S_OK;
  if (FAILED(result) || !flexible) return result;

  QOTIEbmControlPoint_var first;
  QOTIEbmControlPoint_var last;
  result = flexible->GetEndControlPoints(first, last);
  const QOTIEbmControlPoint_var& end = side == kLastNode ? last : first;
  if (FAILED(result) || !end) return result;

  QOTBaseUnknown_var feature;
  result = end->GetPointFeature(feature);
  node = feature;
  return result;
}

HRESULT QOTERvxInsulatedRouteOcc::RelinkInsulationsAtRouteEnd(int side, int skipEnds,
                                                              const QOTListPtrQOTBaseUnknown* insulations) {
  if ((skipEnds != 0 && (side == 1 || side == kLastNode)) || !QOTIFluRouteOcc_var(this)) return S_OK;

  return Guarded([&] {
    QOTListValQOTBaseUnknown_var affected;
    if (insulations) {
      for (QOTBaseUnknown* insulation : *insulations) affected.Append(insulation);
    } else {
      affected = Insulations();
    }
    if (affected.IsEmpty()) return S_OK;

    QOTISpecObject_var node;
    HRESULT result = GetRouteEndNode(side, node);
    if (FAILED(result) || !node) return result;
    for (QOTBaseUnknown* insulation : affected) {
      const std::optional<int> place = PlaceOfRouteNode(insulation, side);
      const QOTIWqmGeomRoute_var geometry = InsulationGeometryOf(insulation);
      if (!place || !geometry) continue;
      const QOTISpecObject_var imported = ImportIntoInsulation(insulation, PartOf(insulation), node);
      const HRESULT replaced = imported ? geometry->ReplacePoint(imported, *place, kMarkDirty) : E_FAIL;
      if (SUCCEEDED(result)) result = replaced;
    }
    return result;
  });
}

}  // namespace rvx
