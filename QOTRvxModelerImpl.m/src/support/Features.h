#pragma once

#include <optional>

#include <features/QOTIGraphicProperties.h>
#include <features/QOTIPrtPart.h>
#include <math/QOTMathVector.h>

namespace rvx {

inline constexpr int kHidden = 0;
inline constexpr int kShown = 1;

enum class UpdateMode { kReporting = 0, kSilent = 1 };
HRESULT UpdateFeature(const QOTISpecObject_var& feature, UpdateMode mode = UpdateMode::kSilent);

HRESULT Hide(QOTBaseUnknown* feature);
/// Hides a part's construction geometry. Goes on after a failure, and gives the result for the last feature.
HRESULT HidePartGeometry(const QOTIPrtPart_var& part);
/// Gives the whole feature a colour and an opacity, from 0 to 255.
HRESULT Paint(const QOTIVisProperties_var& feature, const QOTVisPropertiesValues::Color& colour, int opacity);

/// Whether nothing is built on the feature; false too when that cannot be told.
bool IsUnused(const QOTIStructureAnalyse_var& feature);
/// Through the life-cycle services.
HRESULT DeleteFeature(QOTBaseUnknown* feature);

/// The part that holds a feature; null when there is none.
QOTIPrtPart_var PartHolding(QOTBaseUnknown* feature);
/// Those that answer the interface, at every depth; none for a feature that files no others.
QOTListValQOTISpecObject_var ChildrenOf(QOTBaseUnknown* feature, const char* interfaceName);

/// In the coordinates of the feature's part or, with the product that places it as `context`, in global ones.
std::optional<QOTMathPoint> PositionOf(const QOTISpecObject_var& point, QOTBaseUnknown* context = nullptr);
/// Likewise after an update; nothing for a point that cannot be updated.
std::optional<QOTMathPoint> CurrentPositionOf(const QOTISpecObject_var& point, QOTBaseUnknown* context);
/// A hidden point by coordinates under `father`; null when it cannot be made.
QOTISpecObject_var CreateCoordPoint(const QOTMathPoint& position, const QOTISpecObject_var& father);

inline constexpr double kGeometricTolerance = 0.001;
/// Whether two directions are the same or opposite; false too when they cannot be compared.
bool AreParallel(const QOTMathVector& a, const QOTMathVector& b, double tolerance = kGeometricTolerance);

}  // namespace rvx
