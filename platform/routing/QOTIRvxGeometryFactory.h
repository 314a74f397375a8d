#pragma once

#include <features/QOTISpecObject.h>
#include <math/QOTMathVector.h>

QOT_DECLARE_INTERFACE(QOTIRvxGeometryFactory);
class QOTIRvxGeometryFactory : public QOTInterface<IID_QOTIRvxGeometryFactory> {
 public:
  /// Makes a point in this container, driven by the lengths "X", "Y" and "Z", files it in `set` and hands it out
  /// counted. It is hidden when `show` is 0, and updated unless `update` is 0.
  virtual HRESULT CreatePoint(const QOTMathPoint& position, const QOTISpecObject_var& set, QOTISpecObject** point,
                              int show, int update) = 0;
};
