// The update with its notification, and the list of what hangs on a route.
#include <routing/QOTIOrzPorts.h>
#include <routing/QOTIRvxPort.h>
#include <routing/QOTRvxUpdateServices.h>

#include "route/QOTERvxRoutePrd.h"
#include "support/Connections.h"
#include "support/Insulations.h"
#include "support/Results.h"
#include "support/Routes.h"
#include "support/Switches.h"

namespace rvx {
namespace {

using Components = QOTListValQOTBaseUnknown_var;

/// The kinds of port by which a part sits along a route.
bool IsInlinePort(const QOTIPLMPort_var& connector) {
  // A null connector, or one that publishes no port, leaves the type at the plain axis system and
  // so counts as not inline.
  QOTBaseUnknown_var published;
  if (connector) QOTOrzPortServices::GetDirectlyPublishedObject(connector, *published.Put());
  const QOTIRvxPort_var port(published);
  int type = QOTIRvxPort::kPlainAxisSystem;
  if (port) port->GetPortType(type);
  return type == QOTIWqmGeomPort::kByDirection || type == QOTIWqmGeomPort::kByPoint;
}

// Appends the parts that sit on inner points of the route. Each entry added to `pointIndices`
// belongs to a part added here, not to what `objects` held before: with two insulations already
// listed and one part at point 3, the part is object 3 but its index is entry 1. Connectors are
// returned only along with the indices.
HRESULT ListInlineParts(QOTIRvxRoute* route, Components& objects, QOTRawCollint* pointIndices,
                        QOTRawCollPV* connectors) {
  const std::optional<QOTListValQOTISpecObject_var> points = PointsOf(route);
  // Lists count from 1. Both ends must exist, as the loop tells inner points by comparing with
  // them.
  if (!points || points->Size() < 2 || !(*points)[1] || !(*points)[points->Size()]) return E_FAIL;
  std::vector<Connection> connections;
  if (FAILED(ListConnections(route, connections))) return E_FAIL;

  for (auto& [point, object, connector] : connections) {
    const bool atAnEnd = point == (*points)[1] || point == (*points)[points->Size()];
    // A part connected at several points is listed once, at the first that qualifies.
    if (!point || atAnEnd || !object || !IsInlinePort(connector) || objects.Locate(object) > 0) continue;
    objects.Append(object);
    if (!pointIndices) continue;
    const int index = QOTISpecObject_var(point) ? points->Locate(point) : 0;
    if (index == 0) return E_FAIL;
    pointIndices->Append(index);
    // Detached, so the reference passes to the caller's raw list.
    if (connectors) connectors->Append(connector.Detach());
  }
  return S_OK;
}

void ListSupports(QOTIRvxRoute* route, const QOTBaseUnknown_var& context, Components& objects,
                  QOTRawCollint* supportNodes) {
  const int count = PointCountOf(route);
  for (int node = 1; node <= count; ++node) {
    QOTIPrdObject_var support;
    QOTBoolean isShared = 0;
    int supportIndex = 0;
    const HRESULT result =
        route->GetSupportFromRouteNode(route, node, support, isShared, supportIndex, nullptr, context);
    // A node passed over here does not use up the next one. With one support at nodes 2 to 4, node
    // 2 lists it, 3 is not asked, 4 finds it again, and 5 is still asked.
    if (FAILED(result) || !support || objects.Locate(support) > 0) continue;
    objects.Append(support);
    if (supportNodes) supportNodes->Append(node);
    ++node;  // A support is taken to hold the next node as well.
  }
}

}  // namespace

HRESULT QOTERvxRoutePrd::UpdateRoute(QOTIPLMNavOccurrence* occurrence) {
  const bool notifies = HasStatusOn("LA_HDV_NewFluidicUI");

  int count = 0;
  HRESULT result = GetNbPoints(&count);
  // A route without points is not forwarded, and the result of the count stands.
  if (count >= 1) result = Forward(&QOTIRvxRoute::UpdateRoute, OwnOccurrenceOr(occurrence));

  // Sent whatever the result of the update.
  if (const auto notification = notifies ? QOTMake<QOTRvxRouteUpdateNotif>() : nullptr) {
    notification->SetParent(this);
    GetDefaultCallbackManager(this)->DispatchCallbacks(notification, this);
  }
  return result;
}

HRESULT QOTERvxRoutePrd::ListConnectedObjects(const bool& withConnected, const bool& withSupports,
                                              const bool& withInsulation, QOTListPtrQOTBaseUnknown*& objects,
                                              QOTRawCollint* pointIndices, QOTRawCollint* supportNodes,
                                              QOTRawCollPV* connectors, QOTBaseUnknown_var context) {
  // `objects` must come in null. The caller's other lists are emptied only after this check.
  if (objects || !(withConnected || withSupports || withInsulation)) return E_INVALIDARG;
  Reset(pointIndices);
  Reset(supportNodes);
  Reset(connectors);

  if (withInsulation && !QOTIOrzInsulatedPart_var(this)) return E_FAIL;
  // Insulations come first, then parts, then supports; the shared list keeps a later step from
  // adding an object twice.
  Components found = withInsulation ? InsulationsOf(this).value_or(Components()) : Components();
  const HRESULT result = withConnected ? ListInlineParts(this, found, pointIndices, connectors) : S_OK;
  if (SUCCEEDED(result) && withSupports) ListSupports(this, context, found, supportNodes);

  // When nothing is found, `objects` stays null even on success.
  if (!found.IsEmpty()) objects = new QOTListPtrQOTBaseUnknown;
  for (const QOTBaseUnknown_var& object : found) QOTAppendCounted(*objects, object);
  return result;
}

}  // namespace rvx
