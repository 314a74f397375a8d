#pragma once

#include <optional>
#include <string>
#include <vector>

#include <routing/QOTIWqmSection.h>

#include "host/authoring/Model.h"

namespace host {

struct RouteSpec {
  std::string name = "Route";
  const char* discipline = kPipingDiscipline;
  std::vector<QOTMathPoint> points;
  double bendRadius = 0.0;
  double diameter = 100.0;
  double wallThickness = 5.0;
  std::optional<QOTWqmProfile> profile;  ///< A sketched section, in place of the round one.
  QOTMathVector up = QOTMathK;           ///< Of the section, at the first point.
  bool flexible = false;  ///< Makes it of the flexible type; it is laid out like a rigid one all the same.
  Attributes attributes;
  QOTMathTransformation placement;
};

/// A route through points by coordinates, updated when it has at least two.
OccurrenceHandle AddRoute(QOTBaseUnknown* father, const RouteSpec& spec);

/// A second route beside the first, with the same attributes, placement and geometry, as a command prepares it for a
/// split. What its points take from other parts is left unset, so it is not updated.
OccurrenceHandle CopyRoute(QOTBaseUnknown* route);

QOTISpecObject_var GeomRouteFeatureOf(QOTBaseUnknown* route);
QOTISpecObject_var RoutePoint(QOTBaseUnknown* route, int index);

/// Puts a point on a port of another product in the place of the route's point at the index, and updates the route.
void ConnectToPort(QOTBaseUnknown* route, int index, QOTBaseUnknown* other, int portNumber);

}  // namespace host
