#include "topology/EndConnection.h"

#include <features/QOTIMf3DAxisSystem.h>
#include <features/QOTIPVQLine.h>
#include <routing/QOTIOrzObject.h>
#include <routing/QOTIOrzPorts.h>
#include <routing/QOTIOrzRoute.h>
#include <routing/QOTIWqmRoutePoints.h>

#include "support/Features.h"
#include "support/Imports.h"
#include "support/Points.h"
#include "support/Ports.h"
#include "support/Results.h"
#include "support/Routes.h"

namespace rvx {
namespace {

constexpr int kMainDirection = QOTIWqmGeomDirectionalPoint::kMainDirection;

bool RunsAlong(QOTIWqmGeomDirectionalPoint& point, const QOTBaseUnknown_var& port) {
  QOTISpecObject_var feature;
  QOTISpecObject_var element;
  point.GetDirection(feature, kMainDirection);
  if (const QOTIPVQDirection_var direction{feature}) direction->GetElement(element);
  return element && element->GetFather() == port;
}

/// The vertex and the edges of the old port go with it, so a point that leaves along them needs those of the new one.
HRESULT AimNeighbour(const QOTIWqmGeomDirectionalPoint_var& neighbour, const QOTISpecObject_var& endPoint,
                     const QOTBaseUnknown_var& oldPort, const QOTIRvxPort_var& newPort, Aim aim) {
  if (!neighbour) return S_OK;
  QOTISpecObject_var reference = BasePointOf(neighbour);
  if (!reference) return E_FAIL;

  if (const QOTIMfFvertex_var vertex{reference}; vertex && vertex->GetOwningFeature() == oldPort) {
    if (FAILED(neighbour->SetReferencePoint(endPoint))) return E_FAIL;
    if (reference->GetFather() == neighbour) DeleteFeature(reference);
    reference = endPoint;
  }
  if (!RunsAlong(*neighbour, oldPort) && (aim != Aim::kAlways || reference != endPoint)) return S_OK;

  QOTISpecObject_var axis;
  if (!newPort || FAILED(newPort->GetFirstAxisElement(axis.Put())) || !axis) return E_FAIL;
  return OkOrFail(neighbour->SetDirectionElement(axis, kMainDirection));
}

}  // namespace

std::optional<QOTIRvxRoute_var> RouteOf(QOTBaseUnknown* object) {
  QOTIRvxRoute_var route(object);
  if (!route && QOTIOrzRoute_var(object)) return std::nullopt;
  return route;
}

EndPortSearch SearchEndPort(QOTBaseUnknown* route, RouteEnd end, QOTIPLMPort_var& port) {
  port = nullptr;
  const QOTIOrzPorts_var owner(route);
  const QOTIOrzObject_var object(route);
  if (!owner || !object) return EndPortSearch::kNoPorts;

  QOTUnicodeString discipline;
  if (FAILED(object->GetDiscipline(discipline))) return EndPortSearch::kDisciplineUnread;
  QOTCountedList ports;
  if (FAILED(owner->ListPortsOfType(discipline, QOTIOrzPorts::kEndPorts, ports))) return EndPortSearch::kPortsUnread;
  if (ports.Size() != 2) return EndPortSearch::kNotTwoPorts;
  port = ports[end == RouteEnd::kFirst ? 1 : 2];
  return port ? EndPortSearch::kFound : EndPortSearch::kNoPorts;
}

HRESULT FindEndPort(QOTBaseUnknown* route, RouteEnd end, QOTIPLMPort_var& port) {
  switch (SearchEndPort(route, end, port)) {
    case EndPortSearch::kFound:
      return S_OK;
    case EndPortSearch::kNotTwoPorts:
      return S_FALSE;
    default:
      return E_FAIL;
  }
}

HRESULT RelinkEndConnection(const EndConnection& connection, QOTBaseUnknown* route, const QOTIPLMPort_var& port,
                            Aim aim) {
  if (!port) return E_FAIL;
  const QOTIRvxRoute_var& connected = connection.route;
  const int index = connection.index;
  const QOTISpecObject_var read = index == 1 || index == PointCountOf(connected) ? PointAt(connected, index) : nullptr;
  const QOTIWqmGeomPortPoint_var point(read);
  if (read && !point) return S_FALSE;
  QOTBaseUnknown_var oldPort;
  if (!point || FAILED(point->GetPortReference(oldPort.Put())) || !oldPort) return E_FAIL;

  const QOTISpecObject_var newPort =
      ImportInto(PartHolding(GeomRouteOf(connected)), PortGeometryOf(route, port), route, connected);
  if (!newPort || FAILED(point->SetPortReference(newPort))) return E_FAIL;
  // A neighbour that cannot be read may leave along the old port, which goes; a route of one point has none.
  const QOTISpecObject_var neighbour = PointAt(connected, index == 1 ? 2 : index - 1);
  if ((!neighbour && PointCountOf(connected) > 1) || FAILED(AimNeighbour(neighbour, point, oldPort, newPort, aim))) {
    return E_FAIL;
  }

  if (const QOTIMechanicalImportInternal_var import{oldPort}) import->ReleaseImportLink();
  DeleteFeature(oldPort);
  connected->UpdateRoute(kNoOccurrence);
  return S_OK;
}

}  // namespace rvx
