#pragma once

#include <features/QOTISpecObject.h>
#include <product/QOTIPrdObject.h>

/// A published port of a domain object.
QOT_DECLARE_INTERFACE(QOTIOrzPort);
class QOTIOrzPort : public QOTInterface<IID_QOTIOrzPort> {};

/// The lists hold the ports in the order of their publication, and are empty for another discipline.
QOT_DECLARE_INTERFACE(QOTIOrzPorts);
class QOTIOrzPorts : public QOTInterface<IID_QOTIOrzPorts> {
 public:
  /// The two ports of a route: that at its first point, then that at its last.
  enum PortKind { kEndPorts = 2 };

  virtual HRESULT ListPorts(const QOTUnicodeString& discipline, QOTListPtrQOTBaseUnknown& ports) = 0;
  virtual HRESULT ListPortsOfType(const QOTUnicodeString& discipline, PortKind kind,
                                  QOTListPtrQOTBaseUnknown& ports) = 0;
};

class QOTOrzPortServices {
 public:
  /// The axis system that a port of the product publishes, counted.
  static HRESULT GetPortGeometry(QOTIPrdObject* product, QOTIPLMPort* port, QOTILinkableObject** geometry);
  /// The port that publishes an axis system, counted.
  static HRESULT GetPortByGeometry(QOTILinkableObject* geometry, QOTIPLMPort** port);
  static HRESULT GetDirectlyPublishedObject(QOTIPLMPort* port, QOTBaseUnknown*& object);
};

class QOTRvxPortServices {
 public:
  /// Makes an import, or a point built on one, stop following the other part. S_FALSE when it follows none.
  static HRESULT BreakLink(QOTBaseUnknown* element);
  static HRESULT IsPortPoint(QOTBaseUnknown* point, bool& isPortPoint);
  static HRESULT IsOffSetPoint(QOTBaseUnknown* point, bool& isOffsetPoint);
  /// Turns the axis system `to` about its direction, so that in the model its up direction is that of `from`.
  static HRESULT CopyPortAxisRotation(QOTBaseUnknown* from, QOTBaseUnknown* to);
};

class QOTFluPortServices {
 public:
  /// The end of a route, 1 or 2, that `port` is the port of or that sits on it, with that end's point and the port's
  /// axis system.
  static HRESULT GetExtremityNodeFromRouteExtremityPort(QOTBaseUnknown* route, QOTBaseUnknown* port, int& extremity,
                                                        QOTISpecObject_var& node, QOTILinkableObject_var& geometry);
};
