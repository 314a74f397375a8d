#pragma once

#include <string>
#include <vector>

#include "host/product/Product.h"

// What the routing services store with a product, read as it stands: these add nothing and never fail.
namespace host {

/// The effectivity expression of an instance, empty where none was set.
QOTUnicodeString EffectivityOf(const Instance& instance);
/// The specifications of a reference, one text a resource in the order of the resources: its name and its status.
std::vector<std::string> SpecificationsOf(const Reference& reference);

}  // namespace host
