/*
 * Answers the questions a route asks of a port when the port is an axis system. The element
 * getters look for what is bound to the origin or to an axis and, on the port of a route, fall
 * back on features made from the axis system's own vertex and edges. The geometric getters share
 * one path: read a point or a direction in local coordinates, then carry it by the position of the
 * placed object. Nothing is stored here, so each call queries the axis system afresh.
 */
#include "route/QOTERvxPortAxis.h"

#include <geometry/QOTBody.h>
#include <routing/QOTIFluMovable.h>
#include <routing/QOTIRvxRoute.h>
#include <routing/QOTIWqmGeomRoute.h>

#include "support/Features.h"
#include "support/Guarded.h"
#include "support/Products.h"
#include "support/Results.h"

namespace rvx {
namespace {

constexpr QOTIMf3DAxisSystem::Axis kFirstAxis = QOTIMf3DAxisSystem::kFirstAxis;
constexpr QOTIMf3DAxisSystem::Axis kThirdAxis = QOTIMf3DAxisSystem::kThirdAxis;
constexpr std::nullopt_t kOrigin = std::nullopt;

// With a context, the position is the one the movable gives for that context. Without one it is
// the absolute position, and only that branch can report a failure.
std::optional<QOTMathTransformation> PlacementOf(QOTIFluMovable& movable, const QOTIMovable_var& context) {
  if (context) return movable.GetPosition(context);
  QOTMathTransformation placement;
  if (FAILED(movable.GetAbsPosition(placement, kWithRootPlacement))) return std::nullopt;
  return placement;
}

// The two overloads let GetPlaced carry either shape. A placement that only shifts by (10, 0, 0)
// takes the point (1, 2, 3) to (11, 2, 3).
QOTMathPoint Carried(const QOTMathTransformation& placement, const QOTMathPoint& point) { return placement * point; }

// Directions are brought back to unit length, so callers may compare them or scale them by a
// distance.
QOTMathVector Carried(const QOTMathTransformation& placement, const QOTMathVector& direction) {
  return Normalized(placement * direction);
}

}  // namespace

HRESULT QOTERvxPortAxis::GetOriginElement(QOTISpecObject** element) {
  // An output that already holds a pointer is refused, whereas the axis getters reset theirs.
  if (!element || *element) return E_INVALIDARG;
  return Guarded([&] {
    // The status alone is not enough, because GetRoutePointOriginElement also succeeds when it
    // found nothing.
    if (SUCCEEDED(GetRoutePointOriginElement(element)) && *element) return S_OK;
    return QOTHandOut(FeaturizeOnRoute(kOrigin), element);
  });
}

HRESULT QOTERvxPortAxis::GetRoutePointOriginElement(QOTISpecObject** element) {
  if (!element || *element) return E_INVALIDARG;
  const QOTIStructureAnalyse_var structure(this);
  if (!structure) return E_FAIL;

  return GuardedOr(S_OK, [&] {
    QOTISpecObject_var found = RoutePointOnPort(*structure);
    const QOTIMf3DAxisSystem_var axisSystem(this);
    // A route point built on the port wins over the element bound to the origin. Both may be
    // missing, and the call then succeeds with a null element.
    if (!found && axisSystem) axisSystem->GetOriginElement(found);
    *element = found.Detach();
    return S_OK;
  });
}

HRESULT QOTERvxPortAxis::GetAxisPoint(QOTISpecObject** point) {
  if (!Reset(point)) return E_INVALIDARG;
  // The element bound to the first axis counts only if it is itself a point; for a line the
  // conversion gives null.
  return Guarded([&] { return QOTHandOut(QOTPoint_var(DefinitionOf(kFirstAxis)), point); });
}

HRESULT QOTERvxPortAxis::GetFirstAxisElement(QOTISpecObject** element) { return GetAxisElement(kFirstAxis, element); }

HRESULT QOTERvxPortAxis::GetFirstAxisDefinition(QOTISpecObject** element) {
  return GetAxisDefinition(kFirstAxis, element);
}

HRESULT QOTERvxPortAxis::GetThirdAxisElement(QOTISpecObject** element) { return GetAxisElement(kThirdAxis, element); }

HRESULT QOTERvxPortAxis::GetThirdAxisDefinition(QOTISpecObject** element) {
  return GetAxisDefinition(kThirdAxis, element);
}

HRESULT QOTERvxPortAxis::GetPortType(int& type) {
  // Set before anything can fail, because the method reports S_OK in every case and the caller has
  // only the type to go by.
  type = kPlainAxisSystem;
  return GuardedOr(S_OK, [&] {
    const QOTISpecObject_var feature(this);
    // A port that belongs to a layout port takes its type from there. Otherwise a point bound to
    // the first axis makes the difference.
    if (const QOTIWqmGeomPort_var layoutPort{feature ? feature->GetFather() : nullptr}) {
      layoutPort->GetPortType(type);
    } else if (QOTISpecObject_var point; SUCCEEDED(GetAxisPoint(point.Put()))) {
      type = kAxisAimedAtPoint;
    }
    return S_OK;
  });
}

/// `readLocal` reads a point or a direction in the coordinates of the part. `result` is written only on success.
template <class Shape, class ReadLocal>
HRESULT QOTERvxPortAxis::GetPlaced(QOTBaseUnknown* placed, const QOTIMovable_var& context, Shape& result,
                                   ReadLocal readLocal) {
  const QOTIFluMovable_var movable(placed);
  if (!movable) return E_INVALIDARG;

  return Guarded([&] {
    const QOTIMf3DAxisSystem_var axisSystem(this);
    Shape local;
    // The local shape goes to a temporary, so a failed read or a missing placement leaves the
    // caller's default in place.
    if (!axisSystem || FAILED(readLocal(*axisSystem, local))) return E_FAIL;
    const std::optional<QOTMathTransformation> placement = PlacementOf(*movable, context);
    if (!placement) return E_FAIL;
    result = Carried(*placement, local);
    return S_OK;
  });
}

HRESULT QOTERvxPortAxis::GetPortOrigin(QOTBaseUnknown* placed, const QOTIMovable_var& context, QOTMathPoint& origin) {
  origin = {};
  return GetPlaced(placed, context, origin,
                   [](QOTIMf3DAxisSystem& axisSystem, QOTMathPoint& local) { return axisSystem.GetOrigin(local); });
}

HRESULT QOTERvxPortAxis::GetPortOriginFromPoint(QOTBaseUnknown* placed, const QOTIMovable_var& context,
                                                QOTMathPoint& origin) {
  origin = {};
  return GetPlaced(placed, context, origin, [this](QOTIMf3DAxisSystem&, QOTMathPoint& local) {
    QOTISpecObject_var point;
    // The status is dropped here, since whether a position can be read decides the outcome below.
    GetAxisPoint(point.Put());
    const std::optional<QOTMathPoint> position = PositionOf(point);
    local = position.value_or(local);
    return position ? S_OK : E_FAIL;
  });
}

HRESULT QOTERvxPortAxis::GetPortDirection(QOTBaseUnknown* placed, const QOTIMovable_var& context,
                                          QOTMathVector& direction) {
  // This value stays after a failure and looks like a real direction, so callers have to check the
  // status.
  direction = QOTMathI;
  return GetPlaced(placed, context, direction, [](QOTIMf3DAxisSystem& axisSystem, QOTMathVector& local) {
    QOTMathVector second;
    return axisSystem.GetVectors(local, second);
  });
}

HRESULT QOTERvxPortAxis::GetPortUpDirection(QOTBaseUnknown* placed, const QOTIMovable_var& context, QOTMathVector& up) {
  up = QOTMathI;
  return GetPlaced(placed, context, up, [](QOTIMf3DAxisSystem& axisSystem, QOTMathVector& local) {
    QOTMathVector first;
    QOTMathVector second;
    const HRESULT result = axisSystem.GetVectors(first, second);
    // Up is the cross product of the first two axes: (1, 0, 0) and (0, 1, 0) give (0, 0, 1). If
    // the vectors could not be read, GetPlaced discards this value because of the status returned.
    local = Normalized(Cross(first, second));
    return result;
  });
}

HRESULT QOTERvxPortAxis::CheckFirstAxisType() { return CheckAxisIsReversed(kFirstAxis); }
HRESULT QOTERvxPortAxis::CheckThirdAxisType() { return CheckAxisIsReversed(kThirdAxis); }

// S_OK needs both a port defined by a point and a reversed first axis. A plain axis system fails
// whatever its axes are.
HRESULT QOTERvxPortAxis::CheckPortAxisType() {
  int type = -1;
  GetPortType(type);
  return type == QOTIWqmGeomPort::kByPoint || type == kAxisAimedAtPoint ? CheckFirstAxisType() : E_FAIL;
}

/// Of several points that are built on the port, none stands for it.
QOTISpecObject_var QOTERvxPortAxis::RoutePointOnPort(QOTIStructureAnalyse& structure) {
  QOTListValQOTBaseUnknown_var users;
  structure.ListUsers(QOTIEngPointCoord::ClassName(), users);
  // The list counts from 1. A single user that is no port point also gives null.
  return users.Size() == 1 ? QOTIWqmGeomPortPoint_var(users[1]) : nullptr;
}

QOTISpecObject_var QOTERvxPortAxis::DefinitionOf(Axis axis) {
  const QOTIMf3DAxisSystem_var axisSystem(this);
  QOTISpecObject_var element;
  return axisSystem && SUCCEEDED(axisSystem->GetAxisElement(axis, element)) ? element : nullptr;
}

// Unlike GetAxisDefinition, this may create a feature when nothing is bound to the axis.
HRESULT QOTERvxPortAxis::GetAxisElement(Axis axis, QOTISpecObject** element) {
  if (!Reset(element)) return E_INVALIDARG;
  return Guarded([&] {
    if (SUCCEEDED(GetAxisDefinition(axis, element)) && *element) return S_OK;
    return QOTHandOut(FeaturizeOnRoute(axis), element);
  });
}

HRESULT QOTERvxPortAxis::GetAxisDefinition(Axis axis, QOTISpecObject** element) {
  if (!Reset(element)) return E_INVALIDARG;
  *element = GuardedOr(QOTISpecObject_var(), [&] { return DefinitionOf(axis); }).Detach();
  // Success with a null element means that nothing is bound to the axis.
  return S_OK;
}

/// The port of a route is bound to no elements, so its own vertex and edges stand in for them.
QOTISpecObject_var QOTERvxPortAxis::FeaturizeOnRoute(std::optional<Axis> axis) {
  const QOTIMf3DAxisSystem_var axisSystem(this);
  // An axis system outside a route gets no feature, and the caller receives null.
  if (!axisSystem || !QOTIRvxRoute_var(ProductOwning(this))) return nullptr;

  QOTBaseUnknown_var subElement;
  const HRESULT found =
      axis ? axisSystem->GetAxisSubElement(*axis, subElement) : axisSystem->GetOriginSubElement(subElement);
  const QOTIFeaturize_var featurize(subElement);
  return SUCCEEDED(found) && featurize ? featurize->Featurize(MfPermanentBody) : nullptr;
}

// S_OK means reversed. E_FAIL covers both an axis that is not reversed and one whose type cannot
// be read.
HRESULT QOTERvxPortAxis::CheckAxisIsReversed(Axis axis) {
  const QOTIMf3DAxisSystem_var axisSystem(this);
  QOTIMf3DAxisSystem::AxisType type = QOTIMf3DAxisSystem::kSameDirection;
  if (!axisSystem || FAILED(axisSystem->GetAxisType(axis, type))) return E_FAIL;
  return type == QOTIMf3DAxisSystem::kOppositeDirection ? S_OK : E_FAIL;
}

}  // namespace rvx
