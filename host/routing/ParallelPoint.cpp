/*
 * Keeps a point of one route at an offset from a corner of a master route. A point at the head of
 * a chain holds a pinned offset, which turns with the master; one with a previous point takes over
 * that point's offset and carries it round the corner along the mitre. Build reads the links and
 * the pinned values, so an edit that cuts a link has to pin the present position first.
 * ParallelPointMaker creates the points and lets them share their imports of the master's points.
 */
#include "host/routing/ParallelPoint.h"

#include <algorithm>

#include "host/features/Copier.h"
#include "host/math/Math.h"
#include "host/runtime/FaultPoint.h"

namespace host {
namespace {

std::optional<QOTMathVector> DirectionBetween(const QOTMathPoint& from, const QOTMathPoint& to) {
  // Points closer than the resolution give no direction, which spares callers a unit vector made
  // of rounding noise.
  return from.DistanceTo(to) > kResolution ? UnitOf(to - from) : std::nullopt;
}

/// The offset from a corner of the master at which a parallel to the leg `in` meets the corner's mitre plane. Where
/// the master ends or doubles back, that is the plane across `in`.
QOTMathVector MitreOffset(const QOTMathVector& offset, const QOTMathVector& in,
                          const std::optional<QOTMathVector>& out) {
  constexpr double kLeastOpening = 1e-6;
  // The sum of two unit vectors is normal to the mitre plane. Its product with `in` nears zero
  // where the master doubles back, and the division below would then run away.
  const QOTMathVector normal = out && Dot(in, in + *out) > kLeastOpening ? in + *out : in;
  // Slides the offset along `in` until it lies in the plane. With `in` along x, `out` along y and
  // an offset of (0, 10, 0), the result is (-10, 10, 0), on the inside of the bend.
  return offset - (Dot(offset, normal) / Dot(in, normal)) * in;
}

}  // namespace

ParallelPoint::ParallelPoint(const Inputs& inputs, const QOTMathPoint& position, const QOTWqmParallelPointData& data)
    : previous_(*this, inputs.previous), first_(*this, inputs.first), second_(*this, inputs.second), data_(data) {
  // Reads the links, so they have to be initialised before it.
  Pin(position);
}

Ref<Feature> ParallelPoint::Duplicate(Copier& copy) {
  return copy.Create<ParallelPoint>(Inputs{}, PositionOf(this).value_or(pinned_), data_);
}

void ParallelPoint::Succeed(const ParallelPoint& old) {
  if (old.GetContainer() != GetContainer()) return;
  const std::optional<QOTMathVector> direction = old.MasterDirection();
  // A missing direction counts as the zero vector, so having one and having none differ by a
  // length of 1 and are told apart.
  keepsDirection_ =
      (direction.value_or(QOTMathVector{}) - pinnedDirection_.value_or(QOTMathVector{})).Norm() > kResolution;
  // May store no direction at all; MasterDirection then returns none, and the mitre falls back to
  // the plane across the incoming leg.
  if (keepsDirection_) pinnedDirection_ = direction;
}

HRESULT ParallelPoint::GetNextPoint(QOTISpecObject_var& point) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  // While a chain is closed over a point that is on its way out, the latest link is the one that stays.
  Feature* next = nullptr;
  for (Feature* user : Users()) {
    const auto* chained = As<ParallelPoint>(user);
    // A user may refer to this point by another link, so the previous link itself is checked.
    if (chained && chained->previous_.Get() == this && IsRoutePoint(*user)) next = user;
  }
  return Read(next, point);
}

HRESULT ParallelPoint::SetPreviousPoint(const QOTISpecObject_var& point) {
  return As<ParallelPoint>(point) && !IsEqual(point) ? SetInput(previous_, point) : E_INVALIDARG;
}

HRESULT ParallelPoint::ResetPreviousPoint() {
  if (!MayEdit()) return E_FAIL;
  // Has to precede the cut: from then on Build works from the pinned offset, and the point stays
  // where the chain had put it.
  PinWhereItIs();
  previous_.Set(nullptr);
  return S_OK;
}

HRESULT ParallelPoint::GetCoordinates(double& x, double& y, double& z) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  const std::optional<QOTMathPoint> position = PositionOf(this);
  if (!position) return E_FAIL;
  x = position->x;
  y = position->y;
  z = position->z;
  return S_OK;
}

