#pragma once

#include <product/QOTIPrdObject.h>
#include <runtime/QOTList.h>

/// A domain product as one side of connections: it follows the geometry of other products, or they follow its own.
QOT_DECLARE_INTERFACE(QOTIOrzConnectable);
class QOTIOrzConnectable : public QOTInterface<IID_QOTIOrzConnectable> {
 public:
  /// One entry of each list per connection. On the side that is followed, the connector is a published port, or else
  /// the feature; on the side that follows, it is the point that is built on it. A parallel route counts once.
  /// The host needs no loading, whatever `load` says.
  virtual HRESULT ListConnections(QOTListPtrQOTBaseUnknown& ownConnectors, QOTListPtrQOTBaseUnknown& objects,
                                  QOTListPtrQOTBaseUnknown& otherConnectors, bool load) = 0;
  HRESULT ListConnectedObjects(QOTListPtrQOTBaseUnknown& ownConnectors, QOTListPtrQOTBaseUnknown& objects,
                               QOTListPtrQOTBaseUnknown& otherConnectors, bool load) {
    return ListConnections(ownConnectors, objects, otherConnectors, load);
  }
};

class QOTOrzProdLinkServices {
 public:
  /// The assembly connection at a port, and its other side. S_FALSE with null handles when there is none.
  static HRESULT GetPortConnectedPort(QOTBaseUnknown* product, QOTBaseUnknown* port, QOTIPrdObject_var& otherProduct,
                                      QOTIPLMPort_var& otherPort, QOTBaseUnknown_var& connection);
};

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
};
