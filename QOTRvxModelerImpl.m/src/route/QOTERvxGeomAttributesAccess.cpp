/*
 * Gives access by name to a route's bend radius, minimum tangent length and number of points.
 * Reading and writing both go through GetRouteGeometry, which first brings the route into design
 * mode. Lengths are exchanged as parameters in metres but set on the geometry in millimetres, and
 * the event methods obtain their parameter through GetAttribute.
 */
#include "route/QOTERvxGeomAttributesAccess.h"

#include <knowledge/QOTIParmEvents.h>
#include <routing/QOTOrzServices.h>
#include <routing/QOTRvxUpdateServices.h>
#include <runtime/QOTError.h>

#include "support/Domain.h"
#include "support/Routes.h"
#include "support/Units.h"

namespace rvx {
namespace {

constexpr char kBendRadius[] = "TZ_BendRadius";
constexpr char kMinTangentLength[] = "TZ_MinTangentLength";
constexpr char kPointCount[] = "NbPoints";

bool Matches(const QOTUnicodeString& name, const char* attribute) {
  // Any outcome of the comparison but "different" is a match.
  return name.Compare(attribute) != QOTUnicodeString::kDifferent;
}

/// E_FAIL for a name that is no attribute's.
HRESULT Read(QOTIWqmGeomRoute& geometry, const QOTUnicodeString& name, QOTBaseUnknown_var& parameter) {
  if (Matches(name, kBendRadius)) return geometry.GetBendRadiusParm(parameter);
  if (Matches(name, kMinTangentLength)) return geometry.GetMinTangentLengthParm(parameter);
  int count = 0;
  const HRESULT result = Matches(name, kPointCount) ? geometry.GetNbPoints(count) : E_FAIL;
  // The route has a plain number here and no parameter, so a volatile one is made for each
  // reading.
  if (SUCCEEDED(result)) parameter = Volatile()->CreateInteger(kPointCount, count);
  return result;
}

}  // namespace

// A load mode that cannot be determined counts as not being in design mode.
bool QOTERvxGeomAttributesAccess::IsInDesignMode() {
  PLMRepLoadMode mode = kVisualizationMode;
  return SUCCEEDED(QOTOrzPLMObjServices::GetLoadMode(this, mode)) && mode == kDesignMode;
}

// The number of points follows from the geometry and is read-only, as is any unknown name.
bool QOTERvxGeomAttributesAccess::IsReadOnly(const QOTUnicodeString& name) {
  return name != kBendRadius && name != kMinTangentLength;
}

HRESULT QOTERvxGeomAttributesAccess::GetAttribute(const QOTUnicodeString& name, QOTILmvParm_var& value) {
  const QOTIWqmGeomRoute_var geometry = GetRouteGeometry();
  QOTBaseUnknown_var parameter;
  const HRESULT result = geometry ? Read(*geometry, name, parameter) : E_FAIL;
  if (FAILED(result)) return result;
  value = parameter;
  // What was read may not be a parameter; the conversion then gives null, and the call fails
  // although the reading succeeded.
  return value ? result : E_FAIL;
}

HRESULT QOTERvxGeomAttributesAccess::SetAttribute(const QOTUnicodeString& name, QOTILmvParm_var value) {
  if (!value) return E_INVALIDARG;
  const QOTIWqmGeomRoute_var geometry = GetRouteGeometry();
  const std::optional<double> metres = RealOf(value);
  if (!geometry || !metres) return E_FAIL;

  // A parameter of 0.15 m becomes a length of 150 mm.
  const double length = ToMillimetres(*metres);
  if (Matches(name, kMinTangentLength)) return geometry->SetMinTangentLength(length);
  if (!Matches(name, kBendRadius)) return E_FAIL;
  double oldRadius = 0.0;
  // The old radius must be fetched and the branches adapted before the new default is stored,
  // because the old value is gone afterwards.
  geometry->GetDefaultBendRadius(oldRadius);
  QOTRvxRouteServices::ManageBranchInCaseOfRadiusChange(this, length, oldRadius);
  return geometry->SetDefaultBendRadius(length);
}

QOTUnicodeString QOTERvxGeomAttributesAccess::GetAttributeNLSName(const QOTUnicodeString& name) {
  const QOTUnicodeString text = QOTMsgCatalog::BuildMessage("QOTRvxGeomAttributes", "Attribute." + name);
  // A name without a catalogue text is shown as it is.
  return text.IsEmpty() ? name : text;
}

QOTBaseUnknown_var QOTERvxGeomAttributesAccess::GetAttributeEvents(const QOTUnicodeString& name) {
  // The point count has only a volatile parameter, made anew for each reading, so there is no
  // lasting object whose events could be followed.
  const QOTInterfaceEvents_var events(Matches(name, kPointCount) ? nullptr : ParameterOf(name));
  return QOTBaseUnknown_var::Adopt(events ? events->GetEventObject() : nullptr);
}

QOTBaseUnknown* QOTERvxGeomAttributesAccess::GetAttributeParmEvents(const QOTUnicodeString& name) {
  const QOTIParmEvents_var events(ParameterOf(name));
  return events ? events->GetEventObject() : nullptr;
}

QOTIWqmGeomRoute_var QOTERvxGeomAttributesAccess::GetRouteGeometry() {
  // Even a mere reading can therefore change the route's load mode.
  if (!IsInDesignMode()) QOTOrzPLMObjServices::ChangeToDesign(this);
  return GeomRouteOf(QOTIRvxRoute_var(this));
}

// Drops the result code; a null parameter tells the callers that the reading failed.
QOTILmvParm_var QOTERvxGeomAttributesAccess::ParameterOf(const QOTUnicodeString& name) {
  QOTILmvParm_var parameter;
  GetAttribute(name, parameter);
  return parameter;
}

}  // namespace rvx
