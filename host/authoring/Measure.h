#pragma once

#include <string>
#include <vector>

#include <features/QOTIGraphicProperties.h>
#include <features/QOTISpecObject.h>

#include "host/geometry/Solid.h"

// Reads the last results of the model, in global coordinates. Nothing here updates; what is missing raises the
// platform error.
namespace host {

/// The position of a point feature, or the origin of an axis system.
QOTMathPoint GlobalPosition(QOTBaseUnknown* feature);
QOTMathAxis GlobalFrame(QOTBaseUnknown* axisSystem);
Ref<Curve> GlobalCurve(QOTBaseUnknown* feature);
Ref<Solid> GlobalSolid(QOTBaseUnknown* feature);

// Of a product that has a geometric route.
std::vector<QOTMathPoint> GlobalPoints(QOTBaseUnknown* route);
Ref<Curve> CentreLineOf(QOTBaseUnknown* route);
Ref<SweptSolid> SweepOf(QOTBaseUnknown* route);

bool IsShown(QOTBaseUnknown* feature);
/// What a user sees of the part of a product, in the order of creation.
std::vector<QOTISpecObject_var> ShownFeaturesOf(QOTBaseUnknown* product);
QOTVisPropertiesValues AppearanceOf(QOTBaseUnknown* feature);
/// Whether a feature or a product was deleted.
bool IsDeleted(QOTBaseUnknown* object);
/// How many features and parameters the part of a product holds.
int ContentCount(QOTBaseUnknown* product);

/// Everything below a product as text, one line a product, feature or parameter: its kind, name, result or value,
/// visibility and links. Two models that a user could not tell apart give the same text.
std::string DescribeModel(QOTBaseUnknown* root);

}  // namespace host
