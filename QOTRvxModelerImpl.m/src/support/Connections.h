#pragma once

#include <vector>

#include <runtime/QOTHandle.h>

namespace rvx {

struct Connection {
  QOTBaseUnknown_var ownConnector;
  QOTBaseUnknown_var object;
  QOTBaseUnknown_var otherConnector;
};

/// S_FALSE and none when the product could not list them. E_FAIL for a product that is not connectable, and for lists
/// that are out of step.
HRESULT ListConnections(QOTBaseUnknown* product, std::vector<Connection>& connections);

}  // namespace rvx
