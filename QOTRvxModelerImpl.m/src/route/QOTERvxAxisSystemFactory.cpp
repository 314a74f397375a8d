/*
 * Creates and redefines 3D axis systems from vectors, from a point and an element, or from two
 * points. The vector variant builds a complete frame and can aim the first axis at a new point.
 * The other two gather their arguments in a Bindings, pass them through CheckArguments, read
 * positions and directions, and leave the rest to Define, which computes a starting frame, creates
 * the axis system if there is none yet, binds it to the elements and updates it. CreateAxisSystem
 * and GroupUnderLayoutFeature also serve the creation between supports.
 */
#include "route/QOTERvxAxisSystemFactory.h"

#include <features/QOTIMechanicalFeature.h>
#include <features/QOTIPVQFactory.h>
#include <features/QOTISelection.h>
#include <geometry/QOTBody.h>
#include <math/QOTRvxMathServices.h>
#include <product/QOTIMovable.h>
#include <routing/QOTWqmServices.h>

#include "support/Domain.h"
#include "support/Features.h"
#include "support/Guarded.h"
#include "support/Units.h"

namespace rvx {
namespace {

using AxisSystem = QOTIMf3DAxisSystem;

/// What an axis system is to follow.
struct Bindings {
  QOTISpecObject* origin;
  QOTBaseUnknown* first;
  QOTBaseUnknown* third;    ///< May be null when there is a product.
  QOTBaseUnknown* product;  ///< May be null when there is a third element.
  // Both flags end up as axis types in Bind; they also turn the starting direction where the
  // element's own direction can be turned.
  bool invertFirst;
  bool invertThird;
};

AxisSystem::AxisType TypeFor(bool inverted) {
  return inverted ? AxisSystem::kOppositeDirection : AxisSystem::kSameDirection;
}

// Yields nothing unless all three components have a real value. The unit conversion scales them
// alike, so it does not affect the normalised direction.
std::optional<QOTMathVector> ComponentsOf(QOTIPVQDirection& direction) {
  QOTILmvParm_var xParameter, yParameter, zParameter;
  direction.GetComponents(xParameter, yParameter, zParameter);
  const std::optional<double> x = RealOf(xParameter), y = RealOf(yParameter), z = RealOf(zParameter);
  if (!x || !y || !z) return std::nullopt;
  return Normalized({ToMillimetres(*x), ToMillimetres(*y), ToMillimetres(*z)});
}

/// `invert` acts on an indicator only.
std::optional<QOTMathVector> GetDirectionOfElement(QOTBaseUnknown* element, bool invert) {
  // The order of the attempts matters for an element that can be seen in several ways: an
  // indicator with a readable direction wins over a line, a line over a plane, and a direction
  // feature comes last. An indicator whose direction cannot be read falls through to the others.
  QOTMathVector direction;
  if (const QOTIIndicatorDescription_var indicator{element};
      indicator && SUCCEEDED(indicator->GetDirection(direction))) {
    return invert ? Normalized(-direction) : direction;
  }
  if (const QOTLine_var line{element}) {
    line->GetDirection(direction);
    return direction;
  }
  if (const QOTPlane_var plane{element}) {
    QOTMathPlane mathPlane;
    plane->GetMathPlane(mathPlane);
    return mathPlane.GetNormal();
  }
  const QOTIPVQDirection_var feature(element);
  return feature ? ComponentsOf(*feature) : std::nullopt;
}

/// The product's own up direction, made perpendicular to `first`.
std::optional<QOTMathVector> ComputePerpendicularFromProduct(QOTBaseUnknown* product, const QOTMathVector& first) {
  return GuardedOr(std::optional<QOTMathVector>(), [&]() -> std::optional<QOTMathVector> {
    const QOTIMovable_var movable(product);
    if (!movable) return std::nullopt;
    QOTMathTransformation position;
    movable->GetPosition(position, movable);
    const QOTMathPlane plane = QOTOrz3DMathServices::ConvertTransfToPlane(position);

    // The double cross product removes from the plane normal its part along `first`. With first
    // (1,0,0) and normal (0.707,0,0.707), the inner product normalises to (0,1,0), and crossing
    // first with that gives (0,0,1).
    if (!AreParallel(first, plane.GetNormal())) {
      return Normalized(Cross(first, Normalized(Cross(plane.GetNormal(), first))));
    }
    // Here `first` runs along the normal, which leaves nothing to project, so the plane's second
    // direction takes over. If that is parallel too, the cross product would have no direction,
    // hence the empty result.
    if (AreParallel(first, plane.GetSecondDirection())) return std::nullopt;
    return Normalized(Cross(first, plane.GetSecondDirection()));
  });
}

// The third direction comes from the third element, else from the product, else it is the X
// direction. The second axis is third × first, so that Z and X give Y and the frame is
// right-handed.
QOTMathAxis StartingFrame(const QOTMathPoint& origin, const QOTMathVector& first, const Bindings& bindings) {
  std::optional<QOTMathVector> third = GetDirectionOfElement(bindings.third, bindings.invertThird);
  if (!third) third = ComputePerpendicularFromProduct(bindings.product, first);
  const QOTMathVector up = third.value_or(QOTMathI);
  QOTMathAxis frame;
  frame.Set(origin, first, Normalized(Cross(up, first)), up);
  return frame;
}

/// Whether the element was taken: one that cannot be seen as a feature would leave the axis bound to nothing.
bool BindAxis(AxisSystem& axisSystem, AxisSystem::Axis axis, QOTBaseUnknown* element) {
  const QOTISpecObject_var feature(element);
  return feature && SUCCEEDED(axisSystem.SetAxisElement(axis, feature));
}

/// Whether every element was taken.
bool Bind(AxisSystem& axisSystem, const Bindings& bindings) {
  axisSystem.SetOriginType(AxisSystem::kAtElement);
  bool bound = SUCCEEDED(axisSystem.SetOriginElement(bindings.origin));
  // A redefined axis system may still carry inversions from its earlier definition. All three
  // types are therefore reset before the flags are applied; the second axis has no flag and stays
  // in the same direction.
  for (const AxisSystem::Axis axis : {AxisSystem::kFirstAxis, AxisSystem::kSecondAxis, AxisSystem::kThirdAxis}) {
    axisSystem.SetAxisType(axis, AxisSystem::kSameDirection);
  }
  axisSystem.SetAxisType(AxisSystem::kFirstAxis, TypeFor(bindings.invertFirst));
  // A refusal is only noted in `bound`, so the remaining elements are still bound before the
  // failure is reported.
  bound &= BindAxis(axisSystem, AxisSystem::kFirstAxis, bindings.first);
  // Without a third element nothing is bound to the third axis here; the product has its say only
  // through the starting frame.
  if (bindings.third) {
    axisSystem.SetAxisType(AxisSystem::kThirdAxis, TypeFor(bindings.invertThird));
    bound &= BindAxis(axisSystem, AxisSystem::kThirdAxis, bindings.third);
  }
  return bound;
}

/// When the two points are swapped, the origin and axis 1 would for a moment be bound to one point.
void UnbindSwappedPoints(AxisSystem& axisSystem, const Bindings& bindings) {
  QOTISpecObject_var origin;
  QOTISpecObject_var aim;
  axisSystem.GetOriginElement(origin);
  axisSystem.GetAxisElement(AxisSystem::kFirstAxis, aim);
  // Example: the system runs from A to B and is redefined from B to A. The old aim B equals the
  // new origin, so axis 1 is freed; the old origin A equals the new aim, so the origin is freed.
  // Bind then sets both anew.
  if (aim == bindings.origin) axisSystem.SetAxisElement(AxisSystem::kFirstAxis, nullptr);
  if (origin == bindings.first) axisSystem.SetOriginElement(nullptr);
}

/// Where a redefinition finds out that it was given no axis system. Two points are held against its bindings, so they
/// look before they read anything; a point and an element look only when they bind it.
enum class RedefinedCheck { kWhenBound, kBeforeTheElements };

HRESULT CheckArguments(QOTBaseUnknown* container, const Bindings& bindings, QOTILinkableObject** axis, bool redefine,
                       RedefinedCheck check) {
  if (!axis || (redefine && !*axis)) return E_INVALIDARG;
  // On creation the pointer is overwritten without a release, so the caller must not keep a
  // reference in it. The null also tells Define to make a new axis system.
  if (!redefine) *axis = nullptr;
  if (!bindings.origin || !bindings.first) return E_INVALIDARG;
  // Only a creation needs a container that can make axis systems; a redefinition works on the one
  // given.
  if (!redefine && !QOTIMf3DAxisSystemFactory_var(container)) return E_FAIL;
  if (redefine && check == RedefinedCheck::kBeforeTheElements && !QOTIMf3DAxisSystem_var(*axis)) return E_FAIL;
  return bindings.third || bindings.product ? S_OK : E_INVALIDARG;
}

/// Redefines the axis system in `axis` or, when that is null, makes one. A new one is handed out also when its update
/// fails, since it stays in the part.
HRESULT Define(QOTBaseUnknown* container, const QOTMathPoint& origin, const QOTMathVector& first,
               const Bindings& bindings, QOTILinkableObject*& axis) {
  const QOTMathAxis frame = StartingFrame(origin, first, bindings);
  // The starting frame is used for a creation only. A redefinition takes its geometry from the new
  // bindings when it is updated.
  const QOTIMf3DAxisSystem_var axisSystem = axis ? QOTIMf3DAxisSystem_var(axis) : CreateAxisSystem(container, frame);
  if (!axisSystem || !Bind(*axisSystem, bindings)) return E_FAIL;
  const QOTISpecObject_var feature(axisSystem);
  const HRESULT updated = feature ? UpdateFeature(feature) : E_FAIL;
  // A redefinition returns the result of its update, a creation that of handing out the new axis
  // system.
  return axis ? updated : QOTHandOut(axisSystem, &axis);
}

// Creates a point feature at the target and binds axis 1 to it, so that the axis follows the point
// from then on. `targetPoint` is written only after the binding has succeeded.
HRESULT AimAtNewPoint(QOTBaseUnknown* container, AxisSystem& axisSystem, const QOTMathPoint& target,
                      QOTBaseUnknown** targetPoint) {
  const QOTIPVQFactory_var shapes(container);
  const QOTISpecObject_var point = shapes ? shapes->CreatePointFromCoordinates(target.x, target.y, target.z) : nullptr;
  if (!point || FAILED(axisSystem.SetAxisType(AxisSystem::kFirstAxis, AxisSystem::kSameDirection)) ||
      FAILED(axisSystem.SetAxisElement(AxisSystem::kFirstAxis, point))) {
    return E_FAIL;
  }
  return QOTHandOut(point, targetPoint);
}

}  // namespace

QOTIMf3DAxisSystem_var CreateAxisSystem(QOTBaseUnknown* container, const QOTMathAxis& frame) {
  const QOTIMf3DAxisSystemFactory_var factory(container);
  QOTIMf3DAxisSystem_var axisSystem;
  return factory && SUCCEEDED(factory->CreateAxisSystem(frame, axisSystem)) ? axisSystem : nullptr;
}

HRESULT GroupUnderLayoutFeature(const QOTIContainer_var& container, const QOTISpecObject_var& father,
                                const QOTListValQOTBaseUnknown_var& features, QOTIWqmGeomPort::Type kind) {
  if (!container || !father || features.IsEmpty()) return E_INVALIDARG;
  return Guarded([&] {
    const QOTIWqmFactory_var factory(container);
    const QOTIMechanicalFeature_var group = factory ? factory->CreateLayoutFeature(kind) : nullptr;
    if (!group) return E_FAIL;
    // Features that are not mechanical are skipped, and the result of a single move is not looked
    // at; the return value depends on the group's own move.
    for (const QOTBaseUnknown_var& feature : features) {
      if (const QOTIMechanicalFeature_var member{feature}) member->MoveUnder(group);
    }
    return group->MoveUnder(father);
  });
}

HRESULT QOTERvxAxisSystemFactory::CreateAxisSystemFromVectors(const QOTMathPoint& origin, const QOTMathVector& first,
                                                              const QOTMathVector& third, const int& groupingMode,
                                                              QOTBaseUnknown** axis, const QOTMathPoint* target,
                                                              QOTBaseUnknown** targetPoint) {
  // Unlike the other variants, this one requires `*axis` to be null on entry and accepts no
  // grouping mode besides the two named.
  if ((groupingMode != kUngrouped && groupingMode != kGrouped) || !axis || *axis) return E_INVALIDARG;
  // A target and the output for its point come together or not at all.
  const bool outputFitsTarget = target ? targetPoint && !*targetPoint : !targetPoint;
  // With a target, `first` is ignored. From origin (0,0,0) to target (100,0,0) the direction is
  // (100,0,0), normalised below to (1,0,0); a third vector (0,0,2) becomes (0,0,1), and the second
  // axis is (0,1,0).
  const QOTMathVector direction = target ? *target - origin : first;
  // Written as a negation, the length test also turns down a direction whose norm is not a number.
  // The orthogonality test works on the vectors as given, before they are normalised.
  if (!outputFitsTarget || (target && !(direction.Norm() > 0.0)) || !direction.IsOrthogonal(third)) return E_INVALIDARG;

  const QOTMathVector x = Normalized(direction);
  const QOTMathVector z = Normalized(third);
  QOTMathAxis frame;
  if (FAILED(frame.Set(origin, x, Normalized(Cross(z, x)), z))) return E_FAIL;
  const QOTIMf3DAxisSystem_var axisSystem = CreateAxisSystem(this, frame);
  if (!axisSystem || (target && FAILED(AimAtNewPoint(this, *axisSystem, *target, targetPoint)))) return E_FAIL;

  if (groupingMode == kGrouped) {
    const QOTIContainer_var container(this);
    const QOTISpecObject_var feature(axisSystem);
    // The father is read before the axis system is moved, because the layout feature is to take
    // its place there.
    const QOTISpecObject_var father = feature ? feature->GetFather() : nullptr;
    if (!container || !father) return E_FAIL;
    // The result is not used: an axis system that could not be grouped is still handed out.
    GroupUnderLayoutFeature(container, father, {axisSystem},
                            target ? QOTIWqmGeomPort::kByPoint : QOTIWqmGeomPort::kByDirection);
  }
  return QOTHandOut(axisSystem, axis);
}

HRESULT QOTERvxAxisSystemFactory::CreateAxisSystemFromPointAndElement(
    QOTISpecObject* origin, QOTBaseUnknown* firstElement, QOTILinkableObject** axis, QOTBaseUnknown* thirdElement,
    QOTBaseUnknown* product, const int& invertFirst, const int& invertThird, bool redefine) {
  // The flags arrive as integers, and any value but zero inverts.
  const Bindings bindings{origin, firstElement, thirdElement, product, invertFirst != 0, invertThird != 0};
  if (const HRESULT result = CheckArguments(this, bindings, axis, redefine, RedefinedCheck::kWhenBound);
      FAILED(result)) {
    return result;
  }

  const std::optional<QOTMathPoint> position = PositionOf(origin);
  // The flag turns the direction of an indicator only. For a line, a plane or a direction feature
  // the inversion shows first in the axis type that Bind sets.
  const std::optional<QOTMathVector> direction = GetDirectionOfElement(firstElement, bindings.invertFirst);
  if (!position || !direction) return E_FAIL;
  return Guarded([&] { return Define(this, *position, *direction, bindings, *axis); });
}

HRESULT QOTERvxAxisSystemFactory::CreateAxisSystemFromTwoPoints(QOTISpecObject* origin, QOTISpecObject* secondPoint,
                                                                QOTILinkableObject** axis, QOTBaseUnknown* thirdElement,
                                                                QOTBaseUnknown* product, const int& invertFirst,
                                                                const int& invertThird, bool redefine) {
  const Bindings bindings{origin, secondPoint, thirdElement, product, invertFirst != 0, invertThird != 0};
  if (const HRESULT result = CheckArguments(this, bindings, axis, redefine, RedefinedCheck::kBeforeTheElements);
      FAILED(result)) {
    return result;
  }

  // CheckArguments has set `*axis` to null for a creation, so `existing` is null then and no
  // points are unbound.
  const QOTIMf3DAxisSystem_var existing(*axis);
  const std::optional<QOTMathPoint> from = PositionOf(origin);
  const std::optional<QOTMathPoint> to = PositionOf(secondPoint);
  if (!from || !to) return E_FAIL;
  return Guarded([&] {
    const QOTMathVector direction = Normalized(*to - *from);
    // This must come before Define binds the new points, and it comes after both positions were
    // read, so that an unreadable point leaves the old bindings alone.
    if (existing) UnbindSwappedPoints(*existing, bindings);
    // Points carry no direction that could be inverted for them, so the starting direction is
    // turned here to agree with the axis type. From (0,0,0) to (50,0,0), inverted, axis 1 starts
    // as (-1,0,0).
    return Define(this, *from, bindings.invertFirst ? -direction : direction, bindings, *axis);
  });
}

}  // namespace rvx
