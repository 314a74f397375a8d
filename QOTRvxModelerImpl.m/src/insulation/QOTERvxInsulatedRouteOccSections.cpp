/*
 * Builds the sweep that shows a route's insulation and gives that sweep its section.
 * CreateInsulationSweep picks a round or a profile sweep to match the route, and both ways start
 * it from the route's own dimensions and paint it. SetInsulationSectionSize works on a sweep made
 * earlier: it reads the route's section again and lays the wall around it. Offset and thickness
 * reach it in metres and are converted before they are added to the route's millimetres.
 */
#include <features/QOTIGraphicProperties.h>

#include "insulation/QOTERvxInsulatedRouteOcc.h"
#include "insulation/RouteNodes.h"
#include "support/Domain.h"
#include "support/Features.h"
#include "support/Guarded.h"
#include "support/Routes.h"
#include "support/Units.h"

// Sizes in this source are in millimetres, except those that an operation of the class is given.
namespace rvx {
namespace {

HRESULT ApplyInsulationColour(const QOTIVisProperties_var& geometry) {
  constexpr QOTVisPropertiesValues::Color kGreen{33, 119, 61};
  constexpr int kOpacity = 150;
  return Paint(geometry, kGreen, kOpacity);
}

/// The wall lies inside the diameter.
struct RoundSize {
  double diameter = 0.0;
  double wall = 0.0;
};

/// Nothing for a route that is not round.
std::optional<RoundSize> RoundSizeOf(QOTBaseUnknown* route) {
  // A flexible route keeps its sizes in parameters, which are converted to millimetres; any other
  // route is read from its round section, whose values are taken as they come. A missing diameter
  // parameter gives nothing, but a value that cannot be read counts as 0.0.
  if (MigratedView<QOTIFluFlexibleRouteOcc>(route)) {
    const QOTIFluFlexibleRoute_var flexible = FlexibleRouteOf(route);
    QOTILmvParm_var diameter;
    QOTILmvParm_var wall;
    if (!flexible || FAILED(flexible->GetDiameterParameter(diameter)) || !diameter) return std::nullopt;
    flexible->GetThicknessParameter(wall);
    return RoundSize{ToMillimetres(RealOf(diameter).value_or(0.0)), ToMillimetres(RealOf(wall).value_or(0.0))};
  }

  const QOTIWqmRoundSection_var section(GeomRouteOf(QOTIRvxRoute_var(route)));
  RoundSize size;
  if (!section || FAILED(section->GetOuterDiameter(size.diameter)) || FAILED(section->GetThickness(size.wall))) {
    return std::nullopt;
  }
  return size;
}

// The wall is set only once the diameter has been accepted, and the result is that of the first
// step that fails.
HRESULT Resize(QOTIWqmRoundSection& section, const RoundSize& size) {
  const HRESULT result = section.SetOuterDiameter(size.diameter);
  return FAILED(result) ? result : section.SetThickness(size.wall);
}

/// The profile of a wall that lies around the route's section, at a distance from it.
std::optional<QOTWqmProfile> ProfileAround(QOTIWqmSketchSection& route, double distance, double wall) {
  constexpr auto kOutside = QOTIWqmSketchSection::kOutside;
  QOTWqmProfile profile;
  if (FAILED(route.GetProfile(profile))) return std::nullopt;

  double size = 0.0;
  // Widths grow by the distance on both sides, the corner radius only once: 100 by 60 with corners
  // of 5, at a distance of 10, becomes 120 by 80 with corners of 15. A dimension that cannot be
  // read, or is not above zero, keeps what GetProfile gave.
  if (SUCCEEDED(route.GetFirstDimension(size, kOutside)) && size > 0.0) profile.SetFirstDim(size + 2.0 * distance);
  if (SUCCEEDED(route.GetSecondDimension(size, kOutside)) && size > 0.0) profile.SetSecondDim(size + 2.0 * distance);
  if (SUCCEEDED(route.GetCornerRadius(size, kOutside)) && size > 0.0) profile.SetCornerRadius(size + distance);
  profile.SetThicknessDim(wall);
  // The wall is laid outward, so the dimensions above describe the inner face of the insulation.
  profile.SetThicknessInward(false);
  return profile;
}

}  // namespace

HRESULT QOTERvxInsulatedRouteOcc::CreateInsulationSweep(QOTBaseUnknown* representation,
                                                        QOTIWqmGeomRoute_var& geometry) {
  const QOTIWqmFactory_var factory(representation);
  if (!factory) return E_FAIL;
  // This test comes first because such a route takes the round sweep without its geometric route
  // being looked up.
  if (IsSeenThroughControlPoints(this)) return CreateRoundInsulationSweep(factory, geometry);

  const QOTISpecObject_var route = GeomRouteOf(QOTIRvxRoute_var(this));
  if (!route) return E_FAIL;
  return QOTIWqmSketchSection_var(route) ? CreateProfileInsulationSweep(factory, geometry)
                                         : CreateRoundInsulationSweep(factory, geometry);
}

HRESULT QOTERvxInsulatedRouteOcc::CreateRoundInsulationSweep(const QOTIWqmFactory_var& factory,
                                                             QOTIWqmGeomRoute_var& geometry) {
  // The result of these steps is not passed on. Once `geometry` holds the feature the method
  // succeeds, even if the paint or the first size fails.
  Guarded([&] {
    QOTISpecObject_var feature;
    factory->CreateGeomRoute("", "", /*flexible=*/false, feature);
    geometry = feature;
    ApplyInsulationColour(geometry);
    const QOTIWqmRoundSection_var section(geometry);
    const std::optional<RoundSize> size = RoundSizeOf(this);
    return section && size ? Resize(*section, *size) : S_FALSE;
  });
  // The section gets its real size later, so the route's own is only a start.
  return geometry ? S_OK : E_FAIL;
}

HRESULT QOTERvxInsulatedRouteOcc::CreateProfileInsulationSweep(const QOTIWqmFactory_var& factory,
                                                               QOTIWqmGeomRoute_var& geometry) {
  return Guarded([&] {
    const QOTIWqmGeomRoute_var route = GeomRouteOf(QOTIRvxRoute_var(this));
    const QOTIWqmSketchSection_var section(route);
    double bendRadius = 0.0;
    double secondValue = 0.0;
    QOTWqmProfile profile;
    // All reads come before the creation, so a route that lacks one of these values leaves no
    // feature behind.
    if (!section || FAILED(route->GetDefaultBendRadius(bendRadius)) ||
        FAILED(route->GetSecondSweepValue(secondValue)) || FAILED(section->GetProfile(profile))) {
      return E_FAIL;
    }
    profile.SetThicknessInward(false);

    QOTISpecObject_var feature;
    if (FAILED(factory->CreateProfileGeomRoute(profile, bendRadius, secondValue, feature))) return E_FAIL;
    geometry = feature;
    // `geometry` is already set here, so a failed paint gives a failing result together with a
    // feature.
    return ApplyInsulationColour(geometry);
  });
}

HRESULT QOTERvxInsulatedRouteOcc::SetInsulationSectionSize(const QOTIWqmGeomRoute_var& geometry, double offset,
                                                           double thickness) {
  if (!geometry) return E_INVALIDARG;
  return Guarded([&] {
    const double wall = ToMillimetres(thickness);
    if (const QOTIWqmRoundSection_var round{geometry}) {
      const std::optional<RoundSize> route = RoundSizeOf(this);
      // The wall lies inside the diameter, so the offset runs to the outer face. A route of 100 mm
      // with offset 0.03 and thickness 0.02 gives a diameter of 100 + 2 * 30 = 160 and a wall of
      // 20, which leaves a gap of 10.
      return route ? Resize(*round, {route->diameter + 2.0 * ToMillimetres(offset), wall}) : E_FAIL;
    }

    const QOTIWqmSketchSection_var sketch(geometry);
    const QOTIWqmSketchSection_var route(GeomRouteOf(QOTIRvxRoute_var(this)));
    if (!sketch || !route) return E_FAIL;
    // The profile's wall goes outward, so the wall is taken off the offset first. With the same
    // numbers the distance is 30 - 20 = 10: a width of 100 becomes 120, and the wall brings it out
    // to 160, as for the round section.
    const std::optional<QOTWqmProfile> profile = ProfileAround(*route, ToMillimetres(offset) - wall, wall);
    return profile ? sketch->SetProfile(*profile) : E_FAIL;
  });
}

}  // namespace rvx
