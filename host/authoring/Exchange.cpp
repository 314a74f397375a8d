/*
 * Gives access to a route's solid from outside: as an image in another product's part, or as a
 * picked end face.
 */
#include "host/authoring/Exchange.h"

#include "host/authoring/Products.h"
#include "host/authoring/Require.h"
#include "host/exchange/GlobalImport.h"
#include "host/features/PickedFace.h"

namespace host {

// Works from the shapes of both references, so where the products are placed is not passed on.
QOTIGipObject_var ImportRouteGlobally(QOTBaseUnknown* route, QOTBaseUnknown* target) {
  QOTIGipObject_var image;
  Require(QOTMake<GlobalImport>(RequireReference(route).Shape(), RequireReference(target).Shape())->ImportRoute(image),
          "import the route");
  return image;
}

QOTBaseUnknown_var PickRouteEnd(QOTBaseUnknown* route, int number, bool fromInside) {
  return PickEndFace(RequireGeometry(route).GetSweep(), number, fromInside);
}

}  // namespace host
