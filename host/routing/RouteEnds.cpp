#include "host/routing/RouteEnds.h"

#include <routing/QOTIOrzPorts.h>

#include "host/product/Import.h"
#include "host/routing/Ports.h"
#include "host/runtime/FaultPoint.h"

namespace host {
namespace {

QOTUnicodeString EndStyleOf(Reference& route, RouteEnd end) {
  constexpr char kAttribute[] = "V_EndStyle";
  Port* port = EndPortOf(route, end);
  Parameter* style = port ? port->Attributes().Find(kAttribute) : nullptr;
  if (!style) style = route.Attributes().Find(kAttribute);
  return style ? style->GetValueAsString() : "";
}

bool SitsOn(Feature* point, const Port& port) {
  const auto* portPoint = As<PortPoint>(point);
  const Import* import = portPoint ? As<Import>(portPoint->PortInput()) : nullptr;
  return import && import->Source() && import->Source() == port.Geometry();
}

}  // namespace

HRESULT ListEndPorts(const QOTBaseUnknown* route, QOTListPtrQOTBaseUnknown& ends) {
  const Reference* reference = ReferenceOf(route);
  if (!reference) return E_FAIL;
  for (const RouteEnd end : {RouteEnd::kFirst, RouteEnd::kLast}) {
    if (Port* port = EndPortOf(*reference, end)) QOTAppendCounted(ends, port);
  }
  return S_OK;
}

HRESULT ReadEndStyles(const QOTBaseUnknown* route, QOTUnicodeString& first, QOTUnicodeString& second) {
  Reference* reference = ReferenceOf(route);
  if (!reference) return E_FAIL;
  first = EndStyleOf(*reference, RouteEnd::kFirst);
  second = EndStyleOf(*reference, RouteEnd::kLast);
  return S_OK;
}

}  // namespace host

HRESULT QOTFluPortServices::GetExtremityNodeFromRouteExtremityPort(QOTBaseUnknown* route, QOTBaseUnknown* port,
                                                                   int& extremity, QOTISpecObject_var& node,
                                                                   QOTILinkableObject_var& geometry) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  const host::GeomRoute* routeGeometry = host::GeomRouteOf(route);
  const auto* published = host::As<host::Port>(port);
  if (!routeGeometry || !published || routeGeometry->Centre().Count() == 0) return E_FAIL;

  const host::CentreCurve& centre = routeGeometry->Centre();
  for (const host::RouteEnd end : {host::RouteEnd::kFirst, host::RouteEnd::kLast}) {
    const bool first = end == host::RouteEnd::kFirst;
    host::Feature* point = centre.PointAt(first ? 1 : centre.Count());
    if (published != EndPortOf(*OwnerOf(routeGeometry), end) && !host::SitsOn(point, *published)) continue;
    extremity = first ? 1 : 2;
    node = point;
    geometry = published->Geometry();
    return S_OK;
  }
  return E_FAIL;
}
