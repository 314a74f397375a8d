#include "host/routing/Electrical.h"

#include "host/geometry/Curve.h"
#include "host/product/Product.h"
#include "host/runtime/FaultPoint.h"

namespace host {

HRESULT BundleSegment::GetSegmentString(QOTUnicodeString& text) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  text = content_;
  return IsDeleted() ? E_FAIL : S_OK;
}

HRESULT BundleSegment::GetProfile(int& type, double& firstDimension, double& secondDimension, double& cornerRadius) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  if (IsDeleted()) return E_FAIL;
  type = profile_.type;
  firstDimension = profile_.firstDim;
  secondDimension = profile_.secondDim;
  cornerRadius = profile_.cornerRadius;
  return S_OK;
}

ElectricalBranch::ElectricalBranch(const std::vector<Feature*>& members, double bendRadius) : bendRadius_(bendRadius) {
  for (Feature* member : members) members_.emplace_back(*this, member);
}

HRESULT ElectricalBranch::ListMembers(QOTListValQOTBaseUnknown_var*& members, int kinds, bool /*withSupports*/,
                                      bool /*ordered*/) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  members = new QOTListValQOTBaseUnknown_var;
  for (const LinkTo<Feature>& member : members_) {
    if ((kinds & (As<BranchPoint>(member.Get()) ? kBranchPoints : kPassingPoints)) != 0) members->Append(member.Get());
  }
  return IsDeleted() ? E_FAIL : S_OK;
}

HRESULT ElectricalBranch::ListSegments(QOTListValQOTBaseUnknown_var*& segments, bool /*ordered*/) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  segments = new QOTListValQOTBaseUnknown_var;
  for (Feature* child : Children()) {
    if (As<BundleSegment>(child)) segments->Append(child);
  }
  return IsDeleted() ? E_FAIL : S_OK;
}

HRESULT ElectricalBranch::GetLength(double& length) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  const Curve* curve = ResultOf<Curve>(this);
  if (curve) length = curve->Length();
  return curve ? S_OK : E_FAIL;
}

HRESULT ElectricalBranch::GetBendRadius(double& radius) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  radius = bendRadius_;
  return IsDeleted() ? E_FAIL : S_OK;
}

Ref<Body> ElectricalBranch::Build() {
  std::vector<Curve::Corner> corners;
  for (const LinkTo<Feature>& member : members_) {
    const std::optional<QOTMathPoint> position = PositionOf(member.Get());
    if (!position) return nullptr;
    corners.push_back({*position, bendRadius_});
  }
  return Curve::Filleted(corners);
}

}  // namespace host

HRESULT QOTRvxElecServices::GetSubtypeFromElecEntity(QOTBaseUnknown* entity, QOTUnicodeString& subtype) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  const auto* feature = host::As<host::Feature>(entity);
  host::Reference* reference = feature ? OwnerOf(feature) : host::ReferenceOf(entity);
  host::Parameter* attribute = reference ? reference->Attributes().Find(host::kElectricalSubtypeAttribute) : nullptr;
  subtype = attribute ? attribute->GetValueAsString() : "";
  return attribute ? S_OK : E_FAIL;
}

HRESULT QOTRvxElecServices::GetPLMReferenceFromSegment(const QOTBaseUnknown_var& segment,
                                                       QOTBaseUnknown_var& reference) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  reference = OwnerOf(host::As<host::BundleSegment>(segment));
  return reference ? S_OK : E_FAIL;
}
