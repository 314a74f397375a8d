#pragma once

#include <routing/QOTIRvxPort.h>

namespace rvx {

/// The ports of a product in its own discipline; none when they cannot be listed.
QOTCountedList PortsOf(QOTBaseUnknown* product);
/// The axis system that a port of the product publishes; null when there is none.
QOTIRvxPort_var PortGeometryOf(QOTBaseUnknown* product, QOTBaseUnknown* port);

/// The name of the attribute that gives the size of a discipline's routes and ports; empty when it designates none.
QOTUnicodeString SizeAttributeOf(const QOTUnicodeString& discipline);

}  // namespace rvx