HRESULT ParallelPoint::SetCoordinates(double x, double y, double z) {
  if (!IsFinite({x, y, z})) return E_INVALIDARG;
  // With a previous point, Build ignores the pinned position, so coordinates are refused rather
  // than lost.
  if (previous_ || !MayEdit()) return E_FAIL;
  Pin({x, y, z});
  MarkDirty();
  return S_OK;
}

HRESULT ParallelPoint::ReleaseDefinition() {
  if (!MayEdit()) return E_FAIL;
  PinWhereItIs();
  previous_.Set(nullptr);
  for (LinkTo<Feature>* link : {&first_, &second_}) {
    // Holds the import across the cut, since it can only be found unused once this link has let go
    // of it.
    const Ref<Feature> reference = link->Get();
    link->Set(nullptr);
    DeleteIfUnused(As<Import>(reference));
  }
  return S_OK;
}

void ParallelPoint::Pin(const QOTMathPoint& position) {
  pinned_ = position;
  pinnedMaster_ = PositionOf(first_.Get());
  pinnedDirection_ = MasterDirection();
}

std::optional<QOTMathVector> ParallelPoint::MasterDirection() const {
  if (keepsDirection_) return pinnedDirection_;
  const std::optional<QOTMathPoint> master = PositionOf(first_.Get());
  const std::optional<QOTMathPoint> next = PositionOf(second_.Get());
  return master && next ? DirectionBetween(*master, *next) : std::nullopt;
}

Ref<Body> ParallelPoint::Build() {
  const std::optional<QOTMathPoint> master = PositionOf(first_.Get());
  // Without a master, as after ReleaseDefinition or in a copy, the point stands at its pinned
  // position.
  if (!master) return BodyOf(pinned_);
  const std::optional<QOTMathVector> out = MasterDirection();

  auto* previous = As<ParallelPoint>(previous_.Get());
  if (const std::optional<QOTMathPoint> before = previous ? PositionOf(previous->first_.Get()) : std::nullopt) {
    // If the previous point has no position, the offset becomes zero and this point falls on its
    // master.
    const QOTMathVector offset = PositionOf(previous).value_or(*before) - *before;
    const std::optional<QOTMathVector> in = DirectionBetween(*before, *master);
    return BodyOf(*master + (in ? MitreOffset(offset, *in, out) : offset));
  }

  const QOTMathVector offset = pinned_ - pinnedMaster_.value_or(*master);
  // Pinned at (0, 10, 0) with the master at the origin, the point moves to (5, 10, 0) when the
  // master goes to (5, 0, 0) and keeps its direction.
  return BodyOf(*master + (out && pinnedDirection_ ? TurnWith(offset, *pinnedDirection_, *out) : offset));
}

// Has to be called before Make, which consults the list each time it looks for an import to share.
void ParallelPointMaker::Avoid(const Feature& oldPoint) {
  for (const Link* link : oldPoint.OutgoingLinks()) avoided_.push_back(link->Target());
}

ParallelPoint* ParallelPointMaker::Make(Feature& masterPoint, Feature* nextMasterPoint, ParallelPoint* previous,
                                        const QOTMathPoint& position, const QOTWqmParallelPointData& data) {
  // Tested before ReferenceTo is called, so that a refusal leaves no new import behind.
  if (!PositionOf(&masterPoint) || (nextMasterPoint && !PositionOf(nextMasterPoint))) return nullptr;
  const ParallelPoint::Inputs inputs{previous, ReferenceTo(masterPoint),
                                     nextMasterPoint ? ReferenceTo(*nextMasterPoint) : nullptr};
  return &route_.Definition().GetContainer().Create<ParallelPoint>(inputs, position, data);
}

Feature* ParallelPointMaker::ReferenceTo(Feature& masterPoint) {
  for (Import* import : ImportsOf(masterPoint)) {
    const bool avoided = std::ranges::find(avoided_, import) != avoided_.end();
    // An import is shared only if it joins the same two occurrences and already serves a parallel
    // point; one made for another purpose is left alone.
    if (!avoided && import->From() == &master_ && import->To() == &route_ && IsParallelReference(*import)) {
      return import;
    }
  }
  return Import::Make(masterPoint, master_, route_);
}

bool IsParallelReference(const Feature& feature) {
  return std::ranges::any_of(feature.Users(), [](const Feature* user) { return As<ParallelPoint>(user) != nullptr; });
}

}  // namespace host
