#pragma once

#include <optional>

#include <product/QOTIPrdObject.h>
#include <routing/QOTIRvxRoute.h>

namespace rvx {

enum class RouteEnd { kFirst, kLast };

/// An end point of a route that sits on an end port of another.
struct EndConnection {
  QOTIRvxRoute_var route;
  int index = 0;  ///< 1, or the number of the route's points.
  /// Whether the connection was found at the port, and not by a copy of the other route's last point.
  bool onPort = true;
};

/// Null for an object that is no route. Nothing for one that answers the domain's view of a route but not this one,
/// which cannot be read.
std::optional<QOTIRvxRoute_var> RouteOf(QOTBaseUnknown* object);

/// What the search for a route's end port found. The port is null unless it was found.
enum class EndPortSearch { kFound, kNotTwoPorts, kDisciplineUnread, kPortsUnread, kNoPorts };

EndPortSearch SearchEndPort(QOTBaseUnknown* route, RouteEnd end, QOTIPLMPort_var& port);
/// S_FALSE and null when the route does not have two end ports; E_FAIL when they cannot be read.
HRESULT FindEndPort(QOTBaseUnknown* route, RouteEnd end, QOTIPLMPort_var& port);

/// When a directional point that counts from the connected end is aimed along the new port.
enum class Aim { kIfAlongOldPort, kAlways };

/// Puts the connected point on `port`, an end port of `route`, deletes its copy of the old port, and updates the
/// connected route. S_FALSE, and nothing done, when the connected point was read and is no port point.
HRESULT RelinkEndConnection(const EndConnection& connection, QOTBaseUnknown* route, const QOTIPLMPort_var& port,
                            Aim aim);

}  // namespace rvx
