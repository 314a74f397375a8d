#pragma once

#include <math/QOTMathShapes.h>
#include <math/QOTMathTransformation.h>

class QOTOrz3DMathServices {
 public:
  /// The plane to which the transformation takes the XY plane.
  static QOTMathPlane ConvertTransfToPlane(const QOTMathTransformation& transformation) {
    const QOTMathAxis& frame = transformation.GetFrame();
    return {frame.origin, frame.first, frame.second};
  }
};

class QOTRvxMathServices {
 public:
  static HRESULT CheckIfPointsAreSame(const QOTMathPoint& a, const QOTMathPoint& b, bool& same, double tolerance);
  /// Parallel means that the lines of the two meet at no more than `tolerance` radians; a zero vector is parallel to
  /// nothing. `normal` receives their cross product, `opposite` whether they point against each other.
  static HRESULT CheckIfVectorsAreParallel(const QOTMathVector& a, const QOTMathVector& b, bool& parallel,
                                           double tolerance, QOTMathVector* normal = nullptr, bool* opposite = nullptr);

  static bool IsEqual(double a, double b, double tolerance) { return std::abs(a - b) <= tolerance; }
  static bool IsGreaterThan(double a, double b, double tolerance) { return a - b > tolerance; }
  /// The first number in a text, which may be a fraction: "DN100" gives 100, and "1 1/2in" gives 1.5.
  static HRESULT GetNumberFromString(const QOTUnicodeString& text, double& number);

  enum TurnStatus { kBendDoesNotFit = 0, kBendFits = 1, kNoBend = 2 };
  /// The bend at the origin of `after`, which must begin no earlier than the origin of `before` and end within the
  /// reach of `after`. The host bends at a computed point as at any other.
  static TurnStatus CheckTurnRadius(const QOTMathLine& before, const QOTMathLine& after, double radius,
                                    QOTMathPoint& firstTangentPoint, QOTMathPoint& secondTangentPoint,
                                    bool atComputedPoint, double& arcLength);
};

using QOTOrzMathServices = QOTRvxMathServices;
