#pragma once

#include <math/QOTMathVector.h>
#include <runtime/QOTInterface.h>

inline constexpr char kDuctOrientAlgoClass[] = "QOTOrzDuctOrientAlgo";

/// Carries the up direction of a section along a polyline without twist. Made by QOTInstantiateComponent.
QOT_DECLARE_INTERFACE(QOTIOrzDuctOrientAlgo);
class QOTIOrzDuctOrientAlgo : public QOTInterface<IID_QOTIOrzDuctOrientAlgo> {
 public:
  enum ReferencePlace { kAtFirstPoint = 1 };

  virtual HRESULT SetPoints(const QOTListValQOTMathPoint& points) = 0;
  virtual HRESULT SetOrientationReference(const QOTMathVector& up, ReferencePlace place) = 0;
  HRESULT SetReferenceDirection(const QOTMathVector& up, ReferencePlace place) {
    return SetOrientationReference(up, place);
  }
  // The section at the start and at the end. Without twist the result does not depend on them; they must be positive.
  virtual HRESULT SetDimensions(double height, double width) = 0;
  virtual HRESULT SetSecondDimensions(double height, double width) = 0;

  virtual HRESULT Compute() = 0;
  /// The up direction on the segment that leaves the point; for the last point, on the one that arrives.
  virtual HRESULT GetOrientation(int index, QOTMathVector& up) = 0;
};
