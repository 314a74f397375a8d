/*
 * Keeps the points that ride on a route's centre curve tied to a route point and a length from it.
 * PointsRidingOn collects them; the edits take a point's position into the route's coordinates,
 * locate it on the curve and write a new length, so that the point stays in place while what it
 * counts from changes. PutAt also replaces the reference, whereas a change of radius rewrites just
 * the length. The queries use the same collection to report which points count from a given route
 * point.
 */
#include "host/routing/Branches.h"

#include <algorithm>

#include <routing/QOTIOrzRoute.h>
#include <routing/QOTRvxUpdateServices.h>

#include "host/math/Math.h"
#include "host/routing/BranchPorts.h"
#include "host/routing/DisciplineRoute.h"
#include "host/routing/Disciplines.h"
#include "host/routing/RouteEnds.h"
#include "host/routing/RoutePoints.h"
#include "host/runtime/Dictionary.h"
#include "host/runtime/FaultPoint.h"

namespace host {
namespace {

/// Null for a product that has no geometric route.
Occurrence* RouteOccurrence(const QOTBaseUnknown* route) {
  return GeomRouteOf(route) ? OccurrenceOf(ProductBehind(route)) : nullptr;
}

/// The feature of the route that the point counts from; null when it has none, or only a frozen copy of one.
Feature* NodeOf(const RidingPoint& riding) {
  Feature* reference = riding.point->ReferenceInput();
  // A rigid branch point has the route itself as its holder, so it refers to the node directly.
  // The other kinds reach the node through an import.
  if (riding.kind == RidingPoint::kRigidBranch) return reference;
  const auto* import = As<Import>(reference);
  return import ? import->Source() : nullptr;
}

// Goes from the holder's part to absolute coordinates and from there into the route's. With the
// holder shifted by 500 along x and the route by 200, x = 10 becomes x = 310.
std::optional<QOTMathPoint> PositionInRoute(Occurrence& route, const RidingPoint& riding, Feature* feature) {
  const std::optional<QOTMathPoint> position = PositionOf(feature);
  if (!position) return std::nullopt;
  return InverseOfRigid(route.Absolute()) * (riding.holder->Absolute() * *position);
}

/// Gives the point the length that leads from `node` to `along` on the curve. Without a node it counts from an end.
HRESULT SetLength(PointOnCurve& point, const Curve& curve, const std::optional<QOTMathPoint>& node, double along) {
  // The sign follows the orientation. On a curve of 1000 mm with the node at 200 and `along` at
  // 300, the length is 0.1 m forward and -0.1 m reversed; without a node it is 0.3 m and 0.7 m.
  const bool forward = point.Orientation() == kSameOrientation;
  const double from = node ? curve.Locate(*node) : (forward ? 0.0 : curve.Length());
  return point.LengthInput()->Assign(Value::Length((forward ? along - from : from - along) / kMillimetresPerMetre));
}

// Walks the route points in the direction in which the point counts and stops at the first that
// lies ahead by more than the resolution. With points at 0, 400 and 900 and `along` at 500, the
// result is 2 forward and 3 reversed. Points without a position are stepped over. An empty curve
// yields an index that does not exist, which PutAt refuses.
int LastPassedIndex(const CentreCurve& centre, const Curve& curve, double along, QOTPVQOrientation orientation) {
  const bool forward = orientation == kSameOrientation;
  int passed = forward ? 1 : centre.Count();
  for (int index = passed; centre.HasIndex(index); index += orientation) {
    const std::optional<QOTMathPoint> position = PositionOf(centre.PointAt(index));
    if (!position) continue;
    const double ahead = curve.Locate(*position) - along;
    if ((forward ? ahead : -ahead) > kResolution) break;
    passed = index;
  }
  return passed;
}

/// The position is in the coordinates of the route.
HRESULT PutAt(Occurrence& route, const RidingPoint& riding, const QOTMathPoint& position, std::optional<int> index) {
  CentreCurve& centre = GeomRouteOf(&route)->Centre();
  // Positions are located on the computed curve, so it has to be up to date before it is read.
  if (FAILED(centre.Update())) return E_FAIL;

  const Curve& curve = *ResultOf<Curve>(&centre);
  const double along = curve.Locate(position);
  if (!index) index = LastPassedIndex(centre, curve, along, riding.point->Orientation());
  if (!centre.HasIndex(*index)) return E_INVALIDARG;
  Feature& node = *centre.PointAt(*index);
  // The length is set before the reference is touched, so a failure here leaves the point counting
  // from its former node.
  if (FAILED(SetLength(*riding.point, curve, PositionOf(&node), along))) return E_FAIL;

  // Holds the old reference past the change below. An import can go once nothing uses it, but a
  // rigid branch refers to the route point itself, which has to stay.
  const Ref<Feature> former = riding.point->ReferenceInput();
  const bool own = riding.kind == RidingPoint::kRigidBranch;
  riding.point->CountFrom(own ? &node : Import::Make(node, route, *riding.holder));
  if (!own) DeleteIfUnused(former);
  return S_OK;
}

// Re-anchors the riding points whose node is gone or has left the centre curve. A failure does not
// stop the loop: the remaining points are still corrected, and the result is E_FAIL.
HRESULT CorrectReferences(const QOTBaseUnknown* product, bool ofInsulations) {
  Occurrence* route = RouteOccurrence(product);
  if (!route) return E_INVALIDARG;
  if (!route->MayEdit()) return E_FAIL;
  HRESULT result = S_OK;
  for (const RidingPoint& riding : PointsRidingOn(*route)) {
    if ((riding.kind == RidingPoint::kInsulationEnd) != ofInsulations) continue;
    const Feature* node = NodeOf(riding);
    if (node && !GeomRouteOf(route)->Centre().IndicesOf(*node).IsEmpty()) continue;
    if (FAILED(CountFrom(*route, riding))) result = E_FAIL;
  }
  return result;
}

// Appends to both lists in step, so an entry of `routes` is the holder of the branch point at the
// same position. The lists are not cleared, but `referred` is reset even when the arguments are
// refused.
HRESULT ListCountingFrom(const QOTBaseUnknown* product, const QOTBaseUnknown* point, RidingPoint::Kind kind,
                         bool& referred, QOTListValQOTBaseUnknown_var& branchPoints,
                         QOTListValQOTBaseUnknown_var& routes) {
  referred = false;
  Occurrence* route = RouteOccurrence(product);
  if (!route || !point) return E_INVALIDARG;
  for (const RidingPoint& riding : PointsRidingOn(*route)) {
    if (riding.kind != kind || !point->IsEqual(NodeOf(riding))) continue;
    referred = true;
    branchPoints.Append(riding.point);
    routes.Append(riding.holder);
  }
  return S_OK;
}

class DomainRoute final : public View<Product, QOTIOrzRoute> {
 public:
  static bool AppliesTo(Product& product) { return IsProductOfType(&product, kRouteType); }

