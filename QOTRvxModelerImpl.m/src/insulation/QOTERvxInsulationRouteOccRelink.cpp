#include <cmath>

#include <features/QOTICutAndPastable.h>
#include <routing/QOTIOrzObject.h>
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

  QOTISpecObject_var oldNode;
  if (const QOTIPVQPointOnCurve_var onCurve{endPoint}) {
    onCurve->GetReferencePoint(oldNode);
    if (FAILED(onCurve->SetReferencePoint(node)) || (length && FAILED(SetDistance(onCurve, *length)))) return E_FAIL;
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
