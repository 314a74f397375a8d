/*
 * Lays insulation on spans of a route and keeps its size, bend radii and orientation in step with
 * the route. Layers stack: the offset of each is its own thickness plus that of the layers
 * beneath, so a new one is measured against those already there before its geometry is built. A
 * resize works the other way round, from the present sizes of all layers to new offsets. No list
 * of layers is held between calls; each call reads the insulations of the route afresh.
 */
#include "insulation/QOTERvxInsulatedRouteOcc.h"

#include <cmath>

#include <routing/QOTIOrzInsulation.h>
#include <routing/QOTIOrzObject.h>
#include <routing/QOTIRvxInsulated.h>
#include <routing/QOTIRvxInsulationRoute.h>
#include <routing/QOTOrzAsmServices.h>

#include "insulation/RouteNodes.h"
#include "support/Features.h"
#include "support/Guarded.h"
#include "support/Insulations.h"
#include "support/Products.h"
#include "support/Results.h"
#include "support/Routes.h"

namespace rvx {
namespace {

// The tolerance is absolute. It keeps rounding noise from counting as a change, which would cause
// a needless update.
bool RadiiDiffer(double a, double b) {
  constexpr double kRadiusTolerance = 0.0001;
  return std::abs(a - b) > kRadiusTolerance;
}

// A radius that cannot be read counts as 0, so two routes that both lack a default compare as
// equal.
double DefaultRadiusOf(QOTIWqmGeomRoute& geometry) {
  double radius = 0.0;
  return SUCCEEDED(geometry.GetDefaultBendRadius(radius)) ? radius : 0.0;
}

std::optional<double> RadiusAt(QOTIWqmGeomRoute& geometry, int index) {
  double radius = 0.0;
  return SUCCEEDED(geometry.GetBendRadiusAtPoint(index, radius)) ? std::optional(radius) : std::nullopt;
}

/// Tells whether any radius differed. The insulation's first point is the route's point `start`.
bool CopyBendRadii(QOTIWqmGeomRoute& route, QOTIWqmGeomRoute& insulation, int start) {
  bool changed = RadiiDiffer(DefaultRadiusOf(route), DefaultRadiusOf(insulation));
  if (changed) insulation.SetDefaultBendRadius(DefaultRadiusOf(route));

  int routeCount = 0;
  int count = 0;
  route.GetNbPoints(routeCount);
  insulation.GetNbPoints(count);
  // With a start of 3 on a route of 5 points, index 1 reads route point 3 and index 3 reads point
  // 5, where the loop ends. A start of 0 leaves the point radii alone, and just the default is
  // copied.
  for (int index = 1; start > 0 && index <= std::min(count, routeCount - start + 1); ++index) {
    const std::optional<double> radius = RadiusAt(route, start - 1 + index);
    // A point whose radius the route does not give keeps what the insulation has. One that the
    // insulation does not give counts as 0, so a real bend of the route is still copied.
    if (!radius || !RadiiDiffer(*radius, RadiusAt(insulation, index).value_or(0.0))) continue;
    insulation.SetBendRadiusAtPoint(index, *radius);
    changed = true;
  }
  return changed;
}

/// Whether an insulation is still empty and may become that of a span. Anything else would be filled with the features
/// of an insulation and have its own geometry hidden: a part, the insulation that a part is to get, or one that already
/// covers a span, which would get a second solid and attributes that fit neither.
bool IsEmptySpanInsulation(QOTBaseUnknown* insulation) {
  const QOTIRvxInsulationRoute_var view(insulation);
  int start = 0;
  int end = 0;
  // An insulation that already covers a span can report it, so a failure to do so is the sign of
  // an empty one.
  return QOTIOrzInsulation_var(insulation) && view && FAILED(view->GetSpan(start, end));
}

}  // namespace

// A failed listing looks the same as a bare route here. Methods that must tell the two apart call
// InsulationsOf themselves.
QOTListValQOTBaseUnknown_var QOTERvxInsulatedRouteOcc::Insulations() {
  return InsulationsOf(this).value_or(QOTListValQOTBaseUnknown_var());
}

HRESULT QOTERvxInsulatedRouteOcc::InsulateSpan(QOTBaseUnknown* insulation, const int* start, const int* end,
                                               const QOTUnicodeString& type, const double* thickness,
                                               const double* setBack1, const double* setBack2) {
  if (!start || !end || !thickness) return E_INVALIDARG;
  // Each set-back given here leads into the span, whatever its sign.
  const auto inward = [](const double* setBack) { return setBack ? std::abs(*setBack) : 0.0; };
  return Insulate(insulation, {{*start, *end}, inward(setBack1), inward(setBack2)}, type, *thickness);
}

HRESULT QOTERvxInsulatedRouteOcc::Insulate(QOTBaseUnknown* insulation, const Extent& extent,
                                           const QOTUnicodeString& type, double thickness,
                                           std::optional<double> below) {
  const QOTIRvxInsulated_var facade(this);
  if (!insulation || !facade || !QOTIFluRouteOcc_var(this)) return E_INVALIDARG;
  return Guarded([&] {
    // This comes before the type and thickness are set, so an insulation that is refused is left
    // unchanged.
    if (!IsEmptySpanInsulation(insulation)) return E_INVALIDARG;
    const Span& span = extent.span;
    // The lower and higher node are checked rather than start and end, so a span may be given in
    // either direction.
    if (!span.IsProper() || span.Low() < 1 || span.High() > NodeCountOf(this)) return E_INVALIDARG;

    facade->SetInsulationType(insulation, type);
    facade->SetInsulationThickness(insulation, thickness);
    const std::optional<double> beneath = ThicknessBeneath(span, below);
    if (!beneath) return E_FAIL;
    // Layers of 0.03 beneath and a thickness of 0.02 give an offset of 0.05. The thickness is
    // passed as well, since the offset alone does not tell how much of it is this layer.
    return BuildInsulation(insulation, extent, *beneath + thickness, thickness);
  });
}

// One unreadable layer makes the whole sum unknown, since leaving it out would place the new
// insulation too low.
std::optional<double> QOTERvxInsulatedRouteOcc::ThicknessBeneath(const Span& span, std::optional<double> below) {
  const auto insulations = InsulationsOf(this);
  if (!insulations) return std::nullopt;
  double beneath = 0.0;
  for (QOTBaseUnknown* insulation : *insulations) {
    const std::optional<Layer> layer = ReadLayer(insulation);
    if (!layer) return std::nullopt;
    // A layer counts when it covers the whole span: for nodes 2 to 4, one from 1 to 5 does and one
    // from 3 to 5 does not. The comparison with `below` is strict, so a layer of equal size is not
    // counted as beneath.
    if (layer->span.Contains(span) && (!below || layer->outerSize < *below)) beneath += layer->thickness;
  }
  return beneath;
}

HRESULT QOTERvxInsulatedRouteOcc::GetLayerThicknessOnSpan(int start, int end, double* sum, int* count) {
  Reset(sum);
  if (!Reset(count) || !sum) return E_INVALIDARG;
  QOTCountedList layers;
  // The result is not passed on: when the layers cannot be listed, the list stays empty and the
  // caller gets S_OK with no layers and no thickness.
  GetInsulationsContainingSpan(start, end, layers, nullptr);
  *count = layers.Size();
  for (const QOTIRvxInsulationRoute_var layer : layers) {
    double thickness = 0.0;
    // An entry without this view adds no thickness, yet it is part of the count.
    if (layer) layer->GetInsulationThickness(thickness);
    *sum += thickness;
  }
  return S_OK;
}

HRESULT QOTERvxInsulatedRouteOcc::GetInsulationsContainingSpan(int start, int end,
                                                               QOTListPtrQOTBaseUnknown& insulations,
                                                               QOTBaseUnknown* reference) {
  Empty(&insulations);
  if (!QOTIOrzInsulatedPart_var(this)) return E_INVALIDARG;
  const auto listed = InsulationsOf(this);
  if (!listed) return E_FAIL;
  // Without a reference the size limit is infinite, so the span alone decides.
  const Layer above{{start, end}, reference ? LayerOf(reference).outerSize : HUGE_VAL};
  for (QOTBaseUnknown* insulation : *listed) {
    // The reference is left out by identity, so it is never listed as a layer beneath itself.
    if (!QOTIsSameObject(insulation, reference) && LayerOf(insulation).LiesBeneath(above)) {
      QOTAppendCounted(insulations, insulation);
    }
  }
  return S_OK;
}

HRESULT QOTERvxInsulatedRouteOcc::CheckSpanOverlap(int start, int end, int* result) {
  if (!Reset(result)) return E_INVALIDARG;
  const auto insulations = InsulationsOf(this);
  if (!insulations) return E_FAIL;
  const auto conflicts = [&](QOTBaseUnknown* insulation) { return SpanOf(insulation).ConflictsWith({start, end}); };
  if (std::ranges::none_of(*insulations, conflicts)) return S_OK;
  *result = -1;
  // A conflict and a list that cannot be read both return E_FAIL; the -1 in the result marks the
  // conflict.
  return E_FAIL;
}

HRESULT QOTERvxInsulatedRouteOcc::ResizeInsulationLayers() {
  return Guarded([&] {
    const auto insulations = InsulationsOf(this);
    if (!insulations) return E_FAIL;
    if (insulations->IsEmpty()) return S_OK;

    // The present sizes tell which layer lies on which, so all are read before any is changed. A layer whose size
    // cannot be read would be sized as if it were bare, and would size those above it so too. One that cannot be
    // placed on the route is left as it is.
    std::vector<Layer> layers;
    for (QOTBaseUnknown* insulation : *insulations) {
      const std::optional<Layer> layer = ReadLayer(insulation);
      if (!layer) return E_FAIL;
      layers.push_back(*layer);
    }
    // Offsets, layers and insulations share one order. The vectors count from 0 and the list from
    // 1, hence the i + 1 below.
    const std::vector<double> offsets = LayerOffsets(layers);
    // A flexible route gets an empty orientation, whose algorithm is null.
    const DuctOrientation orientation =
        QOTIFluFlexibleRouteOcc_var(this) ? DuctOrientation{} : ComputeDuctOrientation();

    // When not one layer can be placed and sized, nothing was done, which is no success.
    FirstFailure result;
    bool sized = false;
    for (int i = 0; i < insulations->Size(); ++i) {
      if (!layers[i].span.IsProper()) continue;
      const QOTIWqmGeomRoute_var geometry = InsulationGeometryOf((*insulations)[i + 1]);
      sized = sized || geometry;
      // A failure is noted and the loop goes on, so one bad layer does not keep the others from
      // being sized.
      result.Note(geometry ? SetInsulationSectionSize(geometry, offsets[i], layers[i].thickness) : E_FAIL);
      OrientDuctInsulation(orientation, layers[i].span, geometry, (*insulations)[i + 1]);
    }
    // The update runs whatever the result, so layers that did get a new size are rebuilt even when
    // another failed.
    UpdateAllInsulations();
    return sized ? OkOrFail(result.Result()) : E_FAIL;
  });
}

HRESULT QOTERvxInsulatedRouteOcc::SyncInsulationSweepParameters() {
  if (QOTIFluFlexibleRouteOcc_var(this)) return E_INVALIDARG;
  return Guarded([&] {
    const QOTIWqmGeomRoute_var route = GeomRouteOf(QOTIRvxRoute_var(this));
    if (!route) return E_INVALIDARG;
    const auto insulations = InsulationsOf(this);
    if (!insulations) return E_FAIL;
    for (QOTBaseUnknown* insulation : *insulations) {
      const QOTIWqmGeomRoute_var geometry = InsulationGeometryOf(insulation);
      // The start of the span lines up the points of the two curves. Insulations whose radii
      // already match are not updated.
      if (geometry && CopyBendRadii(*route, *geometry, SpanOf(insulation).start)) {
        UpdateFeature(geometry, UpdateMode::kReporting);
      }
    }
    return S_OK;
  });
}

HRESULT QOTERvxInsulatedRouteOcc::UpdateAllInsulations() {
  // When the insulations cannot be listed there is nothing to go through, and the method still
  // returns S_OK.
  for (QOTBaseUnknown* insulation : Insulations()) {
    const QOTISpecObject_var geometry = InsulationGeometryOf(insulation);
    if (!geometry) continue;
    UpdateFeature(geometry, UpdateMode::kReporting);
    // The part comes after its feature, so that it is updated with the new geometry in place.
    if (const QOTIPrdObject_var product{ReferenceOf(insulation)}) QOTOrzAsmServices::UpdatePart(product, true);
  }
  return S_OK;
}

}  // namespace rvx
