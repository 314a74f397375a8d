/*
 * Reads, for each passing point of a curve, the slack length and slack type held in an application
 * extension. Both getters use the same walk over the spline, so entry n of either list belongs to
 * passing point n. The walk ends with E_FAIL at the first point that cannot be resolved or that
 * the visitor refuses.
 */
#include "flexible/QOTERvxFlexCurveInternalParameter.h"

#include <memory>

#include <features/QOTISpecAttrAccess.h>
#include <routing/QOTIWqmGeomRoute.h>

#include "flexible/FlexCurve.h"

namespace rvx {
namespace {

// A failed lookup counts as no extension, which callers turn into a default and not into an error.
QOTBaseUnknown_var ExtensionOn(QOTBaseUnknown* object) {
  QOTBaseUnknown_var extension;
  const HRESULT result = QOTOrzSpecServices::GetApplExtension(object, QOTKib::kPointExtension, extension);
  return SUCCEEDED(result) ? extension : nullptr;
}

/// Calls `visit` with the extension of each passing point, or with null, for as long as it gives true. That of the
/// port on which a point stands goes before the point's own.
template <class Visit>
HRESULT ForEachExtension(const QOTIPVQSpline_var& spline, Visit visit) {
  int count = 0;
  if (!spline || FAILED(spline->GetNbPoints(count))) return E_FAIL;
  for (int i = 1; i <= count; ++i) {
    const QOTBaseUnknown_var point = PassingPointOf(spline, i);
    if (!point) return E_FAIL;
    QOTBaseUnknown_var extension;
    if (const QOTIWqmGeomPortPoint_var onPort{point}) {
      QOTBaseUnknown_var port;
      if (FAILED(onPort->GetPortReference(port.Put())) || !port) return E_FAIL;
      extension = ExtensionOn(port);
    }
    if (!visit(extension ? extension : ExtensionOn(point))) return E_FAIL;
  }
  return S_OK;
}

// An extension whose type or length cannot be read gives nothing, which ends the walk. Local slack
// text whose value equals kNoSlack becomes kIgnoreSlack; with another value it stays kLocalSlack,
// as does unrecognised text.
std::optional<QOTFlexSlackType> SlackTypeIn(QOTBaseUnknown* extension) {
  if (!extension) return kLocalSlack;
  QOTUnicodeString type;
  double value = 0.0;
  if (FAILED(QOTOrzSpecServices::GetExtStringValue(extension, QOTKib::kSegmentType, type)) || type.IsEmpty() ||
      FAILED(QOTOrzSpecServices::GetExtDoubleValue(extension, QOTKib::kSegmentLength, value))) {
    return std::nullopt;
  }
  if (type == QOTKib::kIgnoreSlackText || (type == QOTKib::kLocalSlackText && value == QOTKib::kNoSlack)) {
    return kIgnoreSlack;
  }
  return type == QOTKib::kLocalLengthText ? kLocalLength : kLocalSlack;
}

}  // namespace

HRESULT QOTERvxFlexCurveInternalParameter::GetSlackValues(QOTRawColldouble*& values) {
  if (values) return E_INVALIDARG;

  auto found = std::make_unique<QOTRawColldouble>();
  const HRESULT result = ForEachExtension(this, [&](QOTBaseUnknown* extension) {
    double value = 0.0;
    // A point without an extension still appends 0.0, so later entries keep their place.
    if (extension) QOTOrzSpecServices::GetExtDoubleValue(extension, QOTKib::kSegmentLength, value);
    found->Append(value);
    return true;
  });
  // The caller comes to own a complete list or gets none; after a failure the partial one is freed
  // here.
  if (SUCCEEDED(result)) values = found.release();
  return result;
}

HRESULT QOTERvxFlexCurveInternalParameter::GetListOfSlackType(QOTRawCollint* types) {
  if (!types) return E_FAIL;
  types->RemoveAll();
  if (!IsActive(kNegativeSlackSwitch) && !IsActive(kEditionSwitch)) return E_FAIL;

  return ForEachExtension(this, [&](QOTBaseUnknown* extension) {
    const std::optional<QOTFlexSlackType> type = SlackTypeIn(extension);
    if (type) types->Append(*type);
    return type.has_value();
  });
}

}  // namespace rvx
