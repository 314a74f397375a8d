/*
 * Gives routing code read access to its preferences at two levels: an interface that a
 * discipline's object answers, and static getters for what all disciplines share. Nearly the same
 * getters appear at both levels, so a caller chooses the level by where it asks, not by an
 * argument. Neither level declares a setter, and values come back directly instead of through an
 * HRESULT.
 */
#pragma once

#include <runtime/QOTInterface.h>
#include <runtime/QOTUnicodeString.h>

/// The preferences that the new tools store for each discipline apart. The discipline's object answers it.
QOT_DECLARE_INTERFACE(QOTIRvxSettingData);
// The getters are pure virtual, so a new one must be implemented by each concrete class that
// answers this interface, and adding or moving one calls for rebuilding implementers and callers
// together.
class QOTIRvxSettingData : public QOTInterface<IID_QOTIRvxSettingData> {
 public:
  virtual int GetLineIDSetting() = 0;
  virtual int GetSpecDrivenSetting() = 0;
  virtual int GetPopUpPipeTablesSetting() = 0;
  virtual int GetCompatibilitySetting() = 0;
  virtual int GetPartOriginSetting() = 0;
  virtual int GetDataSourceSetting() = 0;
  virtual int GetStraightRouteSetting() = 0;
  virtual int GetFlexStraightRouteSetting() = 0;
  virtual int GetResourceTablesSetting() = 0;
  virtual int GetFlexTableSetting() = 0;
  virtual int GetPopUpFlexPipeTablesSetting() = 0;
  virtual int GetKVLTOfRunSetting() = 0;
  virtual int GetKVLTObjectTypeCreation() = 0;
  virtual int GetCablewayOrientationSetting() = 0;
  virtual int GetHeightAndWidthChkButtonSetting() = 0;
  virtual double GetHeightSetting() = 0;
  virtual double GetWidthSetting() = 0;
  virtual int GetPortWithMultipleRoute() = 0;
  virtual int GetSearchRouteWithNewRefSetting() = 0;
  virtual int GetDontApplyNSFilterSetting() = 0;
  virtual int GetDisplayRouteTableNeededWhenMultipleChoiceSetting() = 0;
  // The shared counterpart of this flag returns int, as do those of the other bool getters except
  // GetNewToolsSettingC, which has none. Test such an int against zero: 2 converts to true, yet 2
  // == true is false.
  virtual bool GetIfLocalBendRadiusModifSetting() = 0;
  virtual bool GetIfLocalbendRadiusForceUsageFromTblSetting() = 0;
  virtual bool GetIfCopyColorFromRouteRefSetting() = 0;
  virtual bool GetIfAutoSetContext() = 0;
  // The four getters named GetNewToolsSetting with a letter exist only at this level, so code that
  // reads them needs a discipline's object.
  virtual int GetNewToolsSettingD() = 0;
  virtual int GetCreateSingleSpoolSetting() = 0;
  virtual int GetNewToolsSettingB() = 0;
  virtual bool GetIfHVACWithInvardThickness() = 0;
  virtual int GetCreate3DShapeSetting() = 0;
  virtual QOTUnicodeString GetCreate3DShapeComboValue() = 0;
  virtual int GetCreatePartPlacementSetting() = 0;
  virtual bool GetNewToolsSettingC() = 0;
  virtual int GetNewToolsSettingA() = 0;
};

/// The preferences that all disciplines share. A caller holds an instance while it reads them; the host's need no
/// preparation.
class QOTRvxSettingData {
 public:
  // Being static, these getters receive neither a discipline nor the instance that the caller
  // holds, so the result cannot depend on either being passed in.
  static int GetLineIDSetting();
  static int GetSpecDrivenSetting();
  static int GetCompatibilitySetting();
  static int GetPartOriginSetting();
  static int GetDataSourceSetting();
  static int GetStraightRouteSetting();
  static int GetFlexStraightRouteSetting();
  static int GetResourceTablesSetting();
  static int GetPopUpPipeTablesSetting();
  static int GetFlexTableSetting();
  static int GetPopUpFlexPipeTablesSetting();
  static int GetPortWithMultipleRoute();
  static int GetSearchRouteWithNewRefSetting();
  static int GetDontApplyNSFilterSetting();
  static int GetDisplayRouteTableNeededWhenMultipleChoiceSetting();
  static int GetCablewayOrientationSetting();
  static double GetHeightSetting();
  static double GetWidthSetting();
  static int GetHeightAndWidthChkButtonSetting();
  static int GetKVLTOfRunSetting();
  static int GetCreateSingleSpoolSetting();
  static int GetCreate3DShapeSetting();
  static QOTUnicodeString GetCreate3DShapeComboValue();
  static int GetCreatePartPlacementSetting();
  // An int here but a bool in QOTIRvxSettingData, so code that moves between the levels should
  // convert explicitly.
  static int GetIfHVACWithInvardThickness();
  static int GetKVLTObjectTypeCreation();
  static int GetIfLocalBendRadiusModifSetting();
  static int GetIfLocalbendRadiusForceUsageFromTblSetting();
  static int GetIfCopyColorFromRouteRefSetting();
  static int GetIfAutoSetContext();
};
