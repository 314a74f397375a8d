#pragma once

#include <cable/QOTIFlexCurveParameter.h>
#include <features/QOTISpecObject.h>

/// How a flexible curve is stored.
namespace QOTKib {

inline constexpr char kFlexCurveType[] = "QOTKibFlexCurve";

// Its attributes.
inline constexpr char kBuildMethod[] = "KibCrvBuildMethod";
inline constexpr char kLength[] = "KibCrvLength";
inline constexpr char kSlack[] = "KibCrvSlack";
inline constexpr char kMinBendRadius[] = "KibCrvMinBendRadius";
inline constexpr char kOutputLength[] = "KibCrvLengthOUT";
inline constexpr char kOutputSlack[] = "KibCrvSlackOUT";
inline constexpr char kBendRadiusCheck[] = "KibCrvMinBendRadiusCheck";
/// The build method of a curve whose length is given. Any other curve has its slack given.
inline constexpr char kByLength[] = "Length";

/// An attribute of a passing point: whether its direction holds the cable against twist too.
inline constexpr char kTorsionFlag[] = "KibTorsionFlag";

// The extension by which a passing point, or its port, sets the length of the span after it.
inline constexpr char kPointExtension[] = "QOTKibFlexPointExt@QOTVessoraModeler.feat";
inline constexpr char kSegmentType[] = "KibCrvSegmentType";
inline constexpr char kSegmentLength[] = "KibCrvSegmentLength";
inline constexpr char kIgnoreSlackText[] = "IgnoreSlack";
inline constexpr char kLocalLengthText[] = "LocalLength";
inline constexpr char kLocalSlackText[] = "LocalSlack";
/// As a local slack, says that the span has none.
inline constexpr double kNoSlack = -1.0;

}  // namespace QOTKib

/// An operation that fails leaves its outputs as they were.
class QOTRvxFlexCurveServices {
 public:
  enum Algorithm { kStandardAlgorithm = 1, kCableSolver = 2 };

  static bool GetFlexCustomCurveAttr(const QOTISpecObject_var& curve, QOTISpecObject_var& customCurve);
  static int GetFlexibleAlgoBuild(const QOTISpecObject_var& curve);
  static HRESULT GetVersionOfFlexCurve(const QOTISpecObject_var& curve, short& version);
  /// The solver's settings. The temperature is in kelvins.
  static HRESULT GetYq1KORDACurveData(const QOTISpecObject_var& curve, int& refinement, int& materialIndex,
                                      double& temperature, double& pressure);
  /// One of the platform's sets, from 1, in SI units.
  static HRESULT GetDefaultMaterialsData(int index, double& youngsModulus, double& secondModulus, double& shearModulus,
                                         double& poissonsRatio, double& density, double& expansion);

  static HRESULT GetFlexCurveAttr(const QOTISpecObject_var& curve, const QOTUnicodeString& name,
                                  QOTUnicodeString& text);
  /// A length is given in millimetres.
  static HRESULT GetFlexCurveAttr(const QOTISpecObject_var& curve, const QOTUnicodeString& name, double& value);
  /// Knows "LocalSlack", which is QOTKib::kNoSlack for a point that ignores the slack.
  static HRESULT GetFlexPointAttr(const QOTISpecObject_var& point, const QOTUnicodeString& name, double& value);
  /// The direction that is imposed at a passing point: out of the curve at the first point, along it at any other.
  static HRESULT GetAlignmentDirection(QOTBaseUnknown* context, const QOTISpecObject_var& curve, int index,
                                       QOTMathVector& direction);

  /// The output length and the least bend radius allowed are in metres.
  static HRESULT GetFlexCurveOutput(const QOTISpecObject_var& curve, QOTUnicodeString& buildMethod, double& length,
                                    double& slack, double& minBendRadius);
  /// Of the result, in metres. A straight curve has a very large one.
  static HRESULT ComputeMinimumBendRadius(const QOTISpecObject_var& curve, double& radius);
  static HRESULT GetFlexAlgoBuildErrorStatus(const QOTISpecObject_var& curve, bool& builtByLength,
                                             KibFlexCurveAlgoError& error);
};

/// The messages that the user is shown about flexible curves.
class QOTFlexCurveServices {
 public:
  /// Until this is called, messages are dropped.
  static HRESULT ActivateReportWarning();
  /// Whether the application itself tells the user of a failed solve.
  static HRESULT FlexFailedWarningDisplayed(bool displayed);
  /// A curve has one message of each number.
  static HRESULT AddOrRemoveWarningMessage(const QOTUnicodeString& curveName, const QOTString& catalog,
                                           const QOTString& key, bool remove,
                                           const QOTListValQOTUnicodeString& parameters, int number);
};
