/*
 * Makes routes, copies them and connects them to ports. AddRoute and CopyRoute both fill a new
 * reference with geometry and end ports first and place it under the father last, so an error on
 * the way leaves the father without a half-made route. ConnectToPort exchanges one route point for
 * a point on the imported geometry of a port.
 */
#include "host/authoring/Routes.h"

#include <routing/QOTRvxGeometryServices.h>

#include "host/authoring/Products.h"
#include "host/authoring/Require.h"
#include "host/features/Copier.h"
#include "host/routing/DisciplineRoute.h"
#include "host/routing/Ports.h"

namespace host {

GeomRoute& RequireGeometry(const QOTBaseUnknown* route) { return Require(GeomRouteOf(route), "find the route"); }

OccurrenceHandle AddRoute(QOTBaseUnknown* father, const RouteSpec& spec) {
  const Discipline& discipline = RequireDiscipline(spec.discipline);
  const char* type = spec.flexible ? discipline.flexibleRouteType : discipline.routeType;
  const Ref<Reference> reference = MakeDomainReference(discipline, *KnowledgeType::Derive(type, kRouteType), spec.name);
  SetAttributes(reference, spec.attributes);

  Container& container = reference->GetContainer();
  // A given profile decides the section, and the diameter and wall thickness are then ignored. The
  // bend radius counts in both cases.
  GeomRoute& geometry = spec.profile
                            ? GeomRoute::MakeSketched(container, *spec.profile, spec.bendRadius)
                            : GeomRoute::MakeRound(container, spec.diameter, spec.wallThickness, spec.bendRadius);
  geometry.GetSweep().Orient(spec.up);
  PublishEndPorts(*reference, geometry);

  // The points go in through the discipline's route and not straight into the geometry; the same
  // object then lays the route out.
  QOTIRvxRoute& route = Require(DisciplineRouteOf(*reference), "edit the route");
  for (const QOTMathPoint& position : spec.points) {
    QOTISpecObject_var point;
    Require(QOTRvxGeometryServices::CreateCoordPoint(position, &geometry, point.Put(), 1), "make a route point");
    Require(route.InsertPoint(point, 0, nullptr, 0, nullptr, true), "add a route point");
  }
  // One point or none gives no line to lay out, so such a route is placed as it is, without an
  // error.
  if (spec.points.size() >= 2) Require(route.UpdateRoute(nullptr), ("lay out " + spec.name).c_str());
  return &Place(father, *reference, spec.placement);
}

OccurrenceHandle CopyRoute(QOTBaseUnknown* route) {
  Occurrence& original = Require(OccurrenceOf(route), "find the route");
  Reference& definition = original.Definition();
  const auto reference =
      QOTMake<Reference>(definition.GetAlias() + " copy", definition.Type(), definition.Discipline());
  // Attributes belong to the reference and not to the geometry, so the Copier below does not bring
  // them.
  for (const Ref<Parameter>& attribute : definition.Attributes().All()) {
    reference->Attributes().Define(attribute->Name(), attribute->Content());
  }

  Container& container = reference->GetContainer();
  GeomRoute& geometry = Require(As<GeomRoute>(Copier(container)(&RequireGeometry(route))), "copy the route");
  geometry.FileUnder(container.RootPart());
  // The copy gets end ports of its own, published for the copied geometry.
  PublishEndPorts(*reference, geometry);
  // The copy lies exactly on the original, under the same father. An occurrence without an
  // instance has no placement to take over and raises the error.
  return &Place(original.Father(), *reference, Require(original.GetInstance(), "find the instance").Placement());
}

QOTISpecObject_var GeomRouteFeatureOf(QOTBaseUnknown* route) { return &RequireGeometry(route); }

QOTISpecObject_var RoutePoint(QOTBaseUnknown* route, int index) {
  QOTBaseUnknown_var point;
  Require(RequireGeometry(route).GetPoint(index, point.Put()), "find the route point");
  return point;
}

void ConnectToPort(QOTBaseUnknown* route, int index, QOTBaseUnknown* other, int portNumber) {
  GeomRoute& geometry = RequireGeometry(route);
  // Taken before the replacement, after which the index leads to the new point.
  const Ref<Feature> replaced = RoutePoint(route, index);
  // The port's geometry is imported into the route's part first, so the new point is built on a
  // feature of its own container.
  auto& point = geometry.GetContainer()->Create<PortPoint>(
      As<Feature>(ImportFeature(PortGeometryOf(other, portNumber), other, route)));
  Require(geometry.ReplacePoint(&point, index, true), "put the point on the port");
  // Other features may still be built on the old point, so it is deleted only when no link leads
  // to it. The test must come after the replacement, which releases it from the route.
  if (replaced->IncomingLinks().empty()) replaced->Delete();
  Require(geometry.Refresh(), "update the connected route");
}

}  // namespace host
