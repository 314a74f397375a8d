// A shared preference is stored under the name of its getter without "Get"; a discipline's own has the discipline's
// name and a dot before that.
#include <routing/QOTRvxSettingData.h>

#include "host/knowledge/Preferences.h"
#include "host/routing/Disciplines.h"
#include "host/runtime/Dictionary.h"

namespace {

// The stored number is cut towards zero, not rounded: 2.9 gives 2 and -0.5 gives 0. The result
// must fit an int, since the language leaves the conversion of larger values undefined.
int Integer(const std::string& name) { return static_cast<int>(host::Preference(name).Number()); }
double Real(const std::string& name) { return host::Preference(name).Number(); }
QOTUnicodeString Text(const std::string& name) { return host::Preference(name).ToText(); }

// Gives a discipline its own set of settings. The view holds no values: each call builds a key and
// asks for the preference anew.
class DisciplineSettings final : public host::View<QOTBaseUnknown, QOTIRvxSettingData> {
 public:
  // Decides by the late type alone: the view serves an object when FindDiscipline knows the name
  // that IsA returns. Own relies on the same name, so the prefix in a key is one that has passed
  // this test.
  static bool AppliesTo(QOTBaseUnknown& object) { return host::FindDiscipline(object.IsA()) != nullptr; }

  // The literal is part of a stored key. Changing it would read a different preference even if the
  // getter kept its name, and the shared getter further down uses the same literal without the
  // prefix.
  int GetLineIDSetting() override { return Integer(Own("LineIDSetting")); }
  int GetSpecDrivenSetting() override { return Integer(Own("SpecDrivenSetting")); }
  int GetPopUpPipeTablesSetting() override { return Integer(Own("PopUpPipeTablesSetting")); }
  int GetCompatibilitySetting() override { return Integer(Own("CompatibilitySetting")); }
  int GetPartOriginSetting() override { return Integer(Own("PartOriginSetting")); }
  int GetDataSourceSetting() override { return Integer(Own("DataSourceSetting")); }
  int GetStraightRouteSetting() override { return Integer(Own("StraightRouteSetting")); }
  int GetFlexStraightRouteSetting() override { return Integer(Own("FlexStraightRouteSetting")); }
  int GetResourceTablesSetting() override { return Integer(Own("ResourceTablesSetting")); }
  int GetFlexTableSetting() override { return Integer(Own("FlexTableSetting")); }
  int GetPopUpFlexPipeTablesSetting() override { return Integer(Own("PopUpFlexPipeTablesSetting")); }
  int GetKVLTOfRunSetting() override { return Integer(Own("KVLTOfRunSetting")); }
  // The name of this getter does not end in Setting, so neither does its key.
  int GetKVLTObjectTypeCreation() override { return Integer(Own("KVLTObjectTypeCreation")); }
  int GetCablewayOrientationSetting() override { return Integer(Own("CablewayOrientationSetting")); }
  int GetHeightAndWidthChkButtonSetting() override { return Integer(Own("HeightAndWidthChkButtonSetting")); }
  double GetHeightSetting() override { return Real(Own("HeightSetting")); }
  double GetWidthSetting() override { return Real(Own("WidthSetting")); }
  int GetPortWithMultipleRoute() override { return Integer(Own("PortWithMultipleRoute")); }
  int GetSearchRouteWithNewRefSetting() override { return Integer(Own("SearchRouteWithNewRefSetting")); }
  int GetDontApplyNSFilterSetting() override { return Integer(Own("DontApplyNSFilterSetting")); }
  int GetDisplayRouteTableNeededWhenMultipleChoiceSetting() override {
    return Integer(Own("DisplayRouteTableNeededWhenMultipleChoiceSetting"));
  }
  // The number is cut to an int before the comparison, so 1 and 2 give true while 0 and 0.5 give
  // false.
  bool GetIfLocalBendRadiusModifSetting() override { return Integer(Own("IfLocalBendRadiusModifSetting")) != 0; }
  // The key follows the getter's spelling, with a small b in Localbend, unlike LocalBend in the
  // key above; changing the case on one side only would break the match between getter and key.
  bool GetIfLocalbendRadiusForceUsageFromTblSetting() override {
    return Integer(Own("IfLocalbendRadiusForceUsageFromTblSetting")) != 0;
  }
  bool GetIfCopyColorFromRouteRefSetting() override { return Integer(Own("IfCopyColorFromRouteRefSetting")) != 0; }
  bool GetIfAutoSetContext() override { return Integer(Own("IfAutoSetContext")) != 0; }
  int GetNewToolsSettingD() override { return Integer(Own("NewToolsSettingD")); }
  int GetCreateSingleSpoolSetting() override { return Integer(Own("CreateSingleSpoolSetting")); }
  int GetNewToolsSettingB() override { return Integer(Own("NewToolsSettingB")); }
  bool GetIfHVACWithInvardThickness() override { return Integer(Own("IfHVACWithInvardThickness")) != 0; }
  int GetCreate3DShapeSetting() override { return Integer(Own("Create3DShapeSetting")); }
  QOTUnicodeString GetCreate3DShapeComboValue() override { return Text(Own("Create3DShapeComboValue")); }
  int GetCreatePartPlacementSetting() override { return Integer(Own("CreatePartPlacementSetting")); }
  bool GetNewToolsSettingC() override { return Integer(Own("NewToolsSettingC")) != 0; }
  int GetNewToolsSettingA() override { return Integer(Own("NewToolsSettingA")); }

