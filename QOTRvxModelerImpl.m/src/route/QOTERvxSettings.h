/*
 * Declares a settings reader that overrides the getters of QOTARvxSettings and keeps one handle to
 * settings data as its whole state. The getters take no argument, so an answer can vary with the
 * instance and the data it reaches, but not with a route or part named by the caller. The class is
 * final, so its answers cannot be changed by deriving from it.
 */
#pragma once

#include <routing/QOTIRvxSettings.h>
#include <routing/QOTRvxSettingData.h>

#include "frame/Extension.h"

namespace rvx {

/// Answers from the discipline's own settings when the new tools were on at its creation, else from the shared ones.
class QOTERvxSettings final : public Extension<QOTERvxSettings, QOTARvxSettings> {
 public:
  QOTERvxSettings();

  bool GetLineIDSetting() override;
  bool GetSpecDrivenSetting() override;
  bool GetCompatibilitySetting() override;
  bool GetPartOriginSetting() override;
  int GetDataSourceSetting() override;
  bool GetStraightRouteSetting() override;
  bool GetFlexStraightRouteSetting() override;
  bool GetResourceTablesSetting() override;
  bool GetPopUpPipeTablesSetting() override;
  bool GetNewToolsSettingA() override;
  bool GetFlexTableSetting() override;
  bool GetPopUpFlexPipeTablesSetting() override;
  bool GetPortWithMultipleRoute() override;
  bool GetSearchRouteWithNewRefSetting() override;
  bool GetDontApplyNSFilterSetting() override;
  int GetDisplayRouteTableNeededWhenMultipleChoiceSetting() override;
  int GetCablewayOrientationSetting() override;
  double GetHeightSetting() override;
  double GetWidthSetting() override;
  int GetHeightAndWidthChkButtonSetting() override;
  bool GetKVLTOfRunSetting() override;
  int GetCreateSingleSpoolSetting() override;
  // Gives an int, whereas the A, C and D getters give a bool, so the four cannot stand in for one
  // another.
  int GetNewToolsSettingB() override;
  int GetCreate3DShapeSetting() override;
  QOTUnicodeString GetCreate3DShapeComboValue() override;
  int GetCreatePartPlacementSetting() override;
  bool GetIfHVACWithInvardThickness() override;
  int GetKVLTObjectTypeCreation() override;
  bool GetNewToolsSettingC() override;
  bool GetIfLocalBendRadiusModifSetting() override;
  bool GetIfLocalbendRadiusForceUsageFromTblSetting() override;
  bool GetIfCopyColorFromRouteRefSetting() override;
  bool GetIfAutoSetContext() override;
  bool GetNewToolsSettingD() override;

 private:
  // A counted handle, which keeps the settings data alive for as long as this extension holds it.
  QOTIRvxSettingData_var delegate_;
};

}  // namespace rvx
