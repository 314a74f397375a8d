#pragma once

#include <runtime/QOTInterface.h>
#include <runtime/QOTOmx.h>
#include <runtime/QOTUnicodeString.h>

/// The categories of build warnings, and under each its keys.
namespace QOTQuvBuildWarnings {

inline constexpr char kCatalog[] = "QOTQuvBuildWarnings";

namespace Criticity {
inline constexpr int OK = 0;
inline constexpr int P1 = 1;  ///< The result is not what was asked for.
inline constexpr int P2 = 2;  ///< The result rests on an assumption.
}  // namespace Criticity

namespace Category {
inline constexpr char InputPoints[] = "InputPoints";
inline constexpr char Length[] = "Length";
inline constexpr char BendRadius[] = "BendRadius";
inline constexpr char Material[] = "Material";
inline constexpr char SolverWarnings[] = "SolverWarnings";
}  // namespace Category

namespace InputPoints {
inline constexpr char InputPointsOK[] = "InputPointsOK";
inline constexpr char EqualPoints[] = "EqualPoints";
inline constexpr char IncorrectPositionOfStartExtremity[] = "IncorrectPositionOfStartExtremity";
inline constexpr char IncorrectPositionOfEndExtremity[] = "IncorrectPositionOfEndExtremity";
inline constexpr char IncorrectPositionOfBothExtremity[] = "IncorrectPositionOfBothExtremity";
}  // namespace InputPoints

namespace Length {
inline constexpr char LengthOK[] = "LengthOK";
inline constexpr char ComputedLengthNotEqual[] = "ComputedLengthNotEqual";
}  // namespace Length

namespace BendRadius {
inline constexpr char BendRadiusOK[] = "BendRadiusOK";
inline constexpr char ComputedBRSmaller[] = "ComputedBRSmaller";
}  // namespace BendRadius

namespace Material {
inline constexpr char MaterialOK[] = "MaterialOK";
inline constexpr char MaterialNotTaken[] = "MaterialNotTaken";
inline constexpr char No_Material[] = "No_Material";
inline constexpr char Incomplete_Material[] = "Incomplete_Material";
}  // namespace Material

namespace SolverWarnings {
inline constexpr char ExternalCurve_Succeeded[] = "ExternalCurve_Succeeded";
inline constexpr char Std_Succeeded[] = "Std_Succeeded";
inline constexpr char Std_Failed[] = "Std_Failed";
inline constexpr char KRD_Succeeded[] = "KRD_Succeeded";
inline constexpr char KRD_Failed[] = "KRD_Failed";
inline constexpr char KRD_Std_Failed[] = "KRD_Std_Failed";
inline constexpr char TurboKRD_Succeeded[] = "TurboKRD_Succeeded";
inline constexpr char TurboKRD_Failed[] = "TurboKRD_Failed";
inline constexpr char TurboKRD_Std_Failed[] = "TurboKRD_Std_Failed";
}  // namespace SolverWarnings

}  // namespace QOTQuvBuildWarnings

QOT_DECLARE_INTERFACE(QOTIQuvBuildWarning);
class QOTIQuvBuildWarning : public QOTInterface<IID_QOTIQuvBuildWarning> {
 public:
  virtual QOTUnicodeString GetCategory() = 0;
  virtual QOTUnicodeString GetCatalog() = 0;
  virtual QOTUnicodeString GetKey() = 0;
  virtual int GetCriticity() = 0;
};

/// What the last build of a feature has to tell the user, in the order in which it was found.
QOT_DECLARE_INTERFACE(QOTIQuvBuildWarningsAccess);
class QOTIQuvBuildWarningsAccess : public QOTInterface<IID_QOTIQuvBuildWarningsAccess> {
 public:
  using Warnings = QOTOmxBaseVector<QOTOmxSR<QOTIQuvBuildWarning>>;

  virtual HRESULT ClearWarnings() = 0;
  virtual HRESULT GetWarnings(Warnings& warnings) = 0;
  virtual HRESULT AddWarning(const QOTUnicodeString& category, const QOTUnicodeString& catalog,
                             const QOTUnicodeString& key, int criticity) = 0;
  virtual HRESULT CreateQOTIQuvBuildWarning(QOTOmxSR<QOTIQuvBuildWarning>& warning, const QOTUnicodeString& category,
                                            const QOTUnicodeString& catalog, const QOTUnicodeString& key,
                                            int criticity) = 0;
};

class QOTAQuvBuildWarningsAccess : public QOTImplements<QOTIQuvBuildWarningsAccess> {
 public:
  /// Fails for an empty key.
  HRESULT CreateQOTIQuvBuildWarning(QOTOmxSR<QOTIQuvBuildWarning>& warning, const QOTUnicodeString& category,
                                    const QOTUnicodeString& catalog, const QOTUnicodeString& key,
                                    int criticity) override;
};
