/*
 * Carries data of a route over to the part that is split off it, and reads or sets the up
 * direction of a route's section. OnSplit copies the attributes of the last port and then enters
 * the new route in the groups of the old one. The two orientation services work on the sweep of
 * the route's geometry and convert between its own frame and the absolute one.
 */
#include <routing/QOTIOrzGroup.h>
#include <routing/QOTIRvxSplit.h>
#include <routing/QOTRvxUpdateServices.h>

#include "host/geometry/Solid.h"
#include "host/math/Math.h"
#include "host/routing/DisciplineRoute.h"
#include "host/routing/Disciplines.h"
#include "host/routing/GeomRoute.h"
#include "host/routing/Ports.h"
#include "host/runtime/Dictionary.h"
#include "host/runtime/FaultPoint.h"

namespace host {
namespace {

HRESULT JoinGroupsOf(const QOTIOrzGroupable_var& member, QOTBaseUnknown* newcomer) {
  QOTCountedList groups;
  if (!member || FAILED(member->ListGroups(groups))) return E_FAIL;
  for (QOTBaseUnknown* group : groups) {
    const QOTIOrzGroup_var owner(group);
    // What is not a QOTIOrzGroup is taken for a logical line. The first failure ends the loop, and
    // the groups already joined keep the newcomer.
    if (FAILED(owner ? owner->AddMember(newcomer) : QOTIOrzLogicalLine_var(group)->AddMember(newcomer))) return E_FAIL;
  }
  return S_OK;
}

class ApplicationRoute final : public View<Occurrence, QOTIOrzAppRoute> {
 public:
  static bool AppliesTo(Occurrence& occurrence) { return IsProductOfType(&occurrence, kRouteType); }

  HRESULT OnSplit(QOTBaseUnknown* source, QOTBaseUnknown* copy) override {
    Port* oldEnd = ReferenceOf(source) ? EndPortOf(*ReferenceOf(source), RouteEnd::kLast) : nullptr;
    Port* newEnd = ReferenceOf(copy) ? EndPortOf(*ReferenceOf(copy), RouteEnd::kLast) : nullptr;
    if (!oldEnd || !newEnd || oldEnd == newEnd) return E_INVALIDARG;
    if (!newEnd->MayEdit()) return E_FAIL;
    for (const Ref<Parameter>& attribute : oldEnd->Attributes().All()) {
      newEnd->Attributes().Define(attribute->Name(), attribute->Content());
    }
    return JoinGroupsOf(source, copy);
  }
};

const Offer<ApplicationRoute> kApplicationRoute;
// A decline is tested before the entries of an interface, so it withholds the split interface
// whichever extension offers it.
const Decline kOnlyRoutes(IsNoRoute, {IID_QOTIRvxSplit});

/// Nothing when the route goes nowhere from the point.
std::optional<QOTMathVector> LegLeaving(const CentreCurve& centre, int index, const QOTMathPoint& position) {
  // The increment comes first, so the search starts after the point itself: from index 2 it tries
  // 3, then 4. Points within kResolution are passed over, as they are too close to give a
  // direction.
  while (centre.HasIndex(++index)) {
    const std::optional<QOTMathPoint> next = PositionOf(centre.PointAt(index));
    if (next && next->DistanceTo(position) > kResolution) return UnitOf(*next - position);
  }
  return std::nullopt;
}

}  // namespace
}  // namespace host

HRESULT QOTRvxRouteServices::GetOrientationAtPointUsingMFA(const QOTIRvxRoute_var& route, int index,
                                                           QOTMathVector& up) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  using namespace host;
  const GeomRoute* geometry = GeomRouteOf(route);
  if (!geometry || !geometry->Centre().HasIndex(index)) return E_INVALIDARG;
  const auto* solid = ResultOf<SweptSolid>(&geometry->GetSweep());
  const std::optional<QOTMathPoint> position = PositionOf(geometry->Centre().PointAt(index));
  if (!solid || !position) return E_FAIL;

  const double along = solid->Path().Locate(*position);
  const QOTMathVector tangent = solid->Path().TangentAt(along);
  // No leg leaves the last point, so the tangent of the path serves as the leg there.
  const QOTMathVector leg = LegLeaving(geometry->Centre(), index, *position).value_or(tangent);
  up = ProductBehind(route)->Absolute() * TurnWith(solid->UpAt(along), tangent, leg);
  return S_OK;
}

HRESULT QOTRvxRouteServices::SetOrientationDetailsForRaceway(const QOTIRvxRoute_var& route, const QOTMathVector& up) {
  using namespace host;
  const GeomRoute* geometry = GeomRouteOf(route);
  if (!geometry || !UnitOf(up)) return E_INVALIDARG;
  // Undoes the placement that the getter above applies, so the sweep keeps the vector in the
  // route's own frame.
  return geometry->GetSweep().SetUp(InverseOfRigid(ProductBehind(route)->Absolute()) * up);
}
