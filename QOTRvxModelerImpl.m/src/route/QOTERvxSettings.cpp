#include "route/QOTERvxSettings.h"

#include "support/Switches.h"

namespace rvx {
namespace {

using Shared = QOTRvxSettingData;

constexpr char kNewTools[] = "NewToolsPreference";
/// The height and the width while the user has chosen not to state them.
constexpr double kFixedSize = 100.0;

template <class Value>
Value Stored(Value (*getter)()) {
  [[maybe_unused]] const Shared opened;
  return getter();
}

bool LowByte(int value) { return static_cast<unsigned char>(value) != 0; }

}  // namespace

QOTERvxSettings::QOTERvxSettings() {
  if (IsActive(kNewTools) && QOTQuvVariablesManager::GetRecordXQTVersion(kNewTools, 1) != 0) delegate_ = GetImpl();
}

bool QOTERvxSettings::GetLineIDSetting() {
  return (delegate_ ? delegate_->GetLineIDSetting() : Stored(&Shared::GetLineIDSetting)) != 0;
}

bool QOTERvxSettings::GetSpecDrivenSetting() {
  return (delegate_ ? delegate_->GetSpecDrivenSetting() : Stored(&Shared::GetSpecDrivenSetting)) != 0;
}

bool QOTERvxSettings::GetCompatibilitySetting() {
  return (delegate_ ? delegate_->GetCompatibilitySetting() : Stored(&Shared::GetCompatibilitySetting)) != 0;
}

bool QOTERvxSettings::GetPartOriginSetting() {
  return (delegate_ ? delegate_->GetPartOriginSetting() : Stored(&Shared::GetPartOriginSetting)) != 0;
}

int QOTERvxSettings::GetDataSourceSetting() {
  return delegate_ ? delegate_->GetDataSourceSetting() : Stored(&Shared::GetDataSourceSetting);
}

bool QOTERvxSettings::GetStraightRouteSetting() {
  return (delegate_ ? delegate_->GetStraightRouteSetting() : Stored(&Shared::GetStraightRouteSetting)) != 0;
}

bool QOTERvxSettings::GetFlexStraightRouteSetting() {
  return (delegate_ ? delegate_->GetFlexStraightRouteSetting() : Stored(&Shared::GetFlexStraightRouteSetting)) != 0;
}

bool QOTERvxSettings::GetResourceTablesSetting() {
  return (delegate_ ? delegate_->GetResourceTablesSetting() : Stored(&Shared::GetResourceTablesSetting)) != 0;
}

bool QOTERvxSettings::GetPopUpPipeTablesSetting() {
  return (delegate_ ? delegate_->GetPopUpPipeTablesSetting() : Stored(&Shared::GetPopUpPipeTablesSetting)) != 0;
}

bool QOTERvxSettings::GetNewToolsSettingA() { return delegate_ && delegate_->GetNewToolsSettingA() != 0; }

bool QOTERvxSettings::GetFlexTableSetting() {
  return (delegate_ ? delegate_->GetFlexTableSetting() : Stored(&Shared::GetFlexTableSetting)) != 0;
}

bool QOTERvxSettings::GetPopUpFlexPipeTablesSetting() {
  return (delegate_ ? delegate_->GetPopUpFlexPipeTablesSetting() : Stored(&Shared::GetPopUpFlexPipeTablesSetting)) != 0;
}

bool QOTERvxSettings::GetPortWithMultipleRoute() {
  return (delegate_ ? delegate_->GetPortWithMultipleRoute() : Stored(&Shared::GetPortWithMultipleRoute)) != 0;
}

bool QOTERvxSettings::GetSearchRouteWithNewRefSetting() {
  return (delegate_ ? delegate_->GetSearchRouteWithNewRefSetting()
                    : Stored(&Shared::GetSearchRouteWithNewRefSetting)) != 0;
}

bool QOTERvxSettings::GetDontApplyNSFilterSetting() {
  return (delegate_ ? delegate_->GetDontApplyNSFilterSetting() : Stored(&Shared::GetDontApplyNSFilterSetting)) != 0;
}

int QOTERvxSettings::GetDisplayRouteTableNeededWhenMultipleChoiceSetting() {
  return delegate_ ? delegate_->GetDisplayRouteTableNeededWhenMultipleChoiceSetting()
                   : Shared::GetDisplayRouteTableNeededWhenMultipleChoiceSetting();
}

int QOTERvxSettings::GetCablewayOrientationSetting() {
  return delegate_ ? delegate_->GetCablewayOrientationSetting() : Stored(&Shared::GetCablewayOrientationSetting);
}

double QOTERvxSettings::GetHeightSetting() {
  if (Shared::GetHeightAndWidthChkButtonSetting() != 0) return kFixedSize;
  return delegate_ ? delegate_->GetHeightSetting() : Shared::GetHeightSetting();
}

double QOTERvxSettings::GetWidthSetting() {
  if (Shared::GetHeightAndWidthChkButtonSetting() != 0) return kFixedSize;
  return delegate_ ? delegate_->GetWidthSetting() : Shared::GetWidthSetting();
}

int QOTERvxSettings::GetHeightAndWidthChkButtonSetting() {
  return delegate_ ? delegate_->GetHeightAndWidthChkButtonSetting()
                   : Stored(&Shared::GetHeightAndWidthChkButtonSetting);
}

bool QOTERvxSettings::GetKVLTOfRunSetting() {
  return LowByte(delegate_ ? delegate_->GetKVLTOfRunSetting() : Stored(&Shared::GetKVLTOfRunSetting));
}

int QOTERvxSettings::GetCreateSingleSpoolSetting() {
  return delegate_ ? delegate_->GetCreateSingleSpoolSetting() : Stored(&Shared::GetCreateSingleSpoolSetting);
}

int QOTERvxSettings::GetNewToolsSettingB() { return delegate_ && delegate_->GetNewToolsSettingB() != 0 ? 1 : 0; }

int QOTERvxSettings::GetCreate3DShapeSetting() {
  return delegate_ ? delegate_->GetCreate3DShapeSetting() : Stored(&Shared::GetCreate3DShapeSetting);
}

QOTUnicodeString QOTERvxSettings::GetCreate3DShapeComboValue() {
  return delegate_ ? delegate_->GetCreate3DShapeComboValue() : Stored(&Shared::GetCreate3DShapeComboValue);
}

int QOTERvxSettings::GetCreatePartPlacementSetting() {
  return delegate_ ? delegate_->GetCreatePartPlacementSetting() : Stored(&Shared::GetCreatePartPlacementSetting);
}

bool QOTERvxSettings::GetIfHVACWithInvardThickness() {
  return delegate_ ? delegate_->GetIfHVACWithInvardThickness() : LowByte(Stored(&Shared::GetIfHVACWithInvardThickness));
}

int QOTERvxSettings::GetKVLTObjectTypeCreation() {
  return delegate_ ? delegate_->GetKVLTObjectTypeCreation() : Stored(&Shared::GetKVLTObjectTypeCreation);
}

bool QOTERvxSettings::GetNewToolsSettingC() { return !delegate_ || delegate_->GetNewToolsSettingC(); }

bool QOTERvxSettings::GetIfLocalBendRadiusModifSetting() {
  return delegate_ ? delegate_->GetIfLocalBendRadiusModifSetting()
                   : Stored(&Shared::GetIfLocalBendRadiusModifSetting) != 0;
}

bool QOTERvxSettings::GetIfLocalbendRadiusForceUsageFromTblSetting() {
  return delegate_ ? delegate_->GetIfLocalbendRadiusForceUsageFromTblSetting()
                   : Stored(&Shared::GetIfLocalbendRadiusForceUsageFromTblSetting) != 0;
}

bool QOTERvxSettings::GetIfCopyColorFromRouteRefSetting() {
  return delegate_ ? delegate_->GetIfCopyColorFromRouteRefSetting()
                   : Stored(&Shared::GetIfCopyColorFromRouteRefSetting) != 0;
}

bool QOTERvxSettings::GetIfAutoSetContext() {
  return delegate_ ? delegate_->GetIfAutoSetContext() : Stored(&Shared::GetIfAutoSetContext) != 0;
}

bool QOTERvxSettings::GetNewToolsSettingD() { return delegate_ && delegate_->GetNewToolsSettingD() != 0; }

}  // namespace rvx
