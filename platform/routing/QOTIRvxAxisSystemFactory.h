#pragma once

#include <features/QOTISpecObject.h>
#include <math/QOTMathVector.h>

/// Makes axis systems in a container. What is handed out is counted. A `groupingMode` of 1 files the new features
/// under a new layout feature.
QOT_DECLARE_INTERFACE(QOTIRvxAxisSystemFactory);
class QOTIRvxAxisSystemFactory : public QOTInterface<IID_QOTIRvxAxisSystemFactory> {
 public:
  enum GroupingMode { kUngrouped = 0, kGrouped = 1 };

  /// Axis 1 runs along `first` or, with `target` and `targetPoint` given, aims at a new point there. Axis 3 runs along
  /// `third`, which must be orthogonal to it. Both outputs must hold null on entry.
  virtual HRESULT CreateAxisSystemFromVectors(const QOTMathPoint& origin, const QOTMathVector& first,
                                              const QOTMathVector& third, const int& groupingMode,
                                              QOTBaseUnknown** axis, const QOTMathPoint* target,
                                              QOTBaseUnknown** targetPoint) = 0;

  /// An element is an indicator, a line, a plane or a direction. Without `thirdElement`, axis 3 comes from the position
  /// of `product`. With `redefine`, the axis system in `axis` is bound anew.
  virtual HRESULT CreateAxisSystemFromPointAndElement(QOTISpecObject* origin, QOTBaseUnknown* firstElement,
                                                      QOTILinkableObject** axis, QOTBaseUnknown* thirdElement,
                                                      QOTBaseUnknown* product, const int& invertFirst,
                                                      const int& invertThird, bool redefine) = 0;
  /// The same with axis 1 aimed at a second point.
  virtual HRESULT CreateAxisSystemFromTwoPoints(QOTISpecObject* origin, QOTISpecObject* secondPoint,
                                                QOTILinkableObject** axis, QOTBaseUnknown* thirdElement,
                                                QOTBaseUnknown* product, const int& invertFirst, const int& invertThird,
                                                bool redefine) = 0;

  /// Axis 1 follows the plane `first`, the origin lies where that meets `second`, and axis 3 follows `third`. After a
  /// failure, what was made is removed again.
  virtual HRESULT CreateAxisSystemBetweenSupports(QOTBaseUnknown* first, QOTBaseUnknown* second, QOTBaseUnknown* third,
                                                  QOTILinkableObject** axis, const int& groupingMode) = 0;
};
