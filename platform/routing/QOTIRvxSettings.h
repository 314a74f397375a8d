/*
 * Declares a read-only query interface for routing options, plus the base class from which its
 * implementations derive. Each getter takes no argument and hands its value straight back instead
 * of an HRESULT, so a caller cannot tell a failed lookup from an ordinary setting.
 */
#pragma once

#include <runtime/QOTInterface.h>
#include <runtime/QOTUnicodeString.h>

/// The routing preferences of a discipline. A QOTObject whose late type is the discipline's name answers it.
QOT_DECLARE_INTERFACE(QOTIRvxSettings);
// The getters are virtual, so their order fixes the vtable layout: inserting or reordering one
// means rebuilding both callers and implementations.
class QOTIRvxSettings : public QOTInterface<IID_QOTIRvxSettings> {
 public:
  virtual bool GetLineIDSetting() = 0;
  virtual bool GetSpecDrivenSetting() = 0;
  virtual bool GetCompatibilitySetting() = 0;
  virtual bool GetPartOriginSetting() = 0;
  virtual int GetDataSourceSetting() = 0;
  virtual bool GetStraightRouteSetting() = 0;
  virtual bool GetFlexStraightRouteSetting() = 0;
  virtual bool GetResourceTablesSetting() = 0;
  virtual bool GetPopUpPipeTablesSetting() = 0;
  virtual bool GetNewToolsSettingA() = 0;
  virtual bool GetFlexTableSetting() = 0;
  virtual bool GetPopUpFlexPipeTablesSetting() = 0;
  virtual bool GetPortWithMultipleRoute() = 0;
  virtual bool GetSearchRouteWithNewRefSetting() = 0;
  virtual bool GetDontApplyNSFilterSetting() = 0;
  virtual int GetDisplayRouteTableNeededWhenMultipleChoiceSetting() = 0;
  virtual int GetCablewayOrientationSetting() = 0;
  virtual double GetHeightSetting() = 0;
  virtual double GetWidthSetting() = 0;
  virtual int GetHeightAndWidthChkButtonSetting() = 0;
  virtual bool GetKVLTOfRunSetting() = 0;
  virtual int GetCreateSingleSpoolSetting() = 0;
  // Returns int, whereas the A, C and D getters return bool; storing it in a bool would merge all
  // nonzero values.
  virtual int GetNewToolsSettingB() = 0;
  virtual int GetCreate3DShapeSetting() = 0;
  // Returned by value, so the caller holds its own string object.
  virtual QOTUnicodeString GetCreate3DShapeComboValue() = 0;
  virtual int GetCreatePartPlacementSetting() = 0;
  virtual bool GetIfHVACWithInvardThickness() = 0;
  virtual int GetKVLTObjectTypeCreation() = 0;
  virtual bool GetNewToolsSettingC() = 0;
  virtual bool GetIfLocalBendRadiusModifSetting() = 0;
  virtual bool GetIfLocalbendRadiusForceUsageFromTblSetting() = 0;
  virtual bool GetIfCopyColorFromRouteRefSetting() = 0;
  virtual bool GetIfAutoSetContext() = 0;
  virtual bool GetNewToolsSettingD() = 0;
};

// Overrides nothing itself, so a getter added to the interface needs a body here or in the
// concrete classes, which otherwise stay abstract.
class QOTARvxSettings : public QOTImplements<QOTIRvxSettings> {};
