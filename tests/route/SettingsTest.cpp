#include <routing/QOTIRvxSettings.h>
#include <runtime/QOTObject.h>

#include "host/knowledge/Preferences.h"
#include "host/runtime/Variables.h"
#include "tests/support/Fixture.h"

namespace test {
namespace {

using SettingsTest = ModelTest;

QOTIRvxSettings_var SettingsOf(const char* discipline) { return QOTMake<QOTObject>(discipline); }

struct Setting {
  std::string name;
  double (*read)(QOTIRvxSettings&);
  double shared;  ///< What a stored 256 reads as, without the delegate and with it.
  double own;
};

#define SETTING(Name, shared, own)                                                        \
  Setting {                                                                               \
#Name, [](QOTIRvxSettings & from) -> double { return from.Get##Name(); }, shared, own \
  }

TEST_F(SettingsTest, EachGetterReadsItsOwnPreferenceFromTheChosenSource) {
  const Setting settings[] = {
      SETTING(LineIDSetting, 1, 1),
      SETTING(SpecDrivenSetting, 1, 1),
      SETTING(CompatibilitySetting, 1, 1),
      SETTING(PartOriginSetting, 1, 1),
      SETTING(DataSourceSetting, 256, 256),
      SETTING(StraightRouteSetting, 1, 1),
      SETTING(FlexStraightRouteSetting, 1, 1),
      SETTING(ResourceTablesSetting, 1, 1),
      SETTING(PopUpPipeTablesSetting, 1, 1),
      SETTING(NewToolsSettingA, 0, 1),
      SETTING(FlexTableSetting, 1, 1),
      SETTING(PopUpFlexPipeTablesSetting, 1, 1),
      SETTING(PortWithMultipleRoute, 1, 1),
      SETTING(SearchRouteWithNewRefSetting, 1, 1),
      SETTING(DontApplyNSFilterSetting, 1, 1),
      SETTING(DisplayRouteTableNeededWhenMultipleChoiceSetting, 256, 256),
      SETTING(CablewayOrientationSetting, 256, 256),
      SETTING(HeightSetting, 256, 256),
      SETTING(WidthSetting, 256, 256),
      SETTING(HeightAndWidthChkButtonSetting, 256, 256),
      SETTING(KVLTOfRunSetting, 0, 0),
      SETTING(CreateSingleSpoolSetting, 256, 256),
      SETTING(NewToolsSettingB, 0, 1),
      SETTING(Create3DShapeSetting, 256, 256),
      SETTING(CreatePartPlacementSetting, 256, 256),
      SETTING(IfHVACWithInvardThickness, 0, 1),
      SETTING(KVLTObjectTypeCreation, 256, 256),
      SETTING(NewToolsSettingC, 1, 1),
      SETTING(IfLocalBendRadiusModifSetting, 1, 1),
      SETTING(IfLocalbendRadiusForceUsageFromTblSetting, 1, 1),
      SETTING(IfCopyColorFromRouteRefSetting, 1, 1),
      SETTING(IfAutoSetContext, 1, 1),
      SETTING(NewToolsSettingD, 0, 1),
  };
  const QOTIRvxSettings_var shared = SettingsOf(kHvacDiscipline);
  const ScopedVariable newTools("NewToolsPreference");
  const QOTIRvxSettings_var own = SettingsOf(kHvacDiscipline);

  for (const Setting& setting : settings) {
    {
      const ScopedPreference stored(setting.name, Value::Integer(256));
      EXPECT_EQ(setting.read(*shared), setting.shared) << setting.name;
      EXPECT_EQ(setting.read(*own), 0) << setting.name;
    }
    const ScopedPreference stored("QOTHVAC." + setting.name, Value::Integer(256));
    EXPECT_EQ(setting.read(*own), setting.own) << setting.name;
  }

  const ScopedPreference lowByte("KVLTOfRunSetting", Value::Integer(257));
  EXPECT_TRUE(shared->GetKVLTOfRunSetting());
  // Any value but 0 is set, 1 as well as 256.
  for (const Setting& setting :
       {SETTING(IfLocalBendRadiusModifSetting, 1, 1), SETTING(IfLocalbendRadiusForceUsageFromTblSetting, 1, 1)}) {
    const ScopedPreference one(setting.name, Value::Integer(1));
    EXPECT_EQ(setting.read(*shared), 1) << setting.name;
  }
}

TEST_F(SettingsTest, TheVersionSwitchKeepsTheSharedSettings) {
  const ScopedPreference shared("Create3DShapeComboValue", Value::Text("Shared"));
  const ScopedPreference own("QOTRaceway.Create3DShapeComboValue", Value::Text("Own"));
  const ScopedVariable newTools("NewToolsPreference");
  EXPECT_EQ(SettingsOf(kRacewayDiscipline)->GetCreate3DShapeComboValue(), "Own");
  const ScopedVariable replay("NewToolsPreference", 0, ScopedVariable::kVersionSwitch);
  EXPECT_EQ(SettingsOf(kRacewayDiscipline)->GetCreate3DShapeComboValue(), "Shared");
}

TEST_F(SettingsTest, TheSharedCheckButtonFixesTheSizeForBothSources) {
  const ScopedPreference button("HeightAndWidthChkButtonSetting", Value::Integer(1));
  EXPECT_EQ(SettingsOf(kPipingDiscipline)->GetWidthSetting(), 100.0);
  const ScopedVariable newTools("NewToolsPreference");
  EXPECT_EQ(SettingsOf(kPipingDiscipline)->GetHeightSetting(), 100.0);
}

TEST_F(SettingsTest, TheCheckButtonOfADisciplineFixesNoSize) {
  const ScopedPreference button("QOTPiping.HeightAndWidthChkButtonSetting", Value::Integer(1));
  const ScopedPreference height("QOTPiping.HeightSetting", Value::Real(250));
  const ScopedPreference width("QOTPiping.WidthSetting", Value::Real(80));
  const ScopedVariable newTools("NewToolsPreference");
  const QOTIRvxSettings_var own = SettingsOf(kPipingDiscipline);
  EXPECT_EQ(own->GetHeightAndWidthChkButtonSetting(), 1);
  EXPECT_EQ(own->GetHeightSetting(), 250.0);
  EXPECT_EQ(own->GetWidthSetting(), 80.0);
}

}  // namespace
}  // namespace test
