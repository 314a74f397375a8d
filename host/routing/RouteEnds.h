#pragma once

#include "host/product/Product.h"

// For QOTIOrzRoute.
namespace host {

HRESULT ListEndPorts(const QOTBaseUnknown* route, QOTListPtrQOTBaseUnknown& ends);
HRESULT ReadEndStyles(const QOTBaseUnknown* route, QOTUnicodeString& first, QOTUnicodeString& second);

}  // namespace host
