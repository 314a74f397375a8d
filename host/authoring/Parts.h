#pragma once

#include "host/authoring/Model.h"
#include "host/product/Materials.h"

namespace host {

/// Makes a material of a library the core material of a product.
void ApplyMaterial(QOTBaseUnknown* product, Material& material);

/// Releases a product's reference.
void Freeze(QOTBaseUnknown* product);
/// Leaves only the structure of a product loaded, until it is switched to design mode.
void Unload(QOTBaseUnknown* product);

}  // namespace host
