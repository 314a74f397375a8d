#include "host/routing/RoutePoints.h"

#include <algorithm>

#include <routing/QOTIOrzPorts.h>
#include <routing/QOTRvxGeometryServices.h>

#include "host/features/AxisSystem.h"
#include "host/features/Copier.h"
#include "host/runtime/FaultPoint.h"

namespace host {
namespace {

/// The vertex or the edge of a port can neither be copied nor imported again, so a frozen copy stands in for it.
Feature* StandInFor(Feature* element, Copier& copy) {
  if (!element || As<Import>(element) || !element->Result() || copy(element)) return nullptr;
  return copy.Create<Import>(*element->Result());
}

/// For an input that nothing can set again: one that cannot be copied is frozen.
Feature* CopiedOrFrozen(Feature* input, Copier& copy) {
  Feature* copied = copy(input);
  return copied || !ResultOf<Body>(input) ? copied : copy.Create<Import>(*input->Result()).Get();
}

}  // namespace

DirectionalPoint& DirectionalPoint::Make(Container& container, Feature* reference, Direction& direction,
                                         Parameter* length) {
  auto& point = container.Create<DirectionalPoint>(reference, direction, length);
  direction.FileUnder(point);
  return point;
}

void DirectionalPoint::LeaveFrom(Feature& port) {
  while (!Children().empty()) Children().back()->Delete();
  Feature& vertex = VertexOf(port);
  vertex.FileUnder(*this);
  reference_.Set(&vertex);
  direction_.Set(&GetContainer()->CreateUnder<Direction>(*this, &EdgeOf(port, QOTIMf3DAxisSystem::kFirstAxis)));
}

Feature* DirectionalPoint::Anchor() const {
  const QOTIMfFvertex_var vertex(reference_.Get());
  if (!vertex) return reference_.Get();
  const auto* port = As<Feature>(vertex->GetOwningFeature());
  if (!port) return nullptr;
  for (Feature* user : port->Users()) {
    if (As<PortPoint>(user) && IsRoutePoint(*user)) return user;
  }
  return nullptr;
}

Ref<Feature> DirectionalPoint::Duplicate(Copier& copy) {
  if (!direction_) return nullptr;
  QOTISpecObject_var element;
  direction_->GetElement(element);
  Feature* vertex = StandInFor(reference_.Get(), copy);
  Feature* edge = StandInFor(As<Feature>(element), copy);
  Direction& direction = edge ? *copy.Create<Direction>(edge) : *As<Direction>(copy(direction_));
  Feature* reference = vertex ? vertex : copy(reference_);
  DirectionalPoint& point = Make(*direction.GetContainer(), reference, direction, copy(length_));
  // The copy holds its stand-ins and what the point holds, so that they go with it.
  if (reference && (vertex || reference_->Father() == this)) reference->FileUnder(point);
  if (edge) edge->FileUnder(point);
  return &point;
}

HRESULT DirectionalPoint::GetReferencePoint(QOTISpecObject** point) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  if (!point) return E_INVALIDARG;
  QOTHandOut(reference_.Get(), point);
  return IsDeleted() ? E_FAIL : S_OK;
}

HRESULT DirectionalPoint::GetDirection(QOTISpecObject_var& direction, int which) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  return which == kMainDirection ? GetInput(direction_, direction) : E_INVALIDARG;
}

HRESULT DirectionalPoint::SetDirectionElement(const QOTISpecObject_var& element, int which) {
  if (which != kMainDirection) return E_INVALIDARG;
  return direction_ ? direction_->SetElement(element) : E_FAIL;
}

HRESULT DirectionalPoint::ListRelatedPoints(QOTListValQOTISpecObject_var& points) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  points.RemoveAll();
  if (reference_) points.Append(reference_.Get());
  for (Feature* user : Users()) {
    if (As<EngineeringPoint>(user)) points.Append(user);
  }
  return IsDeleted() ? E_FAIL : S_OK;
}

Ref<Body> DirectionalPoint::Build() {
  const std::optional<QOTMathPoint> from = PositionOf(reference_.Get());
  const std::optional<QOTMathVector> direction = DirectionOf(direction_.Get());
  return from && direction ? BodyOf(*from + length_->Millimetres() * *direction) : nullptr;
}

Ref<Feature> OffsetPoint::Duplicate(Copier& copy) {
  return copy.Create<OffsetPoint>(CopiedOrFrozen(anchor_.Get(), copy), offset_);
}

Ref<Body> OffsetPoint::Build() {
  const std::optional<QOTMathPoint> anchor = PositionOf(anchor_.Get());
  return anchor ? BodyOf(*anchor + offset_) : nullptr;
}

Ref<Feature> ComputedPoint::Duplicate(Copier& copy) {
  return copy.Create<ComputedPoint>(CopiedOrFrozen(from_.Get(), copy), direction_, CopiedOrFrozen(to_.Get(), copy),
                                    usage_);
}

HRESULT ComputedPoint::GetUsage(QOTUnicodeString& usage) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  usage = usage_;
  return IsDeleted() ? E_FAIL : S_OK;
}

Ref<Body> ComputedPoint::Build() {
  const std::optional<QOTMathPoint> from = PositionOf(from_.Get());
  const std::optional<QOTMathPoint> to = PositionOf(to_.Get());
  return from && to ? BodyOf(*from + Dot(*to - *from, direction_) * direction_) : nullptr;
}

bool IsRoutePoint(const Feature& feature) {
  return std::ranges::any_of(feature.Users(), [&](const Feature* user) {
    const auto* centre = As<CentreCurve>(user);
    return centre && centre->Guide() != &feature;
  });
}

Import* ImportFollowedBy(Feature* point) {
  const auto* onPort = As<PortPoint>(point);
  auto* import = As<Import>(onPort ? onPort->PortInput() : point);
  return import && import->Source() && import->From() ? import : nullptr;
}

void DeleteIfUnused(Feature* feature) {
  if (feature && feature->IncomingLinks().empty()) feature->Delete();
}

void DeleteVacatedImport(Import* import) {
  if (!import || !import->Users().empty()) return;
  for (const Link* link : import->IncomingLinks()) {
    const auto* element = As<Feature>(&link->Owner());
    if (!element || element->Father() != import || !element->IncomingLinks().empty()) return;
  }
  import->Delete();
}

}  // namespace host

using host::As;

HRESULT QOTRvxPortServices::IsPortPoint(QOTBaseUnknown* point, bool& isPortPoint) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  isPortPoint = As<host::PortPoint>(point) != nullptr;
  return As<host::Feature>(point) ? S_OK : E_INVALIDARG;
}

HRESULT QOTRvxPortServices::IsOffSetPoint(QOTBaseUnknown* point, bool& isOffsetPoint) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  isOffsetPoint = As<host::OffsetPoint>(point) != nullptr;
  return As<host::Feature>(point) ? S_OK : E_INVALIDARG;
}

HRESULT QOTRvxGeometryServices::CheckIfRefPtOfDirPtIsAggregatedInItself(QOTISpecObject* point, QOTBoolean& aggregated) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  const auto* directional = As<host::DirectionalPoint>(point);
  const host::Feature* reference = directional ? directional->ReferenceInput() : nullptr;
  aggregated = reference && reference->Father() == directional;
  return point ? S_OK : E_INVALIDARG;
}
