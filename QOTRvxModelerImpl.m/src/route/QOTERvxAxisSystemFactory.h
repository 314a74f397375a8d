/*
 * Declares the extension that makes axis systems for routing, together with two helpers that its
 * two implementation files share. One file holds the variants from vectors, points and elements,
 * the other the creation between supports.
 */
#pragma once

#include <features/QOTIMf3DAxisSystem.h>
#include <routing/QOTIRvxAxisSystemFactory.h>
#include <routing/QOTIWqmGeomRoute.h>

#include "frame/Extension.h"

namespace rvx {

class QOTERvxAxisSystemFactory final
    : public Extension<QOTERvxAxisSystemFactory, QOTImplements<QOTIRvxAxisSystemFactory>> {
 public:
  // `*axis` must be null on entry. `target` and `targetPoint` are given together or both left
  // null, and a target replaces `first`.
  HRESULT CreateAxisSystemFromVectors(const QOTMathPoint& origin, const QOTMathVector& first,
                                      const QOTMathVector& third, const int& groupingMode, QOTBaseUnknown** axis,
                                      const QOTMathPoint* target, QOTBaseUnknown** targetPoint) override;
  // At least one of `thirdElement` and `product` is required. With `redefine`, `*axis` is the
  // system to change; without it, `*axis` is overwritten.
  HRESULT CreateAxisSystemFromPointAndElement(QOTISpecObject* origin, QOTBaseUnknown* firstElement,
                                              QOTILinkableObject** axis, QOTBaseUnknown* thirdElement,
                                              QOTBaseUnknown* product, const int& invertFirst, const int& invertThird,
                                              bool redefine) override;
  // Follows the same rules as the variant above, with axis 1 running from `origin` to
  // `secondPoint`.
  HRESULT CreateAxisSystemFromTwoPoints(QOTISpecObject* origin, QOTISpecObject* secondPoint, QOTILinkableObject** axis,
                                        QOTBaseUnknown* thirdElement, QOTBaseUnknown* product, const int& invertFirst,
                                        const int& invertThird, bool redefine) override;
  // All three supports are required, and `first` must lead to a plane. A mode other than kGrouped
  // counts as ungrouped.
  HRESULT CreateAxisSystemBetweenSupports(QOTBaseUnknown* first, QOTBaseUnknown* second, QOTBaseUnknown* third,
                                          QOTILinkableObject** axis, const int& groupingMode) override;
};

/// Null when the container makes none.
QOTIMf3DAxisSystem_var CreateAxisSystem(QOTBaseUnknown* container, const QOTMathAxis& frame);

/// Files the features under a new layout feature, and that under `father`.
HRESULT GroupUnderLayoutFeature(const QOTIContainer_var& container, const QOTISpecObject_var& father,
                                const QOTListValQOTBaseUnknown_var& features, QOTIWqmGeomPort::Type kind);

}  // namespace rvx
