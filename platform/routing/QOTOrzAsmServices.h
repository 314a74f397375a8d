#pragma once

#include <product/QOTIPrdObject.h>

/// An assembly connection puts a product face to face with a port of another. Its clocking is the angle, in radians
/// about the direction of that port, from the up direction of that port to the product's own.
class QOTOrzAsmServices {
 public:
  /// Moves `product`, with a clocking of 0. Fails when either port is connected already.
  static HRESULT CreateMCX(QOTIPrdObject* product, QOTIPLMPort* port, QOTIPrdObject* fixedProduct,
                           QOTIPLMPort* fixedPort, QOTBaseUnknown_var& connection);
  static HRESULT DeleteMCX(QOTBaseUnknown* connection);
  /// `product` is the one that the connection has placed.
  static HRESULT GetMCXClocking(QOTBaseUnknown* connection, QOTIPrdObject_var& product, double& angle);
  static HRESULT SetMCXClocking(QOTBaseUnknown* connection, QOTIPrdObject* product, QOTIPLMPort* port, double angle);

  /// Updates the part of a product. The host updates alike whatever `silent` is.
  static HRESULT UpdatePart(const QOTIPrdObject_var& product, bool silent);
};
