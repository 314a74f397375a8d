#pragma once

#include <runtime/QOTInterface.h>
#include <runtime/QOTList.h>

/// A route as a domain object.
QOT_DECLARE_INTERFACE(QOTIOrzRoute);
class QOTIOrzRoute : public QOTInterface<IID_QOTIOrzRoute> {
 public:
  /// The routes that have a point on this route's curve, each once.
  virtual HRESULT ListBranchRoutes(QOTListPtrQOTBaseUnknown& routes) = 0;
  /// For each branch port, the route that has a point on it. A free port gives a null entry, unless `skipFreePorts`.
  virtual HRESULT ListConnectedBranchRoutes(QOTListPtrQOTBaseUnknown& routes,
                                            const QOTListPtrQOTBaseUnknown& branchPorts, bool skipFreePorts) = 0;

  /// The ports at the route's two ends, the first end first.
  virtual HRESULT ListEndObjects(QOTListPtrQOTBaseUnknown& ends) = 0;
  /// An end whose port states no style has that of the route.
  virtual HRESULT GetEndStyles(QOTUnicodeString& first, QOTUnicodeString& second) = 0;
};
