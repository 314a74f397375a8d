#pragma once

#include <optional>

#include <features/QOTIPVQPoint.h>
#include <routing/QOTIRvxInsulationRoute.h>
#include <routing/QOTWqmServices.h>

#include "insulation/Spans.h"
#include "support/Insulations.h"

// What the insulated route and the insulation itself share. An `insulation` is any view of an insulation occurrence.
namespace rvx {

inline Span SpanBetween(const InsulationEnds& ends) { return {ends.first.index, ends.second.index}; }
/// Without nodes when the span cannot be read.
Span SpanOf(QOTBaseUnknown* insulation);
/// Its span and its outer size, without its thickness; what cannot be read is 0.
Layer LayerOf(QOTBaseUnknown* insulation);
/// Without nodes when its span cannot be read, as when it has lost a node, and so then no layer of the others.
/// Nothing when its span can be read but its outer size or its attributes cannot. A missing thickness is 0.
std::optional<Layer> ReadLayer(QOTBaseUnknown* insulation);
QOTIWqmGeomRoute_var InsulationGeometryOf(QOTBaseUnknown* insulation);

QOTIWqmGeometricServices_var GeometricServices();
/// The first child of a geometric route; null when it has none.
QOTISpecObject_var CentreCurveOf(QOTBaseUnknown* geometry);
/// A point on a curve, at a length in metres from a reference point. The sign of the length is dropped.
QOTISpecObject_var CreatePointAtLength(const QOTISpecObject_var& curve, const QOTISpecObject_var& referencePoint,
                                       double length, QOTPVQOrientation orientation);
/// Empties an output list as it comes in. What it holds is the caller's, perhaps only lent, and so is not released.
/// Tells whether the caller gave the list.
bool Empty(QOTListPtrQOTBaseUnknown* list);
/// Releases the counted entries that an operation put into an output list, and empties it.
void ReleaseAll(QOTListPtrQOTBaseUnknown* list);

/// Does nothing for a feature without a name interface.
void Rename(QOTBaseUnknown* feature, const QOTUnicodeString& name);

}  // namespace rvx
