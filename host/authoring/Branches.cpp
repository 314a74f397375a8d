/*
 * Adds to an existing route: points, branches, ports, supports and parallel lines. Most calls find
 * the route's geometry, create a feature in that route's own part, put it into the centre line and
 * refresh the route. Features of another route cannot be used directly, so they are imported or
 * followed through a parallel point. Point and port numbers start at 1, and Require guards the
 * steps that may fail.
 */
#include "host/authoring/Branches.h"

#include <routing/QOTIOrzConnectable.h>
#include <routing/QOTOrzAsmServices.h>

#include "host/authoring/Products.h"
#include "host/authoring/Require.h"
#include "host/features/AxisSystem.h"
#include "host/features/Points.h"
#include "host/math/Math.h"
#include "host/routing/ParallelPoint.h"
#include "host/routing/RouteNodes.h"

namespace host {
namespace {

Container& PartContainer(const QOTBaseUnknown* route) { return *RequireGeometry(route).GetContainer(); }
Feature& PointAt(QOTBaseUnknown* route, int index) { return *As<Feature>(RoutePoint(route, index)); }

// Only a port with an axis system of its own can be edited. One that follows a route's end has
// none, and is refused here.
AxisSystem& RequirePort(QOTBaseUnknown* product, int number) {
  return Require(As<AxisSystem>(PortGeometryOf(product, number)), "edit a port that follows a route's end");
}

// The new point takes the index and the points from there on move up by one. Callers must
// therefore look up neighbours by index before they call this.
QOTISpecObject_var Insert(QOTBaseUnknown* route, int index, Feature& point) {
  Require(RequireGeometry(route).AddPoint(&point, index, true), "insert the point");
  Require(RequireGeometry(route).Refresh(), "update the route");
  return &point;
}

}  // namespace

QOTISpecObject_var BranchFrom(QOTBaseUnknown* branch, int index, QOTBaseUnknown* main, int mainIndex, double length) {
  Container& container = PartContainer(branch);
  // The curve and the reference point belong to the main's part, so the branch gets imports of
  // them, which its own features can use as inputs.
  auto* curve = As<Feature>(ImportFeature(&RequireGeometry(main).Centre(), main, branch));
  auto* reference = mainIndex > 0 ? As<Feature>(ImportFeature(RoutePoint(main, mainIndex), main, branch)) : nullptr;
  auto& point = container.Create<PointOnCurve>(curve, reference, &container.CreateLengthInMillimetres("Length", length),
                                               kSameOrientation);
  // Kept before the replacement, because afterwards the index leads to the new point. The old one
  // can be deleted only once the route has let go of it, and stays if something else uses it.
  Feature& replaced = PointAt(branch, index);
  Require(RequireGeometry(branch).ReplacePoint(&point, index, true), "put the point on the curve");
  DeleteIfUnused(&replaced);
  Require(RequireGeometry(branch).Refresh(), "update the branch");
  return &point;
}

int AddBranchPort(QOTBaseUnknown* route, const BranchPortSpec& spec) {
  Reference& reference = Require(ReferenceOf(route), "find the route");
  const QOTIOrzBranchPortsMgr_var manager(&reference);
  QOTUnicodeString name;
  Require(manager->GetCreationText(name), "name the branch port");

  QOTMathPoint point = spec.point;
  if (spec.mode == kBranchAtNode) {
    // A bend rounds off its corner, so the route's point there is not on the curve. Locating it on
    // the curve and evaluating that place gives the middle of the bend.
    const Curve& curve = Require(ResultOf<Curve>(&RequireGeometry(route).Centre()), "find the route's curve");
    point = curve.PointAt(curve.Locate(*PositionOf(&PointAt(route, spec.index))));
  }
  // The manager wants a point to aim at, not just a direction: from (1000, 0, 0) with the
  // direction (0, 0, 1) it is (1000, 0, 1).
  const QOTMathPoint aim = point + spec.direction;
  const QOTUnicodeString& discipline = reference.Discipline();
  QOTListValQOTISpecObject_var created;
  QOTBaseUnknown_var port;
  if (spec.mode == kBranchAtNode) {
    manager->CreateBranchPortAtNode(created, port.Put(), discipline, name, spec.alongSecondLeg, aim, spec.index, point,
                                    spec.offset);
  } else if (spec.mode == kBranchByPoint) {
    // Creating by point works on the route's solid, so the sweep is brought up to date first.
    Require(RequireGeometry(route).GetSweep().Update(), "update the route");
    manager->CreateBranchPortByPoint(created, port.Put(), discipline, name, aim, spec.index, point, spec.offset, true);
  } else {
    manager->CreateBranchPortByOffset(created, port.Put(), discipline, name, aim, spec.index, spec.direction,
                                      spec.offset);
  }
  // The port handle is the test of success for all three ways of creation.
  Require(port.Get(), "make the branch port");
  // The new port is taken to be the last in the list, so the count is its number.
  return static_cast<int>(reference.Ports().size());
}

// Keeps the port's origin and first axis, which is its direction, and rebuilds the other axes from
// `up`.
void SetPortUp(QOTBaseUnknown* product, int number, const QOTMathVector& up) {
  AxisSystem& port = RequirePort(product, number);
  const QOTMathAxis frame = Require(ResultOf<FrameBody>(&port), "read the port").Get();
  Require(port.SetFrame(FrameAlong(frame.origin, frame.first, up)), "turn the port");
  Require(port.Update(), "update the port");
}

// Puts a typed port between the axis system and its present father. The new node is created under
// that father before the axis system is moved beneath it.
void SetPortType(QOTBaseUnknown* part, int number, QOTIWqmGeomPort::Type type) {
  AxisSystem& port = RequirePort(part, number);
  port.FileUnder(port.GetContainer()->CreateUnder<GeomPort>(*port.Father(), type));
}

QOTBaseUnknown_var Assemble(QOTBaseUnknown* part, int number, QOTBaseUnknown* other, int otherNumber, double clocking) {
  const QOTIPrdObject_var product(part);
  const QOTIPLMPort_var port(PortOf(part, number));
  QOTBaseUnknown_var connection;
  Require(QOTOrzAsmServices::CreateMCX(product, port, QOTIPrdObject_var(other),
                                       QOTIPLMPort_var(PortOf(other, otherNumber)), connection),
          "connect the ports");
  // Clocking is set on the connection, so the connection has to be made first.
  Require(QOTOrzAsmServices::SetMCXClocking(connection, product, port, clocking), "clock the part");
  return connection;
}

OccurrenceHandle AddSupport(QOTBaseUnknown* route, int index) {
  Occurrence& carried = Require(OccurrenceOf(route), "find the route");
  const QOTMathPoint position = Require(ResultOf<PointBody>(&PointAt(route, index)), "read the point").Get();
  // The point is read in the route's coordinates. Giving the support the same father and placement
  // lets the port use those numbers unchanged and still land on the point.
  const OccurrenceHandle support = PlacePart(carried.Father(), {.name = "Support",
                                                                .type = kSupportType,
                                                                .ports = {{.origin = position}},
                                                                .placement = carried.GetInstance()->Placement()});
  ConnectToPort(route, index, support, 1);
  return support;
}

OccurrenceHandle AddParallelRoute(QOTBaseUnknown* father, QOTBaseUnknown* master, const ParallelSpec& spec) {
  Occurrence& followed = Require(OccurrenceOf(master), "find the master route");
  const OccurrenceHandle route = AddRoute(father, {.name = spec.name, .placement = spec.placement});
  Occurrence& own = *OccurrenceOf(route);
  // Leads from the master's coordinates through global ones to those of the new route, so the two
  // may be placed differently.
  const QOTMathTransformation toOwn = InverseOfRigid(own.Absolute()) * followed.Absolute();
  const int last = spec.to > 0 ? spec.to : RequireGeometry(master).Centre().Count();
  // The chain may run backwards: from 5 to 2 the step is -1 and the loop visits 5, 4, 3, 2 and
  // stops at 1. From 5 to the last of 7 it visits 5, 6, 7 and stops at 8.
  const int step = last < spec.from ? -1 : 1;

  ParallelPointMaker maker(followed, own);
  ParallelPoint* previous = nullptr;
  for (int index = spec.from; index != last + step; index += step) {
    Feature& point = PointAt(master, index);
    // The offset is added before the transformation, so it counts in the master's coordinates.
    const QOTMathPoint position = toOwn * (PositionOf(&point).value_or(QOTMathPoint{}) + spec.offset);
    // Each point is made from its master point, the next one and the parallel point before it. The
    // first has no predecessor and the last no successor, so null marks the ends of the chain.
    previous = maker.Make(point, index == last ? nullptr : &PointAt(master, index + step), previous, position,
                          {.spacing = spec.offset.Norm(), .row = 1, .column = 1});
    // Inserting at 1 each time pushes the earlier points back, which reverses the route without
    // changing how the chain is built.
    Require(RequireGeometry(route).AddPoint(previous, spec.reversed ? 1 : QOTIWqmGeomRoute::kLast, true),
            "add a parallel point");
  }
  Require(RequireGeometry(route).Refresh(), "lay out the parallel route");
  return route;
}

QOTISpecObject_var InsertDirectionalPoint(QOTBaseUnknown* route, int index, int from, double length,
                                          const std::optional<QOTMathVector>& direction) {
  Container& container = PartContainer(route);
  const QOTMathVector along = direction.value_or(QOTMathI);
  const auto component = [&](double value) { return &container.Create<Parameter>("Component", Value::Real(value)); };
  DirectionalPoint& point =
      DirectionalPoint::Make(container, &PointAt(route, from),
                             container.Create<Direction>(component(along.x), component(along.y), component(along.z)),
                             &container.CreateLengthInMillimetres("Length", length));
  // The x axis used above only fills the input until the port takes its place. This works only
  // when `from` sits on a port.
  if (!direction) {
    point.LeaveFrom(Require(Require(As<PortPoint>(&PointAt(route, from)), "find the port").PortInput(), "find it"));
  }
  return Insert(route, index, point);
}

QOTISpecObject_var InsertOffsetPoint(QOTBaseUnknown* route, int index, int from, const QOTMathVector& offset) {
  return Insert(route, index, PartContainer(route).Create<OffsetPoint>(&PointAt(route, from), offset));
}

// Needs an index of at least 2. For 3, the corner lies between points 2 and 3 as they are now, and
// the old point 3 becomes 4.
QOTISpecObject_var InsertComputedPoint(QOTBaseUnknown* route, int index, const QOTMathVector& direction,
                                       const char* usage) {
  Feature& from = PointAt(route, index - 1);
  return Insert(route, index,
                PartContainer(route).Create<ComputedPoint>(&from, direction, &PointAt(route, index), usage));
}

}  // namespace host
