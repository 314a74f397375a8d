/*
 * Classifies a copied point by the interfaces that it shares with its original, then passes the
 * original's inputs through a callback and sets the answers on the copy. The kind found in the
 * first step selects the getters and setters used in the second. Directional points take a path of
 * their own that fills gaps, while the other kinds with inputs go through a helper that overwrites
 * whatever the callback answers.
 */
#include "topology/PointInputs.h"

#include <features/QOTIPVQPoint.h>
#include <features/QOTIPVQPointKinds.h>
#include <routing/QOTIWqmRoutePoints.h>

#include "support/Points.h"

namespace rvx {
namespace {

QOTISpecObject_var ElementOf(const QOTIPVQDirection_var& direction) {
  QOTISpecObject_var element;
  if (direction) direction->GetElement(element);
  return element;
}

/// A point and its copy, both seen as the interface Point.
template <class Point>
class Pair {
 public:
  // The callback is kept by reference, so a pair must not outlive the one it was given; the pairs
  // here live only within a single case.
  Pair(const QOTISpecObject_var& original, const QOTISpecObject_var& copy, const ReimportInput& reimport)
      : original_(original), copy_(copy), reimport_(reimport) {}

  // Asks the original rather than the copy, so the answer does not depend on whether the callback
  // supplied a replacement.
  bool OriginalHas(HRESULT (Point::*get)(QOTISpecObject_var&)) const {
    QOTISpecObject_var input;
    (*original_.*get)(input);
    return input != nullptr;
  }

  // Returns the pair itself so that calls can be chained, and the inputs are then set in the order
  // of the chain.
  const Pair& Carry(HRESULT (Point::*get)(QOTISpecObject_var&),
                    HRESULT (Point::*set)(const QOTISpecObject_var&)) const {
    QOTISpecObject_var input;
    (*original_.*get)(input);
    // The input itself is tested, not the getter's result. The callback never sees a null input,
    // and a null answer means that the setter is not called.
    if (const QOTISpecObject_var import = input ? reimport_(input) : nullptr) (*copy_.*set)(import);
    return *this;
  }

  /// The copy keeps its direction feature; only the element of that is replaced.
  void CarryDirection(HRESULT (Point::*get)(QOTIPVQDirection_var&)) const {
    QOTIPVQDirection_var from;
    QOTIPVQDirection_var to;
    (*original_.*get)(from);
    (*copy_.*get)(to);
    // The copy's direction is checked first: without one to receive the element, the callback is
    // not asked to import anything.
    const QOTISpecObject_var element = to ? ElementOf(from) : nullptr;
    if (const QOTISpecObject_var import = element ? reimport_(element) : nullptr) to->SetElement(import);
  }

