/*
 * Swaps a point of a route for a newly constructed one. BuildRoutePoint imports the supports into
 * the route and constructs the point from them, while StandOffRoutePoint starts from the place of
 * the old point. Both end in PutInRoute, which replaces the point, cleans up and updates the
 * route.
 */
#include "host/authoring/PointKinds.h"

#include <features/QOTIPVQFactory.h>

#include "host/authoring/Products.h"
#include "host/authoring/Require.h"
#include "host/features/Lines.h"
#include "host/features/PointKinds.h"
#include "host/routing/RoutePoints.h"
#include "host/routing/SectionOffset.h"

namespace host {
namespace {

// The supports must already be in `container`. Either may be null, and which ones are needed
// depends on the construction. A value outside the enumeration gives null.
Feature* Construct(Container& container, PointConstruction construction, Feature* first, Feature* second) {
  constexpr double kDistance = 100.0;
  switch (construction) {
    case PointConstruction::kImported:
      return first;
    case PointConstruction::kDirectional:
      return &DirectionalPoint::Make(container, first, container.Create<Direction>(second),
                                     &container.CreateLengthInMillimetres("Length", kDistance));
    case PointConstruction::kBetween:
      return As<Feature>(QOTIPVQFactory_var(&container)
                             ->CreatePointBetween(first, second, container.CreateReal("Ratio", 0.5), kSameOrientation));
    case PointConstruction::kOnPlane:
      return &container.Create<PointOnPlane>(first, nullptr, nullptr, &container.Create<Direction>(second), kDistance,
                                             0.0);
    case PointConstruction::kOnSurface:
      return &container.Create<PointOnSurface>(first, second, QOTMathVector{});
    case PointConstruction::kCentre:
      return &container.Create<CentrePoint>(first);
    case PointConstruction::kTangent:
      return &container.Create<TangentPoint>(first, &container.Create<Direction>(second));
  }
  return nullptr;
}

QOTISpecObject_var PutInRoute(QOTBaseUnknown* route, int index, Feature* point) {
  // Held by a reference, because after the replacement the route no longer leads to the old point.
  const Ref<Feature> replaced = RoutePoint(route, index);
  Require(RequireGeometry(route).ReplacePoint(point, index, true), "put the point into the route");
  // Has to follow the replacement: until then the route itself still uses the old point.
  DeleteIfUnused(replaced);
  Require(RequireGeometry(route).Refresh(), "update the route");
  return point;
}

}  // namespace

QOTISpecObject_var BuildRoutePoint(QOTBaseUnknown* route, int index, PointConstruction construction,
                                   const PointSupports& supports) {
  // A support that was not given stays null, as `second` may for an imported point or a centre.
  const auto imported = [&](const QOTISpecObject_var& support) {
    return support ? As<Feature>(ImportFeature(support, supports.product, route)) : nullptr;
  };
  Feature* first = imported(supports.first);
  Feature* second = imported(supports.second);
  return PutInRoute(route, index, Construct(*RequireGeometry(route).GetContainer(), construction, first, second));
}

QOTISpecObject_var StandOffRoutePoint(QOTBaseUnknown* route, int index, const QOTMathVector& direction) {
  const GeomRoute& geometry = RequireGeometry(route);
  // The old point must have a point as its result; one that was never built raises the error here.
  const QOTMathPoint place =
      Require(ResultOf<PointBody>(As<Feature>(RoutePoint(route, index))), "read the point").Get();
  CoordinatePoint& point = CoordinatePoint::At(*geometry.GetContainer(), place);
  // Done before the point enters the route, so that the refresh in PutInRoute already works with
  // the offset. The size is that of the route's present section.
  StandOff(point, place, direction, geometry.GetSweep().Size());
  return PutInRoute(route, index, &point);
}

}  // namespace host
