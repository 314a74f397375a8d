/*
 * Builds the solids and surfaces that wrap each kind of part: straight, tee, three legs, elbow,
 * reducer, transition and sphere. Most builders first ask ShapeKit for the ends of the shape, each
 * with a limit plane that follows the user's end length, then make the guide, plane or profile
 * that joins them, and hand the result to Finish. The transition and the sphere work from the
 * ports directly and have no end lengths. Lists of ports and sizes count from 1, while ends,
 * sections and arrays count from 0. Steps that fail throw, and what was made before them stays.
 */
#include "insulation/QOTERvxInsulatedPartShapes.h"

#include <algorithm>

#include <math/QOTRvxMathServices.h>
#include <routing/QOTIOrzPorts.h>

#include "support/Domain.h"
#include "support/Features.h"
#include "support/Units.h"

namespace rvx {
namespace {

/// The section of a port, from that port's end of the shape inward up to `inner`.
QOTISpecObject_var BuildLeg(const ShapeKit& kit, const ShapeEnd& end, const Section& section, const QOTMathVector& up,
                            const QOTISpecObject_var& inner) {
  // The profile lies on the port's own plane, but the solid runs from the limit to `inner`. A
  // changed end length therefore moves the limit and leaves the sketch where it is.
  const QOTISketch_var profile = kit.CreateProfile(end.plane, section, up);
  return kit.Finish(kit.CreateExtrudeBetweenPlanes(profile, end.direction, end.limit, inner));
}

// The line of a port is drawn only from the port outward, whereas the axes of a part meet on the
// inside. Unbounded, it reaches that side as well.
void MakeUnbounded(const QOTISpecObject_var& line) {
  Need(Need(QOTIPVQLinePtDir_var(line))->SetLineMode(QOTIPVQLinePtDir::kUnbounded));
  Need(Need(QOTIPVQLine_var(line))->ApplyLineSetting());
}

/// Where the axis of a port passes through its end of the shape.
QOTISpecObject_var CreateEndCentre(const ShapeKit& kit, const ShapeEnd& end) {
  // Projects along the port's axis, so an end length of 25 puts the centre 25 mm outward from the
  // port. As a feature it follows the limit when the length changes.
  return kit.Construct(kit.Factory().CreateProjection(end.point, end.limit, end.direction));
}

// `alongA` is a position on `a`, to be turned into a point with EvalPoint. It means something only
// when the result is kOnePoint.
QOTMathLine::Meeting Meet(const QOTMathLine& a, const QOTMathLine& b, double& alongA) {
  constexpr double kRange = 100000.0;
  constexpr double kTolerance = 1e-6;
  return a.Intersect(b, kRange, kTolerance, alongA);
}

// Two straight runs with a rounded corner: the radius applies to the middle point only, and the
// ends have none. The end centres are features, but the corner is a point at fixed coordinates.
QOTISpecObject_var CreateArcGuide(const ShapeKit& kit, const std::array<QOTISpecObject_var, 2>& centres,
                                  const QOTMathPoint& corner, double radius) {
  const QOTListValQOTISpecObject_var points{centres[0], kit.CreateHiddenPoint(corner), centres[1]};
  return kit.Construct(kit.Factory().CreatePolyline(points, {nullptr, kit.Real("PolylineRadius", radius), nullptr}));
}

QOTISpecObject_var CreateSplineGuide(const ShapeKit& kit, const std::array<QOTISpecObject_var, 2>& centres,
                                     const std::vector<ShapeEnd>& ends) {
  const QOTIPVQSpline_var spline = Need(kit.Factory().CreateSpline());
  // A direction and a tension are set by the number of the point, counted from 1, so each point
  // must be added before they are.
  for (const int number : {1, 2}) {
    Need(spline->AddPoint(centres[number - 1]));
    Need(spline->SetPointDirection(number, ends[number - 1].direction));
    Need(spline->SetPointTension(number, kit.Real(number == 1 ? "Tension1" : "Tension2", 1.0)));
  }
  // Both port directions point out of the part, so at the first point the direction runs against
  // the course of the spline. This option tells the spline to read them so.
  Need(spline->SetSplineOption(QOTIPVQSpline::kEndDirectionsOutward));
  return kit.Construct(spline);
}

/// Passes through the corner of the two axes, and halves the angle between them.
QOTISpecObject_var CreateMitrePlane(const ShapeKit& kit, const PortAxis& first, const PortAxis& second) {
  constexpr double kScale = 5.0;
  constexpr double kRange = 1000.0;
  constexpr double kTolerance = 1.0;
  std::array axes{first.Line(), second.Line()};
  // Both lines are scaled before they are intersected, and the corner is later evaluated on the
  // same scaled line that gave `along`.
  for (QOTMathLine& axis : axes) axis.SetLineScale(kScale);
  double along = 0.0;
  // Parallel axes, or axes that pass each other beyond the tolerance, have no corner to cut
  // through and end the build.
  Need(axes[0].Intersect(axes[1], kRange, kTolerance, along) == QOTMathLine::kOnePoint);

  // For the directions (1, 0, 0) and (0, 1, 0) the bisector is (0.707, 0.707, 0) and the normal
  // (0, 0, 1). The plane through the corner that holds both vectors cuts the two legs at equal
  // angles.
  const QOTMathVector bisector = Normalized(first.direction + second.direction);
  const QOTMathVector normal = Normalized(Cross(first.direction, second.direction));
  return kit.Construct(kit.Factory().CreatePlaneFromPointAndVectors(axes[0].EvalPoint(along), bisector, normal));
}

/// The number in a port size, such as "100" or "DN100"; 0 when there is none.
double ValueOfSize(const QOTUnicodeString& size) {
  // An empty size ends the build, while a text without a number gives 0 and leaves the decision to
  // the caller. "100" converts directly; "DN100" goes through the search for a number.
  Need(!size.IsEmpty());
  double value = 0.0;
  if (!size.ConvertToNum(value)) QOTRvxMathServices::GetNumberFromString(size, value);
  return value;
}

/// The largest width of the opening at a port; 0 for a part that is neither a duct nor a pipe.
double OpeningOf(QOTBaseUnknown* part, const QOTILinkableObject_var& geometry) {
  QOTIPLMPort_var port;
  // The sizes are attributes of the published port, so the way leads from the geometry back to it.
  Need(QOTOrzPortServices::GetPortByGeometry(geometry, port.Put()));
  const auto read = [&](const char* attribute) {
    const std::optional<double> metres = RealOf(AttributeOf(port, attribute));
    Need(metres.has_value());
    return *metres;
  };
  if (!IsDuct(part)) return IsPipe(part) ? ToMillimetres(read("V_OutsideDiameter")) : 0.0;

  const QOTUnicodeString shape = TextOf(AttributeOf(port, "V_Shape"));
  Need(!shape.IsEmpty());
  const double height = read(kPortHeightAttribute);
  // For a circle the height is the diameter and the width is not read, so a missing width does no
  // harm there.
  const double width = shape == "Circle" ? height : read(kPortWidthAttribute);
  // Compared in metres, converted last: 0.3 high and 0.5 wide gives 500.
  return ToMillimetres(QOTOrzMathServices::IsGreaterThan(height, width, kGeometricTolerance) ? height : width);
}

}  // namespace

// One leg from limit to limit, so both end lengths stretch the same solid. The upright comes from
// the second port. The solid is returned because BuildTeeInsulation uses it as a limit.
QOTISpecObject_var BuildStraightInsulation(const ShapeKit& kit, const Ports& ports, const Section& section) {
  const std::vector<ShapeEnd> ends = kit.CreateEnds(ports);
  return BuildLeg(kit, ends[0], section, ends[1].axis.up, ends[1].limit);
}

void BuildTeeInsulation(const ShapeKit& kit, const Ports& run, QOTBaseUnknown* branch, const Section& section) {
  const QOTISpecObject_var straight = BuildStraightInsulation(kit, run, section);
  // The run already took numbers 1 and 2 when it has two ports, so the branch becomes "End
  // Length3".
  const ShapeEnd end = kit.CreateEnds({branch}, run.Size() + 1).front();
  const QOTISketch_var profile = kit.CreateProfile(end.plane, section, end.axis.up);
  // The branch stops at the solid of the run instead of at its axis, which is why the run must be
  // finished first.
  kit.Finish(kit.CreateExtrudeBetweenPlanes(profile, end.direction, straight, end.limit));
}

// Expects three ports, which the caller must ensure. The first two legs end at the element made
// from axes one and two, the third at the one made from axes two and three.
void BuildThreeLegInsulation(const ShapeKit& kit, const Ports& ports, double diameter) {
  const std::vector<ShapeEnd> ends = kit.CreateEnds(ports);
  // Must come before the axes are combined, since the drawn lines point away from each other.
  for (const ShapeEnd& end : ends) MakeUnbounded(end.line);

  const QOTISpecObject_var first = kit.Construct(kit.Factory().CreateFromTwoElements(ends[0].line, ends[1].line));
  const QOTISpecObject_var second = kit.Construct(kit.Factory().CreateFromTwoElements(ends[1].line, ends[2].line));
  const std::array meetings{first, first, second};
  for (std::size_t i = 0; i < meetings.size(); ++i) BuildLeg(kit, ends[i], {diameter}, ends[i].axis.up, meetings[i]);
}

/// Along an arc where the axes meet and the section fits around its inside, else along a spline.
void BuildSweptElbowInsulation(const ShapeKit& kit, const Ports& ports, const Section& section) {
  const std::vector<ShapeEnd> ends = kit.CreateEnds(ports);
  const std::array centres{CreateEndCentre(kit, ends[0]), CreateEndCentre(kit, ends[1])};
  const PortAxis& first = ends[0].axis;
  const PortAxis& second = ends[1].axis;

  double along = 0.0;
  const bool axesMeet = Meet(first.Line(), second.Line(), along) == QOTMathLine::kOnePoint;
  // Also computed when the axes do not meet. The radius is then 0, which selects the spline, so
  // neither this point nor the shorter leg is used.
  const QOTMathPoint corner = first.Line().EvalPoint(along);
  const double shorterLeg = std::min(first.origin.DistanceTo(corner), second.origin.DistanceTo(corner));
  const double radius = axesMeet ? ArcRadius(shorterLeg, first.direction.GetAngleTo(second.direction)) : 0.0;
  // The radius must exceed half the larger side, or the inside of the bend would fold over itself:
  // 400 by 200 needs more than 200. A radius of 0 always fails this test.
  const QOTISpecObject_var guide = 2.0 * radius > std::max(section.width, section.height)
                                       ? CreateArcGuide(kit, centres, corner, radius)
                                       : CreateSplineGuide(kit, centres, ends);

  // Reuses `along`, so it must stay below the corner, which needs the earlier value. Every outcome
  // but kApart counts as meeting.
  const bool upsMeet = Meet({first.origin, first.up}, {second.origin, second.up}, along) != QOTMathLine::kApart;
  // The profile sits on the first limit, where the guide starts, and not on the port's plane as in
  // BuildLeg.
  const QOTISketch_var profile = kit.CreateProfile(ends[0].limit, section, axesMeet && upsMeet ? first.up : second.up);
  kit.Finish(kit.Factory().CreateSweep(guide, profile));
}

// Gives two solids that end on one shared plane, so they meet there with neither gap nor overlap.
void BuildMitredElbowInsulation(const ShapeKit& kit, const Ports& ports, const Section& section) {
  const std::vector<ShapeEnd> ends = kit.CreateEnds(ports);
  for (const ShapeEnd& end : ends) MakeUnbounded(end.line);
  const QOTISpecObject_var mitre = CreateMitrePlane(kit, ends[0].axis, ends[1].axis);
  for (const ShapeEnd& end : ends) BuildLeg(kit, end, section, end.axis.up, mitre);
}

/// The line between a point on the rim of each end, turned about the axis of the second port.
void BuildReducerInsulation(const ShapeKit& kit, const Ports& ports, const QOTListValQOTUnicodeString& sizes,
                            double diameter) {
  Need(ports.Size() == 2);
  QOTIPVQFactory& factory = kit.Factory();
  const std::vector<ShapeEnd> ends = kit.CreateEnds(ports);
  const std::array centres{CreateEndCentre(kit, ends[0]), CreateEndCentre(kit, ends[1])};

  // The same upright serves both ends, so that the two rim points lie on the same side of the
  // axis.
  const QOTMathVector& up = ends[1].axis.up;
  // Length scales the three components by the same factor, which leaves the direction unchanged.
  const std::array parts{kit.Length("X1Orient", up.x), kit.Length("Y1Orient", up.y), kit.Length("Z1Orient", up.z)};
  const QOTIPVQDirection_var radial = Need(factory.CreateDirectionFromComponents(parts[0], parts[1], parts[2]));

  const double secondSize = ValueOfSize(sizes[2]);
  // Only the second size is refused when it is 0; the first goes on to ReducerRadii as it was
  // read.
  Need(secondSize != 0.0);
  const std::array<double, 2> radii = ReducerRadii(ValueOfSize(sizes[1]), secondSize, diameter);
  const QOTILmvParm_var zero = kit.Length("Zero", 0.0);
  // The spoke's length and the point's distance along it are the same parameter, so a changed
  // radius moves both and the point stays at the tip.
  const auto rimPoint = [&](int i, const char* name) {
    const QOTILmvParm_var radius = kit.Length(name, radii[i]);
    const auto spoke =
        kit.Construct(factory.CreateLinePointDirection(centres[i], radial, zero, radius, kSameOrientation));
    return kit.Construct(factory.CreatePointOnCurve(spoke, centres[i], radius, kSameOrientation));
  };
  const std::array rims{rimPoint(0, "DistPort1"), rimPoint(1, "DistPort2")};

  // Half a turn to each side makes the full turn.
  const std::array halfTurns{kit.Angle("Angle1", QOTPI), kit.Angle("Angle2", QOTPI)};
  const QOTISpecObject_var profile = kit.Construct(factory.CreateLinePointPoint(rims[0], rims[1]));
  kit.Finish(factory.CreateRevolution(profile, ends[1].line, halfTurns[0], halfTurns[1]));
}

void BuildHvacTransitionInsulation(const ShapeKit& kit, const Ports& ports, double thickness) {
  // sections[i] is paired with ports[i + 1], so `ports` must follow the order of the part's own
  // ports.
  std::vector<Section> sections = kit.GetPortSections();
  Need(sections.size() == 2);

  std::array<QOTISketch_var, 2> sketches;
  for (const int i : {0, 1}) {
    // Both sections must face the way that the loft runs.
    PortAxis axis = kit.ReadPort(ports[i + 1]);
    // Port directions point outward: with (-1, 0, 0) at the first port and (1, 0, 0) at the
    // second, reversing the first makes both (1, 0, 0).
    if (i == 0) axis.direction = Normalized(-axis.direction);
    sections[i] = OuterSection(sections[i], /*rectangular=*/true, thickness);
    sketches[i] = kit.CreateProfile(kit.CreatePortFrameGeometry(axis).plane, sections[i], axis.up);
  }
  const QOTISpecObject_var spine = kit.Construct(
      kit.Factory().CreateLinePointPoint(ShapeKit::GetPlanePoint(sketches[0]), ShapeKit::GetPlanePoint(sketches[1])));

  // Whether the loft could do without what it refuses shows in its update.
  const QOTIPVQLoft_var loft = Need(kit.Factory().CreateLoft());
  for (const QOTISketch_var& sketch : sketches) loft->AddSection(sketch);
  loft->SetSpine(spine);
  // The loop above replaced each section by its outer one, so the distance is half the outer
  // width.
  for (const int i : {0, 1}) kit.CreateClosingPoint(sketches[i], *loft, sections[i].width / 2.0);
  kit.Finish(loft);
}

/// A band of 45 degrees to each side of the equator, around the axis of the ports.
void BuildSphereInsulation(const ShapeKit& kit, const Ports& ports, double diameter) {
  const PortFrame first = kit.CreatePortFrameGeometry(kit.ReadPort(ports[1]));
  const PortFrame second = kit.CreatePortFrameGeometry(kit.ReadPort(ports[2]));
  // Read at the second port only. An opening of 0 is accepted, but ports that coincide are not,
  // since they leave no length to cover.
  const double opening = OpeningOf(kit.InsulatedPart(), ports[2]);
  const double length = first.axis.origin.DistanceTo(second.axis.origin);
  Need(length > 0.0 && opening >= 0.0);

  const QOTILmvParm_var radius = kit.Length("RadiusSphere", SphereRadius(length, opening, diameter));
  // The ratio 0.5 puts the centre midway between the two ports.
  const QOTISpecObject_var centre = kit.Construct(
      kit.Factory().CreatePointBetween(first.point, second.point, kit.Real("CenterPoint", 0.5), kSameOrientation));
  const PortAxis port = kit.GetFirstPortFrame();
  // The third axis follows the port's direction and so becomes the pole of the sphere, which turns
  // the open caps towards the ports.
  const QOTISpecObject_var axes =
      kit.CreateHiddenAxisSystem(port.origin, port.up, Normalized(Cross(port.up, port.direction)), port.direction);

  // The first pair limits the band from pole to pole, the second runs from -180 to 180 degrees for
  // a full turn. On a sphere of radius 100 each cap left open has a radius of about 70.7.
  const std::array limits{kit.Angle("Angle1", -QOTPI / 4.0), kit.Angle("Angle2", QOTPI / 4.0),
                          kit.Angle("Angle3", -QOTPI), kit.Angle("Angle4", QOTPI)};
  kit.Finish(kit.Factory().CreateSphere(centre, axes, radius, limits[0], limits[1], limits[2], limits[3]));
}

}  // namespace rvx
