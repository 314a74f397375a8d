#pragma once

#include <product/QOTIPrdObject.h>

class QOTOrzAsmServices {
 public:
  /// Updates the part of a product. The host updates alike whatever `silent` is.
  static HRESULT UpdatePart(const QOTIPrdObject_var& product, bool silent);
};
