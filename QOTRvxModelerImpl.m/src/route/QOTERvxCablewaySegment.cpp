/*
 * Exposes a cableway segment's subtype, reference and two profile dimensions. The first and the
 * third are delegated to services, while the dimensions are read from the segment's profile on
 * first demand and kept as length parameters in this object.
 */
#include "route/QOTERvxCablewaySegment.h"

#include <routing/QOTIOrzBranch.h>
#include <routing/QOTIWqmSection.h>

#include "support/Domain.h"
#include "support/Units.h"

namespace rvx {

HRESULT QOTERvxCablewaySegment::GetSubtype(QOTUnicodeString& subtype) {
  return QOTRvxElecServices::GetSubtypeFromElecEntity(GetImpl(), subtype);
}

// The member is passed on even after a failure and may then be null, so callers must look at the
// result.
HRESULT QOTERvxCablewaySegment::GetFirstDimension(QOTILmvParm_var& dimension) {
  const HRESULT result = EnsureDimensionParameters();
  dimension = firstDimension_;
  return result;
}

HRESULT QOTERvxCablewaySegment::GetSecondDimension(QOTILmvParm_var& dimension) {
  const HRESULT result = EnsureDimensionParameters();
  dimension = secondDimension_;
  return result;
}

HRESULT QOTERvxCablewaySegment::GetPLMReference(QOTBaseUnknown_var& reference) {
  return QOTRvxElecServices::GetPLMReferenceFromSegment(GetImpl(), reference);
}

HRESULT QOTERvxCablewaySegment::EnsureDimensionParameters() {
  // After one success the profile is not read again. If either parameter is missing, both are made
  // anew.
  if (firstDimension_ && secondDimension_) return S_OK;

  const QOTIOrzSegmentProfileMgt_var profile(this);
  int type = kHProfile;
  double first = 0.0;
  double second = 0.0;
  double cornerRadius = 0.0;
  if (!profile || FAILED(profile->GetProfile(type, first, second, cornerRadius))) return E_FAIL;

  const auto length = [](const char* name, double millimetres) {
    const QOTILmvParmFactory_var factory = QOTParmDictionary::GetVolatileFactory();
    // The profile gives millimetres and the parameter takes metres, so 250 becomes 0.25.
    return factory ? factory->CreateLength(name, ToMetres(millimetres)) : QOTILmvParm_var();
  };
  firstDimension_ = length("FirstDimension", first);
  secondDimension_ = length("SecondDimension", second);
  return firstDimension_ && secondDimension_ ? S_OK : E_FAIL;
}

}  // namespace rvx
