// What the platform does for a merge: it compares the two routes, and hands the links of one over to the other.
#include <algorithm>

#include <routing/QOTARvxRoute.h>
#include <routing/QOTIOrzInsulation.h>
#include <routing/QOTIRvxMerge.h>
#include <routing/QOTRvxContext.h>
#include <routing/QOTRvxPortData.h>
#include <routing/QOTRvxUpdateServices.h>

#include "host/features/Points.h"
#include "host/math/Math.h"
#include "host/product/Import.h"
#include "host/routing/Connections.h"
#include "host/routing/DisciplineRoute.h"
#include "host/routing/Disciplines.h"
#include "host/routing/GeomRoute.h"
#include "host/routing/RoutePoints.h"
#include "host/runtime/Dictionary.h"
#include "host/runtime/FaultPoint.h"

namespace host {
namespace {

const Decline kOnlyRoutes(IsNoRoute, {IID_QOTIRvxMerge});

// Compares the attribute as text. A missing reference or attribute reads the same on both sides,
// so two products that both lack it agree.
bool AgreeIn(const char* attribute, const QOTBaseUnknown* a, const QOTBaseUnknown* b) {
  const auto textOf = [&](const QOTBaseUnknown* product) {
    Reference* reference = ReferenceOf(product);
    Parameter* value = reference ? reference->Attributes().Find(attribute) : nullptr;
    return value ? value->GetValueAsString() : "";
  };
  return textOf(a) == textOf(b);
}

// The type must match exactly, while each dimension may differ by up to the contact tolerance.
bool AreSame(const QOTWqmProfile& a, const QOTWqmProfile& b) {
  return a.type == b.type && std::abs(a.firstDim - b.firstDim) <= kContactTolerance &&
         std::abs(a.secondDim - b.secondDim) <= kContactTolerance &&
         std::abs(a.cornerRadius - b.cornerRadius) <= kContactTolerance;
}

QOTListValQOTUnicodeString DifferencesBetween(Reference& a, Reference& b) {
  // Returns at once, because the size attribute below is looked up through the discipline of `a`
  // and would mean nothing for a route of another one.
  if (a.Discipline() != b.Discipline()) return {"The routes belong to different disciplines."};
  QOTListValQOTUnicodeString differences;
  if (!AgreeIn(FindDiscipline(a.Discipline())->sizeAttribute, &a, &b)) differences.Append("The sizes differ.");
  // The outsides of the profiles are compared, not the profiles as they are stored.
  if (!AreSame(OutsideOf(GeomRouteOf(&a)->GetSweep().Profile()), OutsideOf(GeomRouteOf(&b)->GetSweep().Profile()))) {
    differences.Append("The sections differ.");
  }
  return differences;
}

/// From the inside: a layer can be joined only if those beneath it are.
int CountMatchingLayers(const QOTListPtrQOTBaseUnknown& own, const QOTListPtrQOTBaseUnknown& other) {
  const auto match = [](const QOTBaseUnknown* a, const QOTBaseUnknown* b) {
    return AgreeIn(kInsulationTypeAttribute, a, b) && AgreeIn(kInsulationThicknessAttribute, a, b);
  };
  // Stops at the first pair that differs or at the end of the shorter list. Layers A, B, C against
  // A, X, C give 1: the matching C no longer counts.
  return static_cast<int>(std::ranges::mismatch(own, other, match).in1 - own.begin());
}

void RefuseBeyond(int accepted, const QOTListPtrQOTBaseUnknown& layers, QOTRawCollint* refused) {
  // Layer numbers start at 1, so with 1 accepted out of 3 the list receives 2 and 3. A caller that
  // passes no list gets none.
  for (int layer = accepted + 1; refused && layer <= layers.Size(); ++layer) refused->Append(layer);
}

/// Puts a point on the port in the place of a plain one, for everything that is built on that or follows it.
void PutOnPort(Occurrence& route, Feature& plain, const Import& port) {
  // The new import leads to the same source in the same occurrence as `port`, but ends in this
  // route. If it cannot be made, the plain point stays untouched.
  Import* seat = Import::Make(*port.Source(), *port.From(), route);
  if (!seat) return;
  auto& point = plain.GetContainer()->CreateUnder<PortPoint>(*GeomRouteOf(&route), seat);
  // Everything that refers to the plain point is moved to the new one before the deletion, so the
  // curve keeps its point at the same index.
  for (Link* link : plain.IncomingLinks()) link->Set(&point);
  plain.Delete();
}

/// What sits on `old`, a point or a port of another route, as a route's point, now sits on `successor` of `route`.
void HandOver(const Feature* old, Feature* successor, Occurrence& route) {
  if (!old || !successor) return;
  for (Import* import : ImportsOf(*old)) {
    // An import counts if it is itself a route point or if a port point is built on it; imports
    // with other uses keep following `old`.
    const bool seat = IsRoutePoint(*import) || std::ranges::any_of(import->Users(), As<PortPoint>);
    // Imports into `route` itself are left out, since the route would otherwise come to follow its
    // own point.
    if (seat && import->To() != &route) import->Follow(*successor, route);
  }
}

// Moves both what sits on the end port's geometry and the assembly connection. Nothing moves
// unless both routes have a port at the ends in question.
void HandOverEnd(Occurrence& source, RouteEnd oldEnd, Occurrence& route, RouteEnd newEnd) {
  const Port* old = EndPortOf(source.Definition(), oldEnd);
  Port* successor = EndPortOf(route.Definition(), newEnd);
  if (!old || !successor) return;
  HandOver(old->Geometry(), successor->Geometry(), route);
  MoveAssemblyConnection(source, *old, route, *successor);
}

// Indices start at 1. On a curve of five points, 1 is the first end, 5 the last, and 3 is no end.
std::optional<RouteEnd> EndAt(const CentreCurve& centre, int index) {
  if (index == 1) return RouteEnd::kFirst;
  return index == centre.Count() ? std::optional(RouteEnd::kLast) : std::nullopt;
}

}  // namespace
}  // namespace host

