#include "host/authoring/Parts.h"

#include "host/authoring/Products.h"

namespace host {

void ApplyMaterial(QOTBaseUnknown* product, Material& material) {
  ApplyCoreMaterial(RequireReference(product), material);
}

void Freeze(QOTBaseUnknown* product) { RequireReference(product).Freeze(); }
void Unload(QOTBaseUnknown* product) { RequireReference(product).Unload(); }

}  // namespace host
