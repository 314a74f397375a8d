#pragma once

#include <math/QOTMathShapes.h>

class QOTRvxMathServices {
 public:
  /// Parallel means that the lines of the two meet at no more than `tolerance` radians; a zero vector is parallel to
  /// nothing. `normal` receives their cross product, `opposite` whether they point against each other.
  static HRESULT CheckIfVectorsAreParallel(const QOTMathVector& a, const QOTMathVector& b, bool& parallel,
                                           double tolerance, QOTMathVector* normal = nullptr, bool* opposite = nullptr);

  enum TurnStatus { kBendDoesNotFit = 0, kBendFits = 1, kNoBend = 2 };
  /// The bend at the origin of `after`, which must begin no earlier than the origin of `before`. The host bends at a
  /// computed point as at any other.
  static TurnStatus CheckTurnRadius(const QOTMathLine& before, const QOTMathLine& after, double radius,
                                    QOTMathPoint& firstTangentPoint, QOTMathPoint& secondTangentPoint,
                                    bool atComputedPoint, double& arcLength);
};
