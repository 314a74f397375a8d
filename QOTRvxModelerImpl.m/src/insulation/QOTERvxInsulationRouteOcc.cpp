/*
 * Answers questions about an insulation: its stored attributes, the size of its section, and where
 * it starts and ends on its route. The ends are not stored as indices but are worked out on each
 * call: from the sweep's geometry to its centre curve, from there to the split that guides it, and
 * then to the split's two limits. GetEnds follows each limit to the imported node behind it and
 * back to that node's source in the route, where NodeList gives it a place. GetSpan rests on
 * GetEnds, and a break anywhere in this chain makes both fail.
 */
#include "insulation/QOTERvxInsulationRouteOcc.h"

#include <features/QOTIMf3DAxisSystem.h>
#include <routing/QOTIOrzInsulation.h>
#include <routing/QOTOrzServices.h>
#include <routing/QOTRvxGeometryServices.h>

#include "insulation/RouteNodes.h"
#include "insulation/SpanFeatures.h"
#include "support/Domain.h"
#include "support/Imports.h"
#include "support/Products.h"
#include "support/Reports.h"
#include "support/Results.h"
#include "support/Routes.h"
#include "support/Units.h"

namespace rvx {
namespace {

constexpr int kNoIndex = -1;

// An empty text counts as a missing attribute, so a caller cannot tell the two apart.
HRESULT ReadText(QOTBaseUnknown* insulation, const char* attribute, QOTUnicodeString& text) {
  text = TextOf(AttributeOf(insulation, attribute));
  return text.IsEmpty() ? E_FAIL : S_OK;
}

// The value is written even when the result is a failure. 25 mm gives 0.025 and S_OK; 0 gives 0
// and E_FAIL, which is how the section getters report that they found no section.
HRESULT GiveInMetres(double millimetres, double& metres) {
  metres = ToMetres(millimetres);
  return millimetres > 0.0 ? S_OK : E_FAIL;
}

/// The imported node that an end point is, or is measured from.
QOTISpecObject_var EndNodeOf(const QOTISpecObject_var& endPoint) {
  QOTISpecObject_var node = endPoint;
  if (const QOTIPVQPointOnCurve_var onCurve{endPoint}) onCurve->GetReferencePoint(node);
  return node;
}

/// The index of the control point that sits on the axis system `node`.
int GetInsImportedNodeInFlexPipe(const QOTISpecObject_var& node, const QOTListValQOTBaseUnknown_var& controlPoints) {
  if (!node || controlPoints.Size() < 2) {
    constexpr SourceLine kWhere{"QOTRvxModelerImpl.m/src/insulation/QOTERvxInsulationRouteOcc.cpp", 975};
    TraceUnexpected(
        "((static_cast<QOTBaseUnknown*>(nullptr)) == ihSpecObjPipeNodeAtInsulationExtremity) || "
        "(2 > iListControlPoints.Size())",
        "QOTERvxInsulationRouteOcc::GetInsImportedNodeInFlexPipe", kWhere);
    return kNoIndex;
  }
  // Only an axis system is compared with the ports below; any other node ends the search here.
  if (!QOTIMf3DAxisSystem_var(node)) return kNoIndex;

  for (int index = 1; index <= controlPoints.Size(); ++index) {
    // The node is compared with the port that the control point sits on, not with the control
    // point itself. Places count from 1, as in the list.
    const QOTIEbmCPPortPoint_var onPort(controlPoints[index]);
    QOTBaseUnknown_var port;
    if (onPort && SUCCEEDED(onPort->GetPort(port)) && port == node) return index;
  }
  return kNoIndex;
}

}  // namespace

// The nodes of a route in their order, so that a place in the list is the node's index. For a
// route with control points both lists run in parallel, and an index found in one holds for the
// other.
struct QOTERvxInsulationRouteOcc::NodeList {
  QOTListValQOTISpecObject_var features;       ///< Empty when the route's nodes cannot be listed.
  QOTListValQOTBaseUnknown_var controlPoints;  ///< Empty for a route that is seen through its points.

