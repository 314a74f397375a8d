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
