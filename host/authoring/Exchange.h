#pragma once

#include <exchange/QOTGlobalImport.h>

namespace host {

/// Imports a rigid route into the part of another product, and gives what stands for the imaged solid.
QOTIGipObject_var ImportRouteGlobally(QOTBaseUnknown* route, QOTBaseUnknown* target);

/// End face 1 or 2 of a route's solid, as a user picks it.
QOTBaseUnknown_var PickRouteEnd(QOTBaseUnknown* route, int number, bool fromInside = false);

}  // namespace host
