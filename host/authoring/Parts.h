#pragma once

#include "host/authoring/Model.h"
#include "host/product/Materials.h"

namespace host {

/// Makes a material of a library the core material of a product.
void ApplyMaterial(QOTBaseUnknown* product, Material& material);

/// Adds a parameter set that holds one parameter to the part of a product.
QOTILmvParm_var AddParameter(QOTBaseUnknown* product, const char* setName, const char* name, const Value& value);
/// Those of the newest set of that name.
QOTListValQOTILmvParm_var ParametersOf(QOTBaseUnknown* product, const char* setName);

/// Releases a product's reference.
void Freeze(QOTBaseUnknown* product);
/// Leaves only the structure of a product loaded, until it is switched to design mode.
void Unload(QOTBaseUnknown* product);

}  // namespace host
