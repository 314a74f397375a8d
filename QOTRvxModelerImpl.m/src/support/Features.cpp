/*
 * Wraps platform services for updating, hiding, painting, deleting and locating features, so that
 * callers get a null handle, an empty optional or an HRESULT instead of out-parameters. The
 * helpers keep no state between calls. Positions come from the geometry as it stands, unless the
 * caller picks the variant that updates the point first.
 */
#include "support/Features.h"

#include <math/QOTRvxMathServices.h>
#include <routing/QOTOrzServices.h>
#include <routing/QOTRvxGeometryServices.h>

#include "support/Guarded.h"

namespace rvx {

HRESULT UpdateFeature(const QOTISpecObject_var& feature, UpdateMode mode) {
  return QOTOrzSpecUpdate::UpdateSP(feature, mode == UpdateMode::kSilent, "");
}

HRESULT Hide(QOTBaseUnknown* feature) { return QOTRvxGeometryServices::SetVisibility(feature, kHidden); }

HRESULT HidePartGeometry(const QOTIPrtPart_var& part) {
  if (!part) return E_INVALIDARG;
  // A platform error raised while listing or hiding ends the loop and comes back as E_FAIL,
  // whereas a failure code from Hide lets it continue. A part with no geometry features gives
  // S_OK.
  return Guarded([&] {
    HRESULT result = S_OK;
    for (const QOTISpecObject_var& feature : part->ListGeometryFeatures()) result = Hide(feature);
    return result;
  });
}

HRESULT Paint(const QOTIVisProperties_var& feature, const QOTVisPropertiesValues::Color& colour, int opacity) {
  if (!feature) return E_FAIL;
  QOTVisPropertiesValues values;
  values.SetColor(colour.red, colour.green, colour.blue);
  values.SetOpacity(opacity);
  const HRESULT coloured =
      feature->ApplyProperties(values, QOTIVisProperties::kColor, QOTIVisProperties::kWholeFeature);
  // Colour and opacity are applied in two calls, so a failure here leaves the opacity as it was,
  // while a failure of the second call leaves the new colour in place.
  if (FAILED(coloured)) return coloured;
  return feature->ApplyProperties(values, QOTIVisProperties::kOpacity, QOTIVisProperties::kWholeFeature);
}

bool IsUnused(const QOTIStructureAnalyse_var& feature) {
  // A null handle counts as used, so a caller that removes unused features does not act on it.
  if (!feature) return false;
  QOTListValQOTBaseUnknown_var users;
  feature->ListUsers(QOTBaseUnknown::ClassName(), users);
  return users.IsEmpty();
}

HRESULT DeleteFeature(QOTBaseUnknown* feature) {
  QOTIOrzLifeCycleServices_var services;
  QOTOrzServicesFactory::CreateQOTIOrzLifeCycleServices(services.Put());
  return services ? services->DeleteObject(feature) : E_FAIL;
}

QOTIPrtPart_var PartHolding(QOTBaseUnknown* feature) {
  QOTIPrtPart_var part;
  return SUCCEEDED(QOTOrzPartServices::GetPartFromPartElement(feature, part)) ? part : nullptr;
}

QOTListValQOTISpecObject_var ChildrenOf(QOTBaseUnknown* feature, const char* interfaceName) {
  QOTListValQOTISpecObject_var children;
  if (const QOTIDescendants_var descendants{feature}) descendants->GetAllChildren(interfaceName, children);
  return children;
}

std::optional<QOTMathPoint> PositionOf(const QOTISpecObject_var& point, QOTBaseUnknown* context) {
  QOTMathPoint position;
  if (FAILED(QOTRvxGeometryServices::GetMathPoint(point, position, context))) return std::nullopt;
  return position;
}

std::optional<QOTMathPoint> CurrentPositionOf(const QOTISpecObject_var& point, QOTBaseUnknown* context) {
  // The update comes first because a position read from a point that is out of date would be the
  // old one.
  return SUCCEEDED(UpdateFeature(point)) ? PositionOf(point, context) : std::nullopt;
}

QOTISpecObject_var CreateCoordPoint(const QOTMathPoint& position, const QOTISpecObject_var& father) {
  QOTISpecObject_var point;
  return SUCCEEDED(QOTRvxGeometryServices::CreateCoordPoint(position, father, point.Put(), kHidden)) ? point : nullptr;
}

bool AreParallel(const QOTMathVector& a, const QOTMathVector& b, double tolerance) {
  bool parallel = false;
  // Needs both a successful check and a positive answer, so a failed comparison reads as not
  // parallel.
  return SUCCEEDED(QOTRvxMathServices::CheckIfVectorsAreParallel(a, b, parallel, tolerance)) && parallel;
}

}  // namespace rvx