  HRESULT ListBranchRoutes(QOTListPtrQOTBaseUnknown& routes) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    Occurrence* route = RouteOccurrence(this);
    if (!route) return E_FAIL;
    for (const RidingPoint& riding : PointsRidingOn(*route)) {
      // Locate gives 0 for an absent entry, so a branch that rides on the route with two points is
      // listed once.
      const bool isNew = riding.kind == RidingPoint::kBranch && routes.Locate(riding.holder) == 0;
      if (isNew) QOTAppendCounted(routes, riding.holder);
    }
    return S_OK;
  }

  HRESULT ListConnectedBranchRoutes(QOTListPtrQOTBaseUnknown& routes, const QOTListPtrQOTBaseUnknown& branchPorts,
                                    bool skipFreePorts) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    for (const QOTBaseUnknown* entry : branchPorts) {
      const auto* port = As<Port>(entry);
      if (!port || !port->Geometry()) return E_INVALIDARG;
      Occurrence* route = RouteOn(*port->Geometry());
      // With free ports kept, null stands in for them and the result matches the ports by
      // position: a free port followed by a connected one gives null and a route, or just the
      // route when free ports are skipped.
      if (route || !skipFreePorts) QOTAppendCounted(routes, route);
    }
    return S_OK;
  }

  HRESULT ListEndObjects(QOTListPtrQOTBaseUnknown& ends) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return ListEndPorts(this, ends);
  }
  HRESULT GetEndStyles(QOTUnicodeString& first, QOTUnicodeString& second) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return ReadEndStyles(this, first, second);
  }

 private:
  // An import of the port's geometry is not enough: it must come from this occurrence and be used
  // by a port point that is a route point. The first such import decides.
  Occurrence* RouteOn(const Feature& port) const {
    const auto sitsOnIt = [](const Feature* user) { return As<PortPoint>(user) && IsRoutePoint(*user); };
    for (const Import* import : ImportsOf(port)) {
      if (import->From() == OccurrenceOf(this) && std::ranges::any_of(import->Users(), sitsOnIt)) return import->To();
    }
    return nullptr;
  }
};