  static NodeList Of(QOTBaseUnknown* route) {
    // Anything that is not a route gives empty lists, which GetEnds refuses because it needs at
    // least two nodes.
    if (!QOTIFluRouteOcc_var(route)) return {};
    if (!MigratedView<QOTIFluFlexibleRouteOccHelper>(route)) {
      return {.features = PointsOf(QOTIRvxRoute_var(route)).value_or(QOTListValQOTISpecObject_var())};
    }
    NodeList nodes{.controlPoints = ControlPointsOf(route)};
    for (QOTBaseUnknown* controlPoint : nodes.controlPoints) nodes.features.Append(PointFeatureOf(controlPoint));
    // One control point without a point feature empties the whole result, so no index is ever
    // given from a list with a hole in it.
    return nodes.features.Locate(nullptr) == 0 ? nodes : NodeList{};
  }
};

HRESULT QOTERvxInsulationRouteOcc::GetInsulationType(QOTUnicodeString& type) {
  return ReadText(this, kInsulationTypeAttribute, type);
}

HRESULT QOTERvxInsulationRouteOcc::GetNominalSize(QOTUnicodeString& size) {
  return ReadText(this, "V_NominalSize", size);
}

HRESULT QOTERvxInsulationRouteOcc::GetInsulationThickness(double& thickness) {
  // A missing thickness reads as 0.0 with success, whereas GetInsulationLength fails when its
  // value is missing. SetDistance depends on that failure, since it builds a range from the
  // length.
  thickness = RealOf(AttributeOf(this, kInsulationThicknessAttribute)).value_or(0.0);
  return S_OK;
}

HRESULT QOTERvxInsulationRouteOcc::GetInsulationLength(double& length) {
  const std::optional<double> stored = RealOf(AttributeOf(this, kInsulationLengthAttribute));
  length = stored.value_or(0.0);
  return stored ? S_OK : E_FAIL;
}

// Looks the feature up afresh on each call and keeps nothing, so the callers hold the result in a
// local. Null when there is no reference or no such feature.
QOTIWqmGeomRoute_var QOTERvxInsulationRouteOcc::Geometry() {
  QOTOrzPLMObjServices::ChangeToDesign(this);
  const QOTIOrzPhysReference_var reference(ReferenceOf(this));
  QOTISpecObject_var feature;
  return reference && SUCCEEDED(reference->GetFeatureByType("", kGeomRouteType, feature)) ? feature : nullptr;
}

HRESULT QOTERvxInsulationRouteOcc::GetGeomRoute(QOTIWqmGeomRoute_var& geomRoute) {
  geomRoute = Geometry();
  return geomRoute ? S_OK : E_FAIL;
}

HRESULT QOTERvxInsulationRouteOcc::GetGeomRoutePoint(int index, QOTBaseUnknown*& point) {
  point = nullptr;
  const QOTIWqmGeomRoute_var geometry = Geometry();
  return geometry ? geometry->GetPoint(index, &point) : E_FAIL;
}

HRESULT QOTERvxInsulationRouteOcc::GetNbGeomRoutePoints(int& count) {
  count = 0;
  const QOTIWqmGeomRoute_var geometry = Geometry();
  // Without geometry the answer is zero points and success, while GetGeomRoutePoint fails in the
  // same case.
  return geometry ? geometry->GetNbPoints(count) : S_OK;
}

HRESULT QOTERvxInsulationRouteOcc::GetSectionThickness(double& thickness) {
  const QOTIWqmGeomRoute_var geometry = Geometry();
  // Stays at zero when the geometry is missing or has neither kind of section, and GiveInMetres
  // then turns that into E_FAIL.
  double millimetres = 0.0;
  if (const QOTIWqmRoundSection_var round{geometry}) {
    round->GetThickness(millimetres);
  } else if (const QOTIWqmSketchSection_var sketch{geometry}) {
    sketch->GetThickness(millimetres);
  }
  return GiveInMetres(millimetres, thickness);
}

HRESULT QOTERvxInsulationRouteOcc::GetSectionOuterSize(double& size) {
  const QOTIWqmGeomRoute_var geometry = Geometry();
  double millimetres = 0.0;
  if (const QOTIWqmRoundSection_var round{geometry}) {
    round->GetOuterDiameter(millimetres);
  } else if (const QOTIWqmSketchSection_var sketch{geometry}) {
    // A profile has no diameter, so its first dimension stands in for the outer size.
    sketch->GetFirstDimension(millimetres, QOTIWqmSketchSection::kAsStated);
  }
  return GiveInMetres(millimetres, size);
}

QOTIPVQSplit_var QOTERvxInsulationRouteOcc::GetInsulationSplit() {
  const QOTISpecObject_var centre = CentreCurveOf(Geometry());
  const QOTIWqmGeometricServices_var services = GeometricServices();
  int kind = -1;
  if (!centre || !services || FAILED(services->GetFeatureKind(centre, kind))) return nullptr;
  // The sweep guide is asked for only when the centre curve is of this kind; for any other kind
  // the insulation has no split to offer.
  if (kind != QOTIWqmGeometricServices::kCentreCurveKind) return nullptr;
  QOTISpecObject_var split;
  return SUCCEEDED(services->GetSweepGuide(centre, split)) ? split : nullptr;
}

QOTERvxInsulationRouteOcc::Guide QOTERvxInsulationRouteOcc::GetGuide() {
  Guide guide{.split = GetInsulationSplit()};
  const bool read = guide.split && SUCCEEDED(guide.split->GetLimit(guide.first, QOTIPVQSplit::kFirstLimit)) &&
                    SUCCEEDED(guide.split->GetLimit(guide.second, QOTIPVQSplit::kSecondLimit));
  // All or nothing: a guide with one unread limit is replaced by an empty one, so callers need
  // only a single test.
  return read ? guide : Guide{};
}

QOTISpecObject_var QOTERvxInsulationRouteOcc::Guide::Curve() const {
  QOTISpecObject_var curve;
  return split && SUCCEEDED(split->GetElement(curve)) ? curve : nullptr;
}

HRESULT QOTERvxInsulationRouteOcc::GetEndPoints(QOTBaseUnknown** point1, QOTBaseUnknown** point2, double* position1,
                                                double* position2) {
  // Outputs are cleared before the arguments are checked, so an early return leaves no stale
  // values. The positions are optional, the two points are not.
  Reset(point1);
  Reset(position1);
  Reset(position2);
  if (!Reset(point2) || !point1) return E_INVALIDARG;
  const Guide guide = GetGuide();
  if (!guide) return E_FAIL;

  // Positions are worked out only when both are wanted, and both are measured on the curve of the
  // first end. An end that is a node itself has no such curve, so the call then fails, although
  // the points alone could still be had.
  if (position1 && position2) {
    const QOTIPVQPointOnCurve_var first(guide.first);
    QOTISpecObject_var curve;
    if (!first || FAILED(first->GetCurve(curve)) || !curve ||
        FAILED(QOTRvxGeometryServices::GetElecPositionPointOnCurve(guide.first, curve, *position1)) ||
        FAILED(QOTRvxGeometryServices::GetElecPositionPointOnCurve(guide.second, curve, *position2))) {
      *position1 = *position2 = 0.0;
      return E_FAIL;
    }
  }
  // Handed out last, so that a failed position leaves both pointers cleared.
  QOTHandOut(guide.first, point1);
  return QOTHandOut(guide.second, point2);
}

HRESULT QOTERvxInsulationRouteOcc::GetEnds(QOTBaseUnknown** node1, QOTBaseUnknown** node2, int* index1, int* index2,
                                           QOTBaseUnknown** point1, QOTBaseUnknown** point2) {
  for (QOTBaseUnknown** object : {node1, node2, point1, point2}) Reset(object);
  for (int* index : {index1, index2}) Reset(index);
  if (!node1 || !node2) return E_INVALIDARG;

  const Guide guide = GetGuide();
  if (!guide) return E_FAIL;
  const std::optional<ImportSource> first = SourceOf(EndNodeOf(guide.first), this);
  const std::optional<ImportSource> second = SourceOf(EndNodeOf(guide.second), this);
  // The ends must come from two different nodes of the same route.
  if (!first || !second || first->feature == second->feature || first->product != second->product) return E_FAIL;

  if (index1 || index2) {
    const NodeList nodes = NodeList::Of(first->product);
    const auto give = [&](const QOTISpecObject_var& node, int* index) {
      // IndexOfNode may give -1, which becomes 0 here. An index that was not asked for counts as
      // found.
      if (index) *index = std::max(IndexOfNode(node, nodes), 0);
      return !index || *index > 0;
    };
    if (nodes.features.Size() < 2 || !give(first->feature, index1) || !give(second->feature, index2)) {
      // If the first index was found and the second was not, both go back to zero, and no node is
      // handed out.
      for (int* index : {index1, index2}) Reset(index);
      return E_FAIL;
    }
  }
  QOTHandOut(first->feature, node1);
  QOTHandOut(second->feature, node2);
  if (point1) QOTHandOut(guide.first, point1);
  if (point2) QOTHandOut(guide.second, point2);
  return S_OK;
}

// Looks for the node itself first, then for a point whose port is the node: through the control
// points if there are any, otherwise through the route's points. The result of GetNodeIndexOfAxis
// can be left unread, because it sets the index to -1 before it checks anything.
int QOTERvxInsulationRouteOcc::IndexOfNode(const QOTISpecObject_var& node, const NodeList& nodes) {
  int index = nodes.features.Locate(node);
  if (index > 0) return index;
  if (!nodes.controlPoints.IsEmpty()) return GetInsImportedNodeInFlexPipe(node, nodes.controlPoints);
  QOTBoolean isAxisSystem = 0;
  GetNodeIndexOfAxis(node, nodes.features, isAxisSystem, index);
  return index;
}

HRESULT QOTERvxInsulationRouteOcc::GetSpan(int& startIndex, int& endIndex) {
  QOTBaseUnknown_var node1;
  QOTBaseUnknown_var node2;
  // GetEnds insists on places for the nodes, so these locals take them and let them go again.
  const HRESULT result = GetEnds(node1.Put(), node2.Put(), &startIndex, &endIndex, nullptr, nullptr);
  if (FAILED(result)) startIndex = endIndex = 0;
  return result;
}

HRESULT QOTERvxInsulationRouteOcc::GetNodeIndexOfAxis(const QOTBaseUnknown_var& node,
                                                      const QOTListValQOTISpecObject_var& routePoints,
                                                      QOTBoolean& isAxisSystem, int& index) {
  index = kNoIndex;
  isAxisSystem = 0;
  if (!node || routePoints.Size() < 2) return E_INVALIDARG;
  // A node that is no axis system is a valid question with a negative answer: S_OK, `isAxisSystem`
  // 0 and index -1. An axis system on none of the points also gives -1, but with the flag at 1.
  if (!QOTIMf3DAxisSystem_var(node)) return S_OK;

  isAxisSystem = 1;
  // The loop ends at the first match because `index` then differs from kNoIndex.
  for (int place = 1; place <= routePoints.Size() && index == kNoIndex; ++place) {
    const QOTIWqmGeomPortPoint_var onPort(routePoints[place]);
    QOTBaseUnknown_var port;
    if (onPort && SUCCEEDED(onPort->GetPortReference(port.Put())) && port == node) index = place;
  }
  return S_OK;
}

}  // namespace rvx