using namespace host;

QOTRvxContext::QOTRvxContext(QOTIPLMNavOccurrence* occurrence) {
  if (Occurrence* placed = OccurrenceOf(occurrence)) matrix_ = placed->Absolute();
  // Must come after the placement is read, because the inverse is computed from it. Without an
  // occurrence, the matrix keeps its initial value.
  inverse_ = InverseOfRigid(matrix_);
}

HRESULT QOTARvxRoute::IsCompatible(QOTBaseUnknown* other, QOTBoolean& compatible, QOTListValQOTUnicodeString* reasons,
                                   QOTListPtrQOTBaseUnknown* ownInsulations, QOTListPtrQOTBaseUnknown* otherInsulations,
                                   QOTRawCollint* refusedOwn, QOTRawCollint* refusedOther) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  compatible = 0;
  // DifferencesBetween dereferences the route geometry of both products, so both are tested before
  // it is called.
  if (!GeomRouteOf(other)) return E_INVALIDARG;
  if (!GeomRouteOf(this)) return E_FAIL;

  QOTListValQOTUnicodeString differences =
      DifferencesBetween(*ReferenceOf(ProductBehind(this)), *ReferenceOf(ProductBehind(other)));
  // Settled before the insulations are looked at: differing layers add a reason and refused
  // numbers, but do not make the routes incompatible.
  compatible = differences.IsEmpty();

  if (ownInsulations && otherInsulations && !ownInsulations->IsEmpty() && !otherInsulations->IsEmpty()) {
    const int matching = CountMatchingLayers(*ownInsulations, *otherInsulations);
    RefuseBeyond(matching, *ownInsulations, refusedOwn);
    RefuseBeyond(matching, *otherInsulations, refusedOther);
    // The longer list decides: two matching layers against a list of three still count as a
    // difference.
    if (matching < std::max(ownInsulations->Size(), otherInsulations->Size())) {
      differences.Append("The insulations differ.");
    }
  }
  if (reasons) reasons->AppendList(differences);
  return S_OK;
}

HRESULT QOTARvxRoute::ManageMergePortLinks(const QOTIPLMNavOccurrence_var& absorbed, const QOTRawCollint& oldIndices,
                                           const QOTRawCollint& newIndices, QOTBaseUnknown* /*caller*/,
                                           QOTBoolean /*sameDirection*/) {
  if (!GeomRouteOf(absorbed) || oldIndices.Size() != newIndices.Size()) return E_INVALIDARG;
  Occurrence* route = OccurrenceOf(ProductBehind(this));
  if (!GeomRouteOf(route)) return E_FAIL;
  const CentreCurve& from = GeomRouteOf(absorbed)->Centre();
  const CentreCurve& to = GeomRouteOf(route)->Centre();
  // Every index is checked before the first link is moved, so a bad one cannot leave the merge
  // half done.
  if (!std::ranges::all_of(oldIndices, [&](int index) { return from.HasIndex(index); }) ||
      !std::ranges::all_of(newIndices, [&](int index) { return to.HasIndex(index); })) {
    return E_INVALIDARG;
  }
  if (!route->MayEdit()) return E_FAIL;

  Occurrence& source = *OccurrenceOf(absorbed);
  // The two lists are read in pairs, which also covers routes that run in opposite directions:
  // with five points each, the pair 1 and 5 joins the old first end to the new last one.
  for (int i = 1; i <= oldIndices.Size(); ++i) {
    Feature* old = from.PointAt(oldIndices[i]);
    const Import* port = As<PortPoint>(old) ? ImportFollowedBy(old) : nullptr;
    auto* plain = As<CoordinatePoint>(to.PointAt(newIndices[i]));
    // Only a plain coordinate point gives way to the port of the absorbed route. A port that
    // belongs to `route` itself is passed over, as the route would then import from itself.
    if (port && plain && port->From() != route) PutOnPort(*route, *plain, *port);

    // The point is fetched again by its index, because PutOnPort may just have deleted the plain
    // one and put a port point there.
    HandOver(old, to.PointAt(newIndices[i]), *route);
    const std::optional<RouteEnd> oldEnd = EndAt(from, oldIndices[i]);
    const std::optional<RouteEnd> newEnd = EndAt(to, newIndices[i]);
    if (oldEnd && newEnd) HandOverEnd(source, *oldEnd, *route, *newEnd);
  }
  return S_OK;
}

HRESULT QOTRvxUpdateManager::UpdateForDelete(const QOTRvxPortDataPart& product) const {
  const Occurrence* occurrence = OccurrenceOf(product.Occurrence());
  if (!occurrence) return E_INVALIDARG;
  if (!occurrence->MayEdit()) return E_FAIL;
  // Breaks the imports that lead out of the occurrence, so that what was built on it elsewhere is
  // detached before the deletion.
  for (Import* import : ImportsFrom(*occurrence)) import->BreakLink();
  return S_OK;
}