const Offer<DomainRoute> kDomainRoute;

}  // namespace

std::vector<RidingPoint> PointsRidingOn(Occurrence& route) {
  std::vector<RidingPoint> points;
  const GeomRoute* geometry = GeomRouteOf(&route);
  if (!geometry) return points;

  for (const Import* curve : ImportsOf(geometry->Centre())) {
    // Occurrences of one part can share this curve, so the imports are told apart by the
    // occurrence they come from.
    if (curve->From() != &route || !curve->To()) continue;
    const bool insulation = IsProductOfType(curve->To(), kInsulationType);
    for (const Feature* user : curve->Users()) {
      auto* point = As<PointOnCurve>(user);
      // In an insulation a point on the curve is enough; elsewhere it must also be a route point.
      if (!point || !(insulation || IsRoutePoint(*point))) continue;
      points.push_back({point, curve->To(), insulation ? RidingPoint::kInsulationEnd : RidingPoint::kBranch});
    }
  }
  // Rigid branches are found through the route's own ports instead of an import of the curve, and
  // the route is their holder.
  for (const Ref<Port>& port : route.Definition().Ports()) {
    const BranchPortSet* set = BranchPortSet::Holding(port->Geometry());
    if (set && set->BranchPoint()) points.push_back({set->BranchPoint(), &route, RidingPoint::kRigidBranch});
  }
  return points;
}

HRESULT CountFrom(Occurrence& route, const RidingPoint& riding, std::optional<int> index) {
  const std::optional<QOTMathPoint> position = PositionInRoute(route, riding, riding.point);
  return position ? PutAt(route, riding, *position, index) : E_FAIL;
}

}  // namespace host

using host::RidingPoint;

HRESULT QOTRvxUpdateManager::CheckIfPtIsReferredByBranch(QOTBaseUnknown* route, QOTBaseUnknown* point, bool& referred,
                                                         QOTListValQOTBaseUnknown_var& branchPoints,
                                                         QOTListValQOTBaseUnknown_var& routes) const {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  return host::ListCountingFrom(route, point, RidingPoint::kBranch, referred, branchPoints, routes);
}

// Since the holder of a rigid branch point is the main route, `routes` receives that route here
// and not a branch.
HRESULT QOTRvxUpdateManager::CheckIfPtIsReferredByRigidBranch(QOTBaseUnknown* route, QOTBaseUnknown* point,
                                                              bool& referred,
                                                              QOTListValQOTBaseUnknown_var& branchPoints,
                                                              QOTListValQOTBaseUnknown_var& routes) const {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  return host::ListCountingFrom(route, point, RidingPoint::kRigidBranch, referred, branchPoints, routes);
}

HRESULT QOTRvxUpdatePartServices::CorrectBranchReferencePoints(const QOTIRvxRoute_var& route) {
  return host::CorrectReferences(route, /*ofInsulations=*/false);
}

HRESULT QOTRvxUpdatePartServices::CorrectInsulationReferencePoints(const QOTIRvxRoute_var& route) {
  return host::CorrectReferences(route, /*ofInsulations=*/true);
}

