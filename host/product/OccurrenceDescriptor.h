#pragma once

#include "host/product/Product.h"

namespace host {

/// The occurrence into whose representation a descriptor leads; null when it leads into none.
Occurrence* DescribedOccurrence(const QOTBaseUnknown* descriptor);

}  // namespace host
