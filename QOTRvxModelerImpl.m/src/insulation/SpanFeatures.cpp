/*
 * Reads the span, sizes and geometry of an insulation into plain values, and creates points on a
 * curve at a given length. Each reader asks the occurrence for the view it needs and turns a
 * failed call into an empty result, so callers test values and not result codes. The two list
 * helpers differ in ownership: one only forgets the entries, the other gives up a reference to
 * each first.
 */
#include "insulation/SpanFeatures.h"

#include <cmath>

#include <features/QOTIPVQFactory.h>
#include <knowledge/QOTILmvParmFactory.h>
#include <runtime/QOTIAlias.h>

#include "support/Domain.h"
#include "support/Features.h"

namespace rvx {

Span SpanOf(QOTBaseUnknown* insulation) {
  const QOTIRvxInsulationRoute_var view(insulation);
  Span span;
  // Should GetSpan fail after writing one end, the fresh Span{} keeps the half-read span from
  // getting out.
  return view && SUCCEEDED(view->GetSpan(span.start, span.end)) ? span : Span{};
}

Layer LayerOf(QOTBaseUnknown* insulation) {
  Layer layer{.span = SpanOf(insulation)};
  if (const QOTIRvxInsulationRoute_var view{insulation}) view->GetSectionOuterSize(layer.outerSize);
  return layer;
}

namespace {

/// 0 when the insulation has no thickness attribute, or the attribute no value; nothing when its attributes cannot be
/// had at all.
std::optional<double> ThicknessOf(QOTBaseUnknown* insulation) {
  const QOTIOrzAttribute_var attributes = DisciplineInterface<QOTIOrzAttribute>(insulation);
  if (!attributes) return std::nullopt;
  QOTILmvParm_var thickness;
  attributes->GetAttribute(kInsulationThicknessAttribute, thickness.Put());
  return RealOf(thickness).value_or(0.0);
}

}  // namespace

std::optional<Layer> ReadLayer(QOTBaseUnknown* insulation) {
  Layer layer{.span = SpanOf(insulation)};
  // A layer returned here has outer size and thickness 0. It keeps its place in a list of layers,
  // but Contains refuses its span, so LayerOffsets adds nothing from it to the others.
  if (!layer.span.IsProper()) return layer;
  const QOTIRvxInsulationRoute_var view(insulation);
  const std::optional<double> thickness = ThicknessOf(insulation);
  // With a proper span the layer does count among the others, so a failed reading must not pass as
  // 0: an outer size of 0 would put it beneath each larger layer that its span contains.
  if (!view || !thickness || FAILED(view->GetSectionOuterSize(layer.outerSize))) return std::nullopt;
  layer.thickness = *thickness;
  return layer;
}

QOTIWqmGeomRoute_var InsulationGeometryOf(QOTBaseUnknown* insulation) {
  const QOTIRvxInsulationRoute_var view(insulation);
  QOTIWqmGeomRoute_var geometry;
  return view && SUCCEEDED(view->GetGeomRoute(geometry)) ? geometry : nullptr;
}

QOTIWqmGeometricServices_var GeometricServices() {
  QOTIWqmGeometricServices_var services;
  QOTWqmServicesFactory::CreateQOTIWqmGeometricServices(services.Put());
  return services;
}

QOTISpecObject_var CentreCurveOf(QOTBaseUnknown* geometry) {
  const QOTListValQOTISpecObject_var children = ChildrenOf(geometry, QOTISpecObject::ClassName());
  // The list counts from 1, so this is the first child.
  return children.IsEmpty() ? nullptr : children[1];
}

QOTISpecObject_var CreatePointAtLength(const QOTISpecObject_var& curve, const QOTISpecObject_var& referencePoint,
                                       double length, QOTPVQOrientation orientation) {
  if (!curve || !referencePoint) return nullptr;
  const QOTIPVQFactory_var shapes(curve->GetFeatureContainer());
  const QOTILmvParmFactory_var parameters(curve->GetFeatureContainer());
  if (!shapes || !parameters) return nullptr;

  // A length of -0.25 becomes 0.25. The side of the reference point on which it is measured is
  // left to `orientation`.
  const QOTILmvParm_var distance = parameters->CreateLength("Length", std::abs(length));
  const QOTIParmManipulator_var range = distance ? distance->GetManipulator() : nullptr;
  if (!range) return nullptr;
  // The lower bound 0 is itself allowed and there is no upper bound; the second 0.0 only fills the
  // argument beside kUnbounded.
  range->SetRange(0.0, QOTIParmManipulator::kIncluded, 0.0, QOTIParmManipulator::kUnbounded);

  QOTISpecObject_var point = shapes->CreatePointOnCurve(curve, referencePoint, distance, orientation);
  if (!point || FAILED(QOTEngPVQServices::DeclarePVQFeature(point, kHidden, curve))) return nullptr;
  // The update comes last, once the point is declared with its curve. A point that was created but
  // fails to update is answered with null.
  return SUCCEEDED(UpdateFeature(point, UpdateMode::kReporting)) ? point : nullptr;
}

bool Empty(QOTListPtrQOTBaseUnknown* list) {
  if (!list) return false;
  list->RemoveAll();
  return true;
}

void ReleaseAll(QOTListPtrQOTBaseUnknown* list) {
  if (!list) return;
  // Goes from the last entry to the first and passes over null ones. The entries are bare
  // pointers, so they must be released before RemoveAll forgets them.
  for (auto entry = list->end(); entry != list->begin();) {
    if (QOTBaseUnknown* component = *--entry) component->Release();
  }
  list->RemoveAll();
}

void Rename(QOTBaseUnknown* feature, const QOTUnicodeString& name) {
  if (const QOTIAlias_var alias{feature}) alias->SetAlias(name);
}

}  // namespace rvx
