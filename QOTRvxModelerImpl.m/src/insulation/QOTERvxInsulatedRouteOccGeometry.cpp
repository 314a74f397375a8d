/*
 * Builds the geometry of one insulation: a sweep whose guide is the stretch of the route's centre
 * curve between two nodes. BuildInsulation makes the sweep first, because the guide and the
 * section size are set on the geometric route it yields, then hides and updates the part. On the
 * way to the guide, the two nodes and the curve are imported into the insulation's part, the nodes
 * are shifted by the set-backs, and the curve is split between the shifted points. If the route is
 * not flexible, the upward direction of its duct is carried over as well. Helpers report failure
 * by a null object, an empty result or a failed HRESULT, which their callers test before going on.
 */
#include <features/QOTIPVQFactory.h>
#include <routing/QOTRvxGeometryServices.h>
#include <runtime/QOTObject.h>
#include <runtime/QOTVariables.h>

#include "insulation/QOTERvxInsulatedRouteOcc.h"
#include "insulation/RouteNodes.h"
#include "support/Features.h"
#include "support/Guarded.h"
#include "support/Imports.h"
#include "support/Products.h"
#include "support/Reports.h"
#include "support/Routes.h"

namespace rvx {
namespace {

struct Check {
  const char* condition;
  int line;
};

// These texts and numbers only go into the trace. The tests themselves are written out in
// m_CreateVOD, so a change to one has to be made in the other too.
constexpr Check kNoObject{"!ipUnkOccurrence || osrVOD", 4416};
constexpr Check kNotAnOccurrence{"(!hOCC)", 4419};
constexpr Check kNoReference{"(((HRESULT)(hr)) < 0) || !srNavReference", 4427};
constexpr Check kNotOneRepresentation{"(((HRESULT)(hr)) < 0) || 1 != lNavEntities.Size()", 4432};
constexpr Check kNotAComponent{"!qiRepInstComp", 4435};
constexpr Check kRepresentationRefused{"(((HRESULT)(hr)) < 0)", 4438};

/// Describes an occurrence together with its one representation; null when that fails.
PLMIOmbVirtualObjectDescriptor_var m_CreateVOD(QOTBaseUnknown* object) {
  // Traces the check and yields null, so that a failing test can report and return in one
  // statement.
  const auto failed = [](const Check& check) {
    TraceUnexpected(check.condition, "QOTERvxInsulatedRouteOcc::m_CreateVOD",
                    {"QOTRvxModelerImpl.m/src/insulation/QOTERvxInsulatedRouteOcc.cpp", check.line});
    return nullptr;
  };
  if (!object) return failed(kNoObject);
  const QOTIPLMNavOccurrence_var occurrence(object);
  if (!occurrence) return failed(kNotAnOccurrence);
  PLMIOmbVirtualObjectDescriptor_var descriptor;
  QOTPLMOccurrenceWrapper(occurrence).GetVODescriptor(descriptor);
  if (!descriptor) return nullptr;

  const QOTIPLMNavReference_var reference = ReferenceOf(occurrence);
  if (!reference) return failed(kNoReference);
  QOTCountedList entities;
  // Exactly one representation is accepted: with none there is nothing to set, and with two the
  // choice would be arbitrary. The list counts from 1, so entities[1] is that single entry.
  if (FAILED(reference->ListNavEntities(entities, QOTIPLMNavReference::kRepresentationInstances)) ||
      entities.Size() != 1) {
    return failed(kNotOneRepresentation);
  }
  const QOTIPLMComponent_var representation(entities[1]);
  if (!representation) return failed(kNotAComponent);
  if (FAILED(descriptor->SetRepresentationInstance(representation))) return failed(kRepresentationRefused);
  return descriptor;
}

/// The hidden, updated stretch of `curve` between two points on it; null when it cannot be made.
QOTISpecObject_var CreateSplit(const QOTISpecObject_var& curve, const QOTISpecObject_var& from,
                               const QOTISpecObject_var& to, const QOTIDescendants_var& geometry) {
  // The factory comes from the container of the curve, so the split is created where the curve
  // lives. The curve is used without a test and must not be null.
  const QOTIPVQFactory_var factory(curve->GetFeatureContainer());
  const QOTIPVQSplit_var split = factory ? factory->CreateSplit() : nullptr;
  if (!split || !geometry || FAILED(split->SetElementToCut(curve)) ||
      FAILED(split->AddCuttingElement(from, QOTIPVQSplit::kCutBefore)) ||
      FAILED(split->AddCuttingElement(to, QOTIPVQSplit::kCutAfter))) {
    return nullptr;
  }

  // With any non-empty value of this variable the split is listed in the procedural view under the
  // geometric route and gets a readable name. It is hidden below in either case.
  if (!QOTUnicodeString(QOTGetEnv("Yq2_Fluidic_Show_Insulation_Split")).IsEmpty()) {
    const QOTIPVQProceduralView_var view(split);
    if (view) view->InsertInProceduralView(geometry, QOTIPVQProceduralView::kAppend);
    Rename(split, "InsulationSplit");
  }
  if (FAILED(UpdateFeature(split))) return nullptr;
  Hide(split);
  return split;
}

// Replaces the guide of the geometric route's centre curve. The reset comes first, and if it fails
// the new guide is not set.
HRESULT SetGuide(const QOTIWqmGeomRoute_var& geometry, const QOTISpecObject_var& guide) {
  const QOTISpecObject_var centre = CentreCurveOf(geometry);
  const QOTIWqmGeometricServices_var services = GeometricServices();
  if (!centre || !services || FAILED(services->ResetGuide(centre))) return E_FAIL;
  return services->SetGuide(centre, guide);
}

/// Null unless the geometric route has a sweep set that holds a sweep and nothing else.
QOTISpecObject_var GetSweepOfSweepSet(QOTBaseUnknown* geometry) {
  const QOTIWqmGeometricServices_var services = GeometricServices();
  for (const QOTISpecObject_var& child : ChildrenOf(geometry, QOTISpecObject::ClassName())) {
    if (!services || !child) return nullptr;
    // The first sweep set decides: whatever it holds, the function returns here and does not look
    // at later children.
    if (!child->IsAKindOf(kSweepSetType)) continue;

    const QOTListValQOTISpecObject_var members = ChildrenOf(child, QOTISpecObject::ClassName());
    // Stays false when the set is empty or has several members, so those cases give null just like
    // a single member that is not a sweep.
    bool isSweep = false;
    if (members.Size() == 1) services->IsSweep(members[1], isSweep);
    return isSweep ? members[1] : nullptr;
  }
  return nullptr;
}

/// Whether set-backs that are longer together than the span have carried each end past the other. The split would
/// then keep the stretch between them, which lies outside what was asked for.
bool AreCrossed(const QOTISpecObject_var& curve, const QOTISpecObject_var& from, const QOTISpecObject_var& to,
                bool ascends) {
  double fromAlong = 0.0;
  double toAlong = 0.0;
  // If either position cannot be measured, the ends count as not crossed and the build goes on to
  // the split.
  if (FAILED(QOTRvxGeometryServices::GetElecPositionPointOnCurve(from, curve, fromAlong)) ||
      FAILED(QOTRvxGeometryServices::GetElecPositionPointOnCurve(to, curve, toAlong))) {
    return false;
  }
  // On an ascending span, ends at 700 and 400 along the curve are crossed, since 700 > 400; on a
  // descending span the same two are in order. Equal positions do not count as crossed.
  return ascends ? fromAlong > toAlong : fromAlong < toAlong;
}

}  // namespace

HRESULT QOTERvxInsulatedRouteOcc::BuildInsulation(const QOTIPLMNavOccurrence_var& insulation, const Extent& extent,
                                                  double offset, double thickness) {
  if (!insulation || !QOTIPLMNavOccurrence_var(this)) return E_INVALIDARG;
  const QOTISpecObject_var part = PartOf(insulation);
  if (!part) return E_FAIL;

  // Every step is tried, so that even an unfinished part is left tidy.
  QOTIWqmGeomRoute_var geometry;
  // If no geometric route comes back, CreateInsulationGeometry refuses the null with E_INVALIDARG,
  // and the hiding and the update below still take place.
  const HRESULT swept = CreateInsulationSweep(RepresentationOf(insulation), geometry);
  const HRESULT guided = CreateInsulationGeometry(geometry, insulation, part, extent);
  const HRESULT sized = SetInsulationSectionSize(geometry, offset, thickness);
  HidePartGeometry(part);
  const HRESULT updated = UpdateFeature(part, UpdateMode::kReporting);
  // A failure of any of the first three steps becomes a plain E_FAIL, even when the update
  // succeeded. Only if all three succeeded does the caller see the update's own result.
  return FAILED(swept) || FAILED(guided) || FAILED(sized) ? E_FAIL : updated;
}

HRESULT QOTERvxInsulatedRouteOcc::CreateInsulationGeometry(const QOTIWqmGeomRoute_var& geometry,
                                                           const QOTIPLMNavOccurrence_var& insulation,
                                                           const QOTISpecObject_var& part, const Extent& extent) {
  if (!geometry) return E_INVALIDARG;
  return Guarded([&] {
    const Span& span = extent.span;
    // Each import is tried only if the one before it succeeded, so a curve that is not null proves
    // that both end points are there too.
    const QOTISpecObject_var start = ImportIntoInsulation(insulation, part, NodeFeatureAt(this, span.start));
    const QOTISpecObject_var end =
        start ? ImportIntoInsulation(insulation, part, NodeFeatureAt(this, span.end)) : nullptr;
    const QOTISpecObject_var curve = end ? ImportCentreCurve(insulation, part) : nullptr;
    if (!curve) return E_FAIL;
    Rename(start, "InsulationEndOne");
    Rename(end, "InsulationEndTwo");
    Rename(curve, "InsulationPipeCurve");

    // Each set-back leads into the span, also when that runs against the route, and out of it when it is negative.
    const auto alongTheRoute = [](bool along) { return along ? kSameOrientation : kInvertedOrientation; };
    // Span 2 to 5 with both set-backs 50: the first gives true == true and runs with the route
    // towards node 5, the second gives true != true and runs against it towards node 2. For span 5
    // to 2 both directions flip. A second set-back of -20 on span 2 to 5 gives true != false and
    // runs with the route, beyond node 5. Zero counts as positive.
    const bool ascends = span.start < span.end;
    const QOTISpecObject_var from =
        CreatePointAtLength(curve, start, extent.setBack1, alongTheRoute(ascends == (extent.setBack1 >= 0.0)));
    const QOTISpecObject_var to =
        CreatePointAtLength(curve, end, extent.setBack2, alongTheRoute(ascends != (extent.setBack2 >= 0.0)));
    // The crossing is tested before the split is created, because a split of crossed ends could be
    // made without an error and would cover the wrong stretch.
    if (!from || !to || AreCrossed(curve, from, to, ascends)) return E_FAIL;
    const QOTISpecObject_var split = CreateSplit(curve, from, to, geometry);
    if (!split || FAILED(SetGuide(geometry, split))) return E_FAIL;

    // The orientation reports no result, so an insulation whose duct orientation cannot be found
    // still counts as built.
    if (!QOTIFluFlexibleRouteOccHelper_var(this))
      OrientDuctInsulation(ComputeDuctOrientation(), span, geometry, insulation);
    return S_OK;
  });
}

// A null feature gives null, so callers can pass the result of a lookup straight in and test only
// what comes out.
QOTISpecObject_var QOTERvxInsulatedRouteOcc::ImportIntoInsulation(QOTBaseUnknown* insulation,
                                                                  const QOTISpecObject_var& part,
                                                                  const QOTISpecObject_var& feature) {
  if (!insulation || !part || !feature) return nullptr;
  return GuardedOr(QOTISpecObject_var(), [&] { return ImportInto(part, feature, this, insulation); });
}

// For a flexible route the curve is requested from the route itself, translated from the route's
// context into that of the insulation. Otherwise the centre curve of the geometric route is
// imported like any other feature.
QOTISpecObject_var QOTERvxInsulatedRouteOcc::ImportCentreCurve(QOTBaseUnknown* insulation,
                                                               const QOTISpecObject_var& part) {
  if (!MigratedView<QOTIFluFlexibleRouteOccHelper>(this)) {
    return ImportIntoInsulation(insulation, part, CentreCurveOf(GeomRouteOf(QOTIRvxRoute_var(this))));
  }
  const QOTIFluFlexibleRoute_var flexible = FlexibleRouteOf(this);
  // Each step depends on the one before, so a target that is not null implies that `flexible` and
  // `source` are set, and the last line needs to test only the target.
  const PLMIOmbVirtualObjectDescriptor_var source = flexible ? m_CreateVOD(this) : nullptr;
  const PLMIOmbVirtualObjectDescriptor_var target = source ? m_CreateVOD(insulation) : nullptr;
  QOTISpecObject_var curve;
  return target && SUCCEEDED(flexible->GetCurveInContext(target, source, curve)) ? curve : nullptr;
}

// Works on the route's own sweep and node positions, not on the insulation's. An empty result
// means that there is no orientation to carry over, and OrientDuctInsulation then does nothing.
QOTERvxInsulatedRouteOcc::DuctOrientation QOTERvxInsulatedRouteOcc::ComputeDuctOrientation() {
  const QOTISpecObject_var sweep = GetSweepOfSweepSet(GeomRouteOf(QOTIRvxRoute_var(this)));
  const auto positions = PointPositionsOf(this);
  QOTMathVector up;
  // A sweep is found only with the help of the geometric services, so testing `sweep` first also
  // covers the use of the services in the last condition.
  if (!sweep || !positions || FAILED(GeometricServices()->GetSweepOrientation(sweep, up))) return {};

  QOTIOrzDuctOrientAlgo_var algorithm;
  QOTInstantiateComponent(kDuctOrientAlgoClass, IID_QOTIOrzDuctOrientAlgo, algorithm.PutVoid());
  double height1 = 0.0;
  double width1 = 0.0;
  double height2 = 0.0;
  double width2 = 0.0;
  if (!algorithm || FAILED(QOTEngPipingServices::GetHeightWidhtofPiPSweep(sweep, height1, width1, height2, width2))) {
    return {};
  }

  const NodePoints nodes = GetNodePoints(*positions);
  // The inputs have to be set before Compute, and the first one that is refused skips the rest, so
  // nothing is computed from partial input.
  const bool computed = SUCCEEDED(algorithm->SetPoints(nodes.points)) &&
                        SUCCEEDED(algorithm->SetReferenceDirection(up, QOTIOrzDuctOrientAlgo::kAtFirstPoint)) &&
                        SUCCEEDED(algorithm->SetDimensions(height1, width1)) &&
                        SUCCEEDED(algorithm->SetSecondDimensions(height2, width2)) && SUCCEEDED(algorithm->Compute());
  // The nodes travel with the algorithm because its orientations are asked for by place among
  // exactly these points.
  return computed ? DuctOrientation{algorithm, nodes} : DuctOrientation{};
}

void QOTERvxInsulatedRouteOcc::OrientDuctInsulation(const DuctOrientation& orientation, const Span& span,
                                                    const QOTIWqmGeomRoute_var& geometry, QOTBaseUnknown* insulation) {
  // The sweep runs the route's way, so it begins at the lower node whichever end that is.
  QOTMathVector up;
  // The direction comes out in the route's axes and is turned into global axes and then into those
  // of the insulation. Without both conversions it would be wrong wherever the two are placed
  // differently. On a failure the sweep keeps the orientation it has.
  if (!orientation.algorithm ||
      FAILED(orientation.algorithm->GetOrientation(orientation.nodes.PlaceOf(span.Low()), up)) ||
      FAILED(QOTRvxGeometryServices::ConvertLocalToGlobal(up, this)) ||
      FAILED(QOTRvxGeometryServices::ConvertGlobalToLocal(up, insulation))) {
    return;
  }
  if (const QOTISpecObject_var sweep = GetSweepOfSweepSet(geometry))
    GeometricServices()->SetSweepOrientation(sweep, up);
}

}  // namespace rvx
