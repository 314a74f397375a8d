#pragma once

#include <product/QOTIPrdObject.h>
#include <routing/QOTIRvxRoute.h>

namespace rvx {

enum class RouteEnd { kFirst, kLast };

/// An end point of a route that sits on an end port of another.
struct EndConnection {
  QOTIRvxRoute_var route;
  int index = 0;  ///< 1, or the number of the route's points.
};

/// S_OK and null when the route's discipline cannot be read; S_FALSE and null when it does not have two end ports.
HRESULT FindEndPort(QOTBaseUnknown* route, RouteEnd end, QOTIPLMPort_var& port);

/// When a directional point that counts from the connected end is aimed along the new port.
enum class Aim { kIfAlongOldPort, kAlways };

/// Puts the connected point on the port at that end of `route`, deletes its copy of the old port, and updates the
/// connected route. S_OK and no change when the discipline of `route` cannot be read.
HRESULT RelinkEndConnection(const EndConnection& connection, QOTBaseUnknown* route, RouteEnd end, Aim aim);

}  // namespace rvx