HRESULT QOTRvxUpdatePartServices::ChangeExtRefOfBranch(const QOTIRvxRoute_var& branch, const QOTIRvxRoute_var& route,
                                                       int index, const QOTListValQOTISpecObject_var& branchPoints,
                                                       bool /*rigid*/, bool /*onPort*/) {
  host::Occurrence* main = host::RouteOccurrence(route);
  const host::Occurrence* holder = host::RouteOccurrence(branch);
  if (!main || !holder) return E_INVALIDARG;
  if (!holder->MayEdit()) return E_FAIL;

  const std::vector<RidingPoint> riding = PointsRidingOn(*main);
  for (const QOTISpecObject_var& point : branchPoints) {
    const auto found = std::ranges::find(riding, host::As<host::PointOnCurve>(point), &RidingPoint::point);
    // A rigid branch point has the main route as its holder, so it is refused when `branch` is
    // another product. Points changed before a refusal stay changed.
    if (found == riding.end() || found->holder != holder) return E_INVALIDARG;
    if (const HRESULT result = CountFrom(*main, *found, index); FAILED(result)) return result;
  }
  return S_OK;
}

HRESULT QOTRvxRouteServices::ManageBranchInCaseOfRadiusChange(const QOTIRvxRoute_var& route, double newRadius,
                                                              double oldRadius) {
  host::Occurrence* main = host::RouteOccurrence(route);
  if (!main) return E_INVALIDARG;
  if (newRadius == oldRadius) return S_OK;
  const host::Ref<host::Curve> curve = GeomRouteOf(main)->Centre().CurveWith(newRadius);
  if (!curve || !main->MayEdit()) return E_FAIL;

  HRESULT result = S_OK;
  for (const RidingPoint& riding : PointsRidingOn(*main)) {
    // A port at a bend goes with the bend.
    const auto* set = host::BranchPortSet::Holding(riding.point);
    if (riding.kind == RidingPoint::kInsulationEnd || (set && set->Mode() == kBranchAtNode)) continue;
    const std::optional<QOTMathPoint> position = host::PositionInRoute(*main, riding, riding.point);
    const std::optional<QOTMathPoint> node = host::PositionInRoute(*main, riding, riding.point->ReferenceInput());
    // Both places are located on the curve of the new radius, and the length is rewritten to fit
    // it. If a right-angled bend between them goes from radius 100 to 200, the path shortens by
    // about 43 mm, so a point 500 mm from its node must count about 457 mm to stay where it is.
    if (!position || FAILED(host::SetLength(*riding.point, *curve, node, curve->Locate(*position)))) result = E_FAIL;
  }
  return result;
}

HRESULT QOTFluBranchServices::RepairBranchAfterRefPtMoved(QOTBaseUnknown* route,
                                                          const QOTListValQOTBaseUnknown_var& branches,
                                                          const QOTRawCollint& indices,
                                                          const QOTListValQOTMathPoint& positions) {
  host::Occurrence* main = host::RouteOccurrence(route);
  // The three lists belong together by position, so they must have the same size.
  if (!main || indices.Size() != branches.Size() || positions.Size() != branches.Size()) return E_INVALIDARG;
  if (!main->MayEdit()) return E_FAIL;

  const std::vector<RidingPoint> riding = PointsRidingOn(*main);
  for (int i = 1; i <= branches.Size(); ++i) {
    const host::GeomRoute* branch = host::GeomRouteOf(branches[i]);
    if (!branch || !branch->Centre().HasIndex(indices[i])) return E_INVALIDARG;
    const auto* point = host::As<host::PointOnCurve>(branch->Centre().PointAt(indices[i]));
    const auto found = std::ranges::find(riding, point, &RidingPoint::point);
    if (found == riding.end()) return E_INVALIDARG;
    // The given positions are absolute, while PutAt works in the route's coordinates. No index is
    // passed, so the point then counts from the route point it has passed last there.
    const QOTMathPoint position = host::InverseOfRigid(main->Absolute()) * positions[i];
    if (const HRESULT result = host::PutAt(*main, *found, position, std::nullopt); FAILED(result)) return result;
  }
  return S_OK;
}
