#pragma once

#include <features/QOTIPVQLineOnCurve.h>
#include <features/QOTIPVQPoint.h>
#include <routing/QOTIOrzBranchPortsMgr.h>
#include <routing/QOTIRvxPort.h>
#include <routing/QOTIRvxRoute.h>
#include <routing/QOTIWqmRoutePoints.h>

#include "host/authoring/Branches.h"
#include "host/runtime/FaultPoint.h"
#include "support/Imports.h"
#include "support/Products.h"
#include "tests/support/Fixture.h"

namespace test {

inline QOTIRvxRoute_var Route(QOTBaseUnknown* product) { return product; }

inline HRESULT Remove(QOTBaseUnknown* route, const QOTRawCollint& indices) {
  return Route(route)->RemoveRoutePoints(indices, nullptr, true);
}

/// The points of a route after an update.
inline Points Updated(QOTBaseUnknown* route) {
  EXPECT_EQ(Route(route)->UpdateRoute(nullptr), S_OK);
  return GlobalPoints(route);
}

/// Where an insulation's centre line starts and ends, once it is updated.
inline Points EndsOf(QOTBaseUnknown* insulation) {
  Update(insulation);
  const Ref<Curve> curve = CentreLineOf(insulation);
  return {curve->PointAt(0), curve->PointAt(curve->Length())};
}

/// The length that a point on a curve counts, in metres.
inline double LengthOf(const QOTIPVQPointOnCurve_var& point) {
  QOTILmvParm_var parameter;
  point->GetLength(parameter);
  return parameter->GetValue()->GetRealValue();
}

/// The feature that an import follows, or null.
inline QOTISpecObject_var Followed(const QOTISpecObject_var& import) {
  const std::optional<rvx::ImportSource> source = rvx::SourceOf(import);
  return source ? source->feature : nullptr;
}

/// A part with a port at each of the positions, all facing along X.
inline OccurrenceHandle PartWithPortsAt(QOTBaseUnknown* father, const Points& origins) {
  PartSpec spec;
  for (const QOTMathPoint& origin : origins) spec.ports.push_back({.origin = origin});
  return PlacePart(father, spec);
}

inline int BranchPortCount(QOTBaseUnknown* route) {
  QOTCountedList ports;
  QOTCountedList sourcePorts;
  QOTListValQOTMathPoint positions;
  QOTIOrzBranchPortsMgr_var(rvx::ReferenceOf(route))->ListBranchPorts(ports, sourcePorts, positions);
  return ports.Size();
}

/// The point on the route's curve that a branch port's line leaves from, or null. It counts from a point of the route
/// itself.
inline QOTIPVQPointOnCurve_var BranchPointOfPort(QOTBaseUnknown* route, int port) {
  QOTISpecObject_var origin;
  QOTISpecObject_var line;
  QOTISpecObject_var branchPoint;
  const QOTIRvxPort_var geometry(PortGeometryOf(route, port));
  if (!geometry || FAILED(geometry->GetOriginElement(origin.Put())) || !QOTIPVQPointOnCurve_var(origin) ||
      FAILED(QOTIPVQPointOnCurve_var(origin)->GetCurve(line)) || !QOTIPVQLineAngle_var(line) ||
      FAILED(QOTIPVQLineAngle_var(line)->GetPoint(branchPoint))) {
    return nullptr;
  }
  return branchPoint;
}

/// Points a metre apart along X, from the origin.
inline RouteSpec Straight(int pointCount) {
  RouteSpec spec;
  for (int i = 0; i < pointCount; ++i) spec.points.push_back({1000.0 * i, 0, 0});
  return spec;
}

}  // namespace test
