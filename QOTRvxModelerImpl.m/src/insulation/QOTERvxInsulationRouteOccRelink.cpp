#include <cmath>
#include <optional>

#include <features/QOTICutAndPastable.h>
#include <routing/QOTIOrzObject.h>
#include <routing/QOTRvxGeometryServices.h>
#include <runtime/QOTIAlias.h>

#include "insulation/QOTERvxInsulationRouteOcc.h"
#include "insulation/RouteNodes.h"
#include "insulation/SpanFeatures.h"
#include "support/Features.h"
#include "support/Guarded.h"
#include "support/Imports.h"
#include "support/Products.h"
#include "support/Routes.h"
#include "support/Units.h"

namespace rvx {
namespace {

void HandNameOn(const QOTIAlias_var& oldNode, const QOTIAlias_var& newNode) {
  if (!oldNode || !newNode) return;
  const bool namedAsEnd = newNode->GetAlias().SearchSubString("InsulationEnd") >= 0;
  if (!namedAsEnd) newNode->SetAlias(oldNode->GetAlias());
}

/// A node whose users cannot be listed stays, and so does one that cannot be removed.
HRESULT RemoveIfUnused(const QOTISpecObject_var& node) {
  const QOTICutAndPastable_var container(node->GetFeatureContainer());
  const QOTIStructureAnalyse_var structure(node);
  if (!container || !structure) return E_FAIL;

  Guarded([&] { return IsUnused(structure) ? container->Remove({node}) : S_FALSE; });
  return S_OK;
}

/// The results do not count: until both ends and the curve have moved, an insulation may well have no shape.
void TryToUpdate(const QOTISpecObject_var& split, const QOTISpecObject_var& part) {
  UpdateFeature(split);
  UpdateFeature(part);
}

/// In millimetres from the start of the curve; nothing when it cannot be read.
std::optional<double> AlongCurve(const QOTISpecObject_var& point, const QOTISpecObject_var& curve) {
  double along = 0.0;
  if (FAILED(QOTRvxGeometryServices::GetPointPositionOnCurve(point, curve, along, nullptr, nullptr, nullptr))) {
    return std::nullopt;
  }
  return along;
}

/// Whether an end set `length` metres from `node` lies on the curve and short of the other end, which it must not meet
/// or pass. An end keeps the side of the other end that it has. A node on a bend stands off the curve and counts from
/// the nearest place on it. Where the curve does not follow the node's route, as while the insulation is moved to
/// another route before it takes that route's curve, nothing can be told yet, and the end may go there. Any other read
/// that fails refuses it.
bool MayLieAt(const QOTIPVQPointOnCurve_var& end, const QOTISpecObject_var& otherEnd, const QOTISpecObject_var& curve,
              const QOTISpecObject_var& node, QOTBaseUnknown* route, QOTBaseUnknown* insulation, double length) {
  if (!curve) return false;
  const std::optional<ImportSource> source = SourceOf(curve, insulation);
  if (!source || source->product != route) return true;

  QOTPVQOrientation orientation = kSameOrientation;
  QOTMathPoint curveEnd;
  double curveLength = 0.0;
  const std::optional<double> nodeAlong = AlongCurve(node, curve);
  if (!nodeAlong || FAILED(end->GetOrientation(orientation)) ||
      FAILED(QOTRvxGeometryServices::GetMathPointOnCurveFromLength(curve, 1.0, curveEnd)) ||
      FAILED(QOTRvxGeometryServices::GetPointPositionOnCurve(curveEnd, curve, curveLength, nullptr))) {
    return false;
  }

  const bool backward = length < 0.0 || orientation == kInvertedOrientation;
  const double along = *nodeAlong + (backward ? -1.0 : 1.0) * ToMillimetres(std::abs(length));
  if (along < -kGeometricTolerance || along > curveLength + kGeometricTolerance) return false;
  const std::optional<double> ownAlong = AlongCurve(end, curve);
  const std::optional<double> otherAlong = AlongCurve(otherEnd, curve);
  if (!ownAlong || !otherAlong) return false;
  const double before = *ownAlong - *otherAlong;
  const double after = along - *otherAlong;
  return std::abs(after) > kGeometricTolerance &&
         (std::abs(before) <= kGeometricTolerance || (before > 0) == (after > 0));
}

QOTISpecObject_var CreateLimitPointOnCurve(const QOTISpecObject_var& curve, const QOTISpecObject_var& referencePoint) {
  return CreatePointAtLength(curve, referencePoint, 0.0, kSameOrientation);
}

}  // namespace

HRESULT QOTERvxInsulationRouteOcc::RelinkEnd(QOTBaseUnknown* endPoint, QOTBaseUnknown* newNode, QOTBaseUnknown* route,
                                             const double* length) {
  if (!endPoint || !newNode || !route) return E_INVALIDARG;
  const Guide guide = GetGuide();
  const bool isFirst = guide.first == endPoint;
  const bool isSecond = guide.second == endPoint;
  const QOTISpecObject_var part = PartOf(this);
  if (!guide || isFirst == isSecond || !part || !QOTIFluRouteOcc_var(route)) return E_FAIL;

  const QOTISpecObject_var source =
      IsSeenThroughControlPoints(route) ? PointFeatureOf(newNode) : QOTISpecObject_var(newNode);
  const QOTISpecObject_var node = source ? ImportInto(part, source, route, this) : nullptr;
  if (!node) return E_FAIL;

  // A length that puts the end off the route, or onto or past the other end, leaves the insulation as it was; so does
  // one for an end that is its node itself, which holds no distance from it.
  const QOTIPVQPointOnCurve_var onCurve(endPoint);
  const bool refused = length && (onCurve ? !MayLieAt(onCurve, isFirst ? guide.second : guide.first, guide.Curve(),
                                                      node, route, this, *length)
                                          : ToMillimetres(std::abs(*length)) > kGeometricTolerance);
  if (refused) {
    RemoveIfUnused(node);
    return E_FAIL;
  }

  QOTISpecObject_var oldNode;
  if (onCurve) {
    if (FAILED(onCurve->GetReferencePoint(oldNode)) || FAILED(onCurve->SetReferencePoint(node)) ||
        (length && FAILED(SetDistance(onCurve, *length)))) {
      return E_FAIL;
    }
  } else {
    oldNode = endPoint;
    if (FAILED(guide.split->SetLimit(node, isFirst ? QOTIPVQSplit::kFirstLimit : QOTIPVQSplit::kSecondLimit))) {
      return E_FAIL;
    }
  }

  HandNameOn(oldNode, node);
  if (oldNode && FAILED(RemoveIfUnused(oldNode))) return E_FAIL;
  TryToUpdate(guide.split, part);
  return S_OK;
}

HRESULT QOTERvxInsulationRouteOcc::SetDistance(const QOTIPVQPointOnCurve_var& point, double length) {
  QOTILmvParm_var distance;
  if (FAILED(point->GetLength(distance)) || !distance) return E_FAIL;
  if (length < 0.0 && FAILED(point->SetOrientation(kInvertedOrientation))) return E_FAIL;
  double ownLength = 0.0;
  if (FAILED(GetInsulationLength(ownLength))) return E_FAIL;

  QOTIParmManipulator_var range = distance->GetRangeControl();
  if (!range) range = distance->CreateRangeControl();
  range->SetRange(0.0, QOTIParmManipulator::kIncluded, ToMillimetres(ownLength + std::abs(length)),
                  QOTIParmManipulator::kExcluded);
  return distance->SetRealValue(std::abs(length));
}

HRESULT QOTERvxInsulationRouteOcc::ReimportCurve(QOTBaseUnknown* route) {
  if (!route) return E_INVALIDARG;
  const Guide guide = GetGuide();
  const QOTISpecObject_var oldCurve = guide.Curve();
  const QOTISpecObject_var part = PartOf(this);
  const QOTISpecObject_var routeCurve = CentreCurveOf(GeomRouteOf(QOTIRvxRoute_var(route)));
  if (!oldCurve || !part || !routeCurve) return E_FAIL;

  const QOTISpecObject_var curve = ImportInto(part, routeCurve, route, this);
  if (!curve) return E_FAIL;
  if (const QOTIAlias_var oldName{oldCurve}) Rename(curve, oldName->GetAlias());

  const QOTIPVQPointOnCurve_var first(guide.first);
  const QOTIPVQPointOnCurve_var second(guide.second);
  if (!guide || !first != !second) return E_FAIL;
  // The old curve must not go while anything still lies on it.
  if (first && (FAILED(first->SetCurve(curve)) || FAILED(second->SetCurve(curve)))) return E_FAIL;
  if (FAILED(guide.split->SetElement(curve))) return E_FAIL;

  const QOTICutAndPastable_var container(oldCurve->GetFeatureContainer());
  if (!container) return E_FAIL;
  container->Remove({oldCurve});
  TryToUpdate(guide.split, part);
  return S_OK;
}

HRESULT QOTERvxInsulationRouteOcc::RecreateEndPoints(QOTBaseUnknown** point1, QOTBaseUnknown** point2) {
  if (!point1 || !point2 || *point1 || *point2) return E_INVALIDARG;
  const Guide guide = GetGuide();
  if (!guide || QOTIPVQPointOnCurve_var(guide.first) || QOTIPVQPointOnCurve_var(guide.second)) return E_FAIL;

  const QOTISpecObject_var first = CreateLimitPointOnCurve(guide.Curve(), guide.first);
  const QOTISpecObject_var second = first ? CreateLimitPointOnCurve(guide.Curve(), guide.second) : nullptr;
  if (!second || FAILED(guide.split->SetLimit(first, QOTIPVQSplit::kFirstLimit)) ||
      FAILED(guide.split->SetLimit(second, QOTIPVQSplit::kSecondLimit))) {
    return E_FAIL;
  }
  QOTHandOut(first, point1);
  return QOTHandOut(second, point2);
}

}  // namespace rvx