 private:
  QOTHandle<Point> original_;
  QOTHandle<Point> copy_;
  const ReimportInput& reimport_;
};

QOTIPVQDirection_var DirectionOf(QOTIWqmGeomDirectionalPoint& point) {
  QOTISpecObject_var direction;
  point.GetDirection(direction, QOTIWqmGeomDirectionalPoint::kMainDirection);
  return direction;
}

void CompleteDirectionalPoint(const QOTIWqmGeomDirectionalPoint_var& original,
                              const QOTIWqmGeomDirectionalPoint_var& copy, const ReimportInput& reimport) {
  // The callback runs only for an input that the original has and the copy lacks, so an input
  // already present on the copy is neither imported again nor replaced.
  const auto reimportIfMissing = [&](const QOTISpecObject_var& input, const QOTISpecObject_var& ofCopy) {
    return input && !ofCopy ? reimport(input) : nullptr;
  };
  const QOTIPVQDirection_var direction = DirectionOf(*copy);
  if (const auto element = reimportIfMissing(ElementOf(DirectionOf(*original)), ElementOf(direction))) {
    direction->SetElement(element);
  }
  // The reference point is handled apart from the direction, so either can be filled in while the
  // other stays.
  if (const auto reference = reimportIfMissing(BasePointOf(original), BasePointOf(copy))) {
    copy->SetReferencePoint(reference);
  }
}

using Between = QOTIPVQPointBetween;
using OnCurve = QOTIPVQPointOnCurve;
using OnPlane = QOTIPVQPointOnPlane;
using OnSurface = QOTIPVQPointOnSurface;
using Centre = QOTIPVQPointCenter;
using Tangent = QOTIPVQPointTangent;

template <class Point>
bool BothAre(const QOTISpecObject_var& original, const QOTISpecObject_var& copy) {
  return QOTHandle<Point>(original) && QOTHandle<Point>(copy);
}

}  // namespace

// The first match wins, so the order of the tests matters. A pair that answers both the
// directional and the on-curve interface is directional, and so only has its gaps filled.
PointKind KindOfCopiedPoint(const QOTISpecObject_var& original, const QOTISpecObject_var& copy) {
  if (BothAre<QOTIWqmGeomDirectionalPoint>(original, copy)) return PointKind::kDirectional;
  if (BothAre<QOTIPVQPointBetween>(original, copy)) return PointKind::kBetween;
  if (BothAre<QOTIPVQPointOnCurve>(original, copy)) return PointKind::kOnCurve;
  if (BothAre<QOTIPVQPointOnPlane>(original, copy)) return PointKind::kOnPlane;
  if (BothAre<QOTIPVQPointOnSurface>(original, copy)) return PointKind::kOnSurface;
  if (BothAre<QOTIPVQPointCenter>(original, copy)) return PointKind::kCentre;
  if (BothAre<QOTIPVQPointTangent>(original, copy)) return PointKind::kTangent;
  // Only the copy is asked here. An on-curve original whose copy is an on-plane point shares none
  // of the kinds above, and lands here without any input being carried.
  return QOTIPVQPoint_var(copy) ? PointKind::kOtherShapePoint : PointKind::kNoShapePoint;
}

// The kind must be the one that KindOfCopiedPoint gave for this same pair, because the handles are
// converted to its interface and used without a further test.
void ReimportInputs(PointKind kind, const QOTISpecObject_var& original, const QOTISpecObject_var& copy,
                    const ReimportInput& reimport) {
  switch (kind) {
    case PointKind::kDirectional:
      CompleteDirectionalPoint(original, copy, reimport);
      break;
    case PointKind::kBetween:
      Pair<Between>(original, copy, reimport)
          .Carry(&Between::GetInput3, &Between::SetInput3)
          .Carry(&Between::GetInput1, &Between::SetInput1)
          .Carry(&Between::GetInput2, &Between::SetInput2);
      break;
    case PointKind::kOnCurve:
      Pair<OnCurve>(original, copy, reimport)
          .Carry(&OnCurve::GetCurve, &OnCurve::SetCurve)
          .Carry(&OnCurve::GetReferencePoint, &OnCurve::SetReferencePoint);
      break;
    case PointKind::kOnPlane:
      // The fourth input is a direction, which the copy owns, so its element is exchanged instead
      // of the whole input.
      Pair<OnPlane>(original, copy, reimport)
          .Carry(&OnPlane::GetInput1, &OnPlane::SetInput1)
          .Carry(&OnPlane::GetInput2, &OnPlane::SetInput2)
          .Carry(&OnPlane::GetInput3, &OnPlane::SetInput3)
          .CarryDirection(&OnPlane::GetInput4);
      break;
    case PointKind::kOnSurface:
      Pair<OnSurface>(original, copy, reimport)
          .Carry(&OnSurface::GetInput1, &OnSurface::SetInput1)
          .Carry(&OnSurface::GetInput2, &OnSurface::SetInput2);
      break;
    case PointKind::kCentre:
      Pair<Centre>(original, copy, reimport).Carry(&Centre::GetInput1, &Centre::SetInput1);
      break;
    case PointKind::kTangent: {
      const Pair<Tangent> tangent(original, copy, reimport);
      tangent.Carry(&Tangent::GetInput1, &Tangent::SetInput1);
      // Without its curve the direction leads nowhere.
      if (tangent.OriginalHas(&Tangent::GetInput1)) tangent.CarryDirection(&Tangent::GetInput2);
      break;
    }
    case PointKind::kOtherShapePoint:
    case PointKind::kNoShapePoint:
      break;
  }
}

}  // namespace rvx