 private:
  // For an object whose IsA is "X", the name "HeightSetting" becomes "X.HeightSetting". The prefix
  // is made a std::string first, because adding a char to a plain C string would move the pointer
  // instead of appending the dot.
  std::string Own(const char* name) const { return std::string(Subject().IsA()) + '.' + name; }
};

// Nothing here uses the constant by name; what counts is that it is constructed when the library
// loads.
const host::Offer<DisciplineSettings> kDisciplineSettings;

}  // namespace

// From here on the same helpers get the bare name, so no object or discipline plays a part. A
// shared value and a discipline's own are separate entries, and neither set of getters turns to
// the other.
int QOTRvxSettingData::GetLineIDSetting() { return Integer("LineIDSetting"); }
int QOTRvxSettingData::GetSpecDrivenSetting() { return Integer("SpecDrivenSetting"); }
int QOTRvxSettingData::GetCompatibilitySetting() { return Integer("CompatibilitySetting"); }
int QOTRvxSettingData::GetPartOriginSetting() { return Integer("PartOriginSetting"); }
int QOTRvxSettingData::GetDataSourceSetting() { return Integer("DataSourceSetting"); }
int QOTRvxSettingData::GetStraightRouteSetting() { return Integer("StraightRouteSetting"); }
int QOTRvxSettingData::GetFlexStraightRouteSetting() { return Integer("FlexStraightRouteSetting"); }
int QOTRvxSettingData::GetResourceTablesSetting() { return Integer("ResourceTablesSetting"); }
int QOTRvxSettingData::GetPopUpPipeTablesSetting() { return Integer("PopUpPipeTablesSetting"); }
int QOTRvxSettingData::GetFlexTableSetting() { return Integer("FlexTableSetting"); }
int QOTRvxSettingData::GetPopUpFlexPipeTablesSetting() { return Integer("PopUpFlexPipeTablesSetting"); }
int QOTRvxSettingData::GetPortWithMultipleRoute() { return Integer("PortWithMultipleRoute"); }
int QOTRvxSettingData::GetSearchRouteWithNewRefSetting() { return Integer("SearchRouteWithNewRefSetting"); }
int QOTRvxSettingData::GetDontApplyNSFilterSetting() { return Integer("DontApplyNSFilterSetting"); }
int QOTRvxSettingData::GetDisplayRouteTableNeededWhenMultipleChoiceSetting() {
  return Integer("DisplayRouteTableNeededWhenMultipleChoiceSetting");
}
int QOTRvxSettingData::GetCablewayOrientationSetting() { return Integer("CablewayOrientationSetting"); }
// Read as a double, so a fraction survives: 0.25 stays 0.25, where Integer would make it 0.
double QOTRvxSettingData::GetHeightSetting() { return Real("HeightSetting"); }
double QOTRvxSettingData::GetWidthSetting() { return Real("WidthSetting"); }
int QOTRvxSettingData::GetHeightAndWidthChkButtonSetting() { return Integer("HeightAndWidthChkButtonSetting"); }
int QOTRvxSettingData::GetKVLTOfRunSetting() { return Integer("KVLTOfRunSetting"); }
int QOTRvxSettingData::GetCreateSingleSpoolSetting() { return Integer("CreateSingleSpoolSetting"); }
int QOTRvxSettingData::GetCreate3DShapeSetting() { return Integer("Create3DShapeSetting"); }
QOTUnicodeString QOTRvxSettingData::GetCreate3DShapeComboValue() { return Text("Create3DShapeComboValue"); }
int QOTRvxSettingData::GetCreatePartPlacementSetting() { return Integer("CreatePartPlacementSetting"); }
// The shared flags come back as the number, while the view turns the same setting into a bool: a
// stored 2 is 2 here and true there.
int QOTRvxSettingData::GetIfHVACWithInvardThickness() { return Integer("IfHVACWithInvardThickness"); }
int QOTRvxSettingData::GetKVLTObjectTypeCreation() { return Integer("KVLTObjectTypeCreation"); }
int QOTRvxSettingData::GetIfLocalBendRadiusModifSetting() { return Integer("IfLocalBendRadiusModifSetting"); }
int QOTRvxSettingData::GetIfLocalbendRadiusForceUsageFromTblSetting() {
  return Integer("IfLocalbendRadiusForceUsageFromTblSetting");
}
int QOTRvxSettingData::GetIfCopyColorFromRouteRefSetting() { return Integer("IfCopyColorFromRouteRefSetting"); }
int QOTRvxSettingData::GetIfAutoSetContext() { return Integer("IfAutoSetContext"); }
