/*
 * Turns the three parallel lists that a connectable product reports into one vector with a record
 * per connected object.
 */
#include "support/Connections.h"

#include <routing/QOTIOrzConnectable.h>

namespace rvx {

HRESULT ListConnections(QOTBaseUnknown* product, std::vector<Connection>& connections) {
  connections.clear();
  const QOTIOrzConnectable_var connectable(product);
  if (!connectable) return E_FAIL;

  QOTCountedList own;
  QOTCountedList objects;
  QOTCountedList others;
  if (FAILED(connectable->ListConnectedObjects(own, objects, others, /*load=*/true))) return S_FALSE;
  // The loop reads all three lists with one 1-based index, so unequal lengths would pair
  // connectors with the wrong object.
  if (own.Size() != objects.Size() || others.Size() != objects.Size()) return E_FAIL;
  for (int i = 1; i <= objects.Size(); ++i) connections.push_back({own[i], objects[i], others[i]});
  return S_OK;
}

}  // namespace rvx
