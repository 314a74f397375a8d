#pragma once

#include <features/QOTISpecObject.h>

/// The stretch of a curve between two points, its limits. It runs the curve's way, whichever limit comes first.
QOT_DECLARE_INTERFACE(QOTIPVQSplit);
class QOTIPVQSplit : public QOTInterface<IID_QOTIPVQSplit> {
 public:
  enum Limit { kFirstLimit = 1, kSecondLimit = 2 };
  /// The side of a cutting element that is cut away, which makes it the first limit or the second.
  enum Side { kCutBefore = -1, kCutAfter = 1 };

  // The getters succeed with a null handle for an input that is not set.
  virtual HRESULT GetElement(QOTISpecObject_var& curve) = 0;
  virtual HRESULT SetElement(const QOTISpecObject_var& curve) = 0;
  virtual HRESULT GetLimit(QOTISpecObject_var& point, Limit limit) = 0;
  virtual HRESULT SetLimit(const QOTISpecObject_var& point, Limit limit) = 0;

  HRESULT SetElementToCut(const QOTISpecObject_var& curve) { return SetElement(curve); }
  HRESULT AddCuttingElement(const QOTISpecObject_var& point, Side side) {
    return SetLimit(point, side == kCutBefore ? kFirstLimit : kSecondLimit);
  }
};
