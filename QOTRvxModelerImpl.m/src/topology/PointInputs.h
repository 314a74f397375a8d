#pragma once

#include <functional>

#include <features/QOTISpecObject.h>

namespace rvx {

/// In the order in which they are tried. A point and its copy are of a kind when both answer its interface.
enum class PointKind {
  kDirectional,
  kBetween,
  kOnCurve,
  kOnPlane,
  kOnSurface,
  kCentre,
  kTangent,
  kOtherShapePoint,
  kNoShapePoint,
};

PointKind KindOfCopiedPoint(const QOTISpecObject_var& original, const QOTISpecObject_var& copy);

/// Gives what is to stand for an input of the original point in the copy's part; null leaves the copy's input as it is.
using ReimportInput = std::function<QOTISpecObject_var(const QOTISpecObject_var& input)>;

/// Offers `reimport` each input that the original has, and sets the answer as the same input of the copy. A directional
/// copy is given only the inputs that it lacks. The last two kinds have no inputs.
void ReimportInputs(PointKind kind, const QOTISpecObject_var& original, const QOTISpecObject_var& copy,
                    const ReimportInput& reimport);

}  // namespace rvx
