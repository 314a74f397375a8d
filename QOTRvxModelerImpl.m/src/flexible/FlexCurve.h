#pragma once

#include <optional>

#include <cable/QOTQuvBuildWarnings.h>
#include <cable/QOTRvxFlexCurveServices.h>
#include <features/QOTIPVQSpline.h>

#include "flexible/Versions.h"
#include "support/Switches.h"

// What the extensions of a flexible curve share. Each of these takes any view of the curve.
namespace rvx {

inline constexpr char kRevealSwitch[] = "LA_HDV_AppWarningReveal";
inline constexpr char kEditionSwitch[] = "LA_HDV_FlexibleRouteEdition";
inline constexpr char kObstacleSwitch[] = "LA_HDV_FlexRouteObstacle";
inline constexpr char kNegativeSlackSwitch[] = "LA_HDV_FlexManagNegLocSlack";

short VersionOf(QOTBaseUnknown* curve);

/// 0 when they cannot be counted.
int PassingPointCountOf(QOTBaseUnknown* curve);
/// Each of these gives null where the spline has none.
QOTISpecObject_var PassingPointOf(QOTBaseUnknown* curve, int index);
QOTIPVQDirection_var DirectionAt(QOTBaseUnknown* curve, int index);
QOTISpecObject_var TangencySupportAt(QOTBaseUnknown* curve, int index);
/// The direction in which the curve runs at a passing point, by its alignment direction.
QOTMathVector AlignedTangentAt(QOTBaseUnknown* curve, int index);
/// The vector by which a section that lies across the tangent is oriented.
QOTMathVector AuxiliaryVectorAcross(const QOTMathVector& tangent);

/// The length of the curve's result between two passing points, in millimetres.
std::optional<double> LengthBetween(QOTBaseUnknown* curve, int from, int to);

/// An attribute of a feature, or null. Raises the platform error for a feature that has no attributes at all.
QOTILmvParm_var FeatureAttributeOf(QOTBaseUnknown* feature, const char* name);
QOTGeoFactory_var GeoFactoryOf(QOTBaseUnknown* curve);
/// Makes the body the curve's result. After a failure the curve has the result that it had.
HRESULT ReplaceResult(QOTBaseUnknown* curve, const QOTBody_var& body);

struct Warning {
  const char* category;
  const char* key;
  int criticity;
};

/// Fails for a curve that keeps no warnings.
HRESULT Record(QOTBaseUnknown* curve, const Warning& warning);

}  // namespace rvx
