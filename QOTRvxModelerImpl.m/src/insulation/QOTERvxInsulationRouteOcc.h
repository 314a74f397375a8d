/*
 * Declares how an insulation reports its type, sizes and ends, and how its ends and curve are
 * moved when the route changes. Both halves go through GetGuide, which finds the split behind the
 * sweep together with its two limits, and no state is kept between calls.
 */
#pragma once

#include <features/QOTIPVQPoint.h>
#include <features/QOTIPVQSplit.h>
#include <routing/QOTIRvxInsulationRoute.h>

#include "frame/Extension.h"

namespace rvx {

/// The insulation of a span, as it describes itself and follows the edits of its route.
class QOTERvxInsulationRouteOcc final
    : public Extension<QOTERvxInsulationRouteOcc, QOTImplements<QOTIRvxInsulationRoute>> {
 public:
  HRESULT GetInsulationType(QOTUnicodeString& type) override;
  HRESULT GetInsulationThickness(double& thickness) override;
  HRESULT GetInsulationLength(double& length) override;
  HRESULT GetNominalSize(QOTUnicodeString& size) override;
  HRESULT GetGeomRoute(QOTIWqmGeomRoute_var& geomRoute) override;
  HRESULT GetGeomRoutePoint(int index, QOTBaseUnknown*& point) override;
  HRESULT GetSectionThickness(double& thickness) override;
  HRESULT GetSectionOuterSize(double& size) override;
  HRESULT GetSpan(int& startIndex, int& endIndex) override;
  HRESULT GetNbGeomRoutePoints(int& count) override;
  HRESULT GetEndPoints(QOTBaseUnknown** point1, QOTBaseUnknown** point2, double* position1, double* position2) override;
  HRESULT GetEnds(QOTBaseUnknown** node1, QOTBaseUnknown** node2, int* index1, int* index2, QOTBaseUnknown** point1,
                  QOTBaseUnknown** point2) override;
  HRESULT GetNodeIndexOfAxis(const QOTBaseUnknown_var& node, const QOTListValQOTISpecObject_var& routePoints,
                             QOTBoolean& isAxisSystem, int& index) override;

  // QOTERvxInsulationRouteOccRelink.cpp
  HRESULT RelinkEnd(QOTBaseUnknown* endPoint, QOTBaseUnknown* newNode, QOTBaseUnknown* route,
                    const double* length) override;
  // Imports the centre curve of `route`, moves the ends and the split onto it, and only then
  // removes the old curve.
  HRESULT ReimportCurve(QOTBaseUnknown* route) override;
  // Both pointers must hold null on entry, and neither end may already be a point on a curve.
  HRESULT RecreateEndPoints(QOTBaseUnknown** point1, QOTBaseUnknown** point2) override;

 private:
  /// The split that guides the sweep, with its limits.
  struct Guide {
    QOTIPVQSplit_var split;
    QOTISpecObject_var first;
    QOTISpecObject_var second;

    // False for the empty guide that GetGuide returns on failure.
    explicit operator bool() const { return split && first && second; }
    QOTISpecObject_var Curve() const;
  };
  struct NodeList;

  QOTIWqmGeomRoute_var Geometry();
  QOTIPVQSplit_var GetInsulationSplit();
  Guide GetGuide();
  /// Below 1 when the route has no such node.
  int IndexOfNode(const QOTISpecObject_var& node, const NodeList& nodes);
  // Takes metres; a negative length turns the point's direction round. With an insulation of 2 and
  // a length of 0.5, the allowed range is 0 to 2500 mm.
  HRESULT SetDistance(const QOTIPVQPointOnCurve_var& point, double length);
};

}  // namespace rvx
