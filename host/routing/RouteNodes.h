#pragma once

#include "host/routing/RoutePoints.h"

namespace host {

/// The knowledge type of the parts that carry routes.
inline constexpr char kSupportType[] = "Support";

/// The route's directional points that count from `anchor`, without those that count from them in turn.
std::vector<DirectionalPoint*> DirectionalPointsOn(const Feature& anchor);

}  // namespace host
