/*
 * Runs calls on routes, ports, parts, attributes and exchanges while one of the host's own edits,
 * reads or lookups fails, and compares what comes back with the texts written down for it. The
 * helpers at the top build models and turn points, frames and lists into text. A row of the table
 * builds its model and hands over closures: the operation, its outputs, what must be kept and what
 * a success gives. Whatever those closures use must outlive the build function, so they copy their
 * handles and take by reference just what c.Hold returned.
 */
#include <memory>
#include <set>
#include <utility>

#include <exchange/QOTCopyPaste.h>
#include <features/QOTIMf3DAxisSystem.h>
#include <features/QOTIPVQFactory.h>
#include <knowledge/QOTILmvParmFactory.h>
#include <routing/QOTIFluMovable.h>
#include <routing/QOTIRvxAxisSystemFactory.h>
#include <routing/QOTIRvxElectrical.h>
#include <routing/QOTIRvxGeomAttributes.h>
#include <routing/QOTIRvxGeometryFactory.h>
#include <routing/QOTIRvxInsulationRoute.h>
#include <routing/QOTIRvxPart.h>
#include <routing/QOTIRvxPort.h>
#include <routing/QOTIWqmRoutePoints.h>

#include "host/authoring/Electrical.h"
#include "host/authoring/Insulation.h"
#include "host/authoring/Parts.h"
#include "host/exchange/GlobalImport.h"
#include "host/product/Materials.h"
#include "support/Domain.h"
#include "support/Features.h"
#include "support/ParallelRoutes.h"
#include "tests/editing/EditingFixture.h"
#include "tests/support/FaultTable.h"

namespace test {
namespace {

// A null point has a text of its own, so an output that was reset can be compared like a position,
// as in the rows that expect "null" after a failure.
std::string PointText(QOTBaseUnknown* point) { return point ? testing::PrintToString(GlobalPosition(point)) : "null"; }

// Takes the host's lists and standard vectors alike. The texts are joined without a separator, and
// an empty list gives an empty text, which is what the row for ListPoints expects after a failure.
template <class List>
std::string PointsText(const List& points) {
  std::string text;
  for (const auto& point : points) text += PointText(point);
  return text;
}

/// Where each of the points is, when it is still one of the route's points.
std::string StillIn(QOTBaseUnknown* route, const std::vector<QOTISpecObject_var>& points) {
  // The points are looked up by identity in the route's geometry. One whose index has shifted
  // after a removal therefore still counts as kept, while one that was replaced by another at the
  // same place reads as gone.
  const QOTIWqmGeomRoute_var geometry(GeomRouteFeatureOf(route));
  std::string text;
  for (const QOTISpecObject_var& point : points) {
    QOTRawCollint indices;
    geometry->GetPointIndices(point, indices);
    text += indices.IsEmpty() ? "gone" : PointText(point);
  }
  return text;
}

/// Points a metre apart along X, whose points at the indices sit on ports, and so stay through a correction.
OccurrenceHandle FixedAt(QOTBaseUnknown* father, int pointCount, const std::vector<int>& indices) {
  // Route points are counted from 1 and the vector of positions from 0, hence index - 1. The port
  // is made exactly where the point lies, so that joining them moves nothing: index 2 gets a port
  // at (1000, 0, 0).
  const OccurrenceHandle pipe = AddRoute(father, Straight(pointCount));
  for (const int index : indices)
    ConnectToPort(pipe, index, PartWithPortsAt(father, {GlobalPoints(pipe)[index - 1]}), 1);
  return pipe;
}

/// A route of five points a metre apart with points 2 and 3 on the two ports of a valve, and a directional point
/// 200 mm behind it at index 4.
struct ValveOnPipe {
  // The second port draws point 3 from X 2000 to 1300, and the directional point lies 200 further
  // on. The route then has six points, at X 0, 1000, 1300, 1500, 3000 and 4000, which the rows
  // below quote.
  explicit ValveOnPipe(QOTBaseUnknown* father) : root(father) {
    ConnectToPort(pipe, 2, valve, 1);
    ConnectToPort(pipe, 3, valve, 2);
    InsertDirectionalPoint(pipe, 4, 3, 200);
  }

  /// What an edit of the route's points at the indices leaves alone, even when it fails: the other points of the
  /// route, and the valve with its ports.
  std::function<std::string()> KeptBesides(const std::vector<int>& indices) const {
    // The points to watch are gathered now, while their indices still hold. After a removal the
    // same index would name another point. The loop runs to 6 because the directional point has
    // joined the five that the route was made with.
    std::vector<QOTISpecObject_var> others;
    for (int index = 1; index <= 6; ++index) {
      if (std::find(indices.begin(), indices.end(), index) == indices.end()) others.push_back(RoutePoint(pipe, index));
    }
    // The closure copies the two handles and the list instead of keeping this, because a
    // ValveOnPipe is a local of the build function and is gone when the closure is called.
    return [pipe = pipe, valve = valve, others] {
      return StillIn(pipe, others) + PointText(PortGeometryOf(valve, 1)) + PointText(PortGeometryOf(valve, 2));
    };
  }

  // Stands ahead of the route and the valve because members are initialised in the order of their
  // declaration, and both of them are made under it.
  QOTBaseUnknown* root;
  const OccurrenceHandle pipe = AddRoute(root, Straight(5));
  const OccurrenceHandle valve = PartWithPortsAt(root, {{1000, 0, 0}, {1300, 0, 0}});
};

/// Names the objects of a list by the handles that a case knows them by.
struct Names {
  // Host lists count from 1. A blank follows the last name too, and Texts adds its own, which is
  // why the expected texts show two blanks after such a list.
  template <class List>
  std::string OfAll(const List& objects) const {
    std::string text;
    for (int i = 1; i <= objects.Size(); ++i) text += Of(objects[i]) + " ";
    return text;
  }
  // The first handle that matches gives the name. An object that no case has named reads as
  // "other", so an unexpected entry in a list shows up in the text instead of being dropped.
  std::string Of(QOTBaseUnknown* object) const {
    for (const auto& [name, handle] : known) {
      if (QOTBaseUnknown_var(object) == handle) return name;
    }
    return object ? "other" : "null";
  }
  std::vector<std::pair<std::string, QOTBaseUnknown_var>> known;
};

/// For each point of the route, the points of which route its first reference follows, and where they lie.
std::string MastersOf(QOTBaseUnknown* route, const Names& routes) {
  // The route is updated before its points are printed, so the text shows where they settle on
  // their present masters and not where they lay before the edit.
  std::string text = testing::PrintToString(Updated(route));
  for (int index = 1; index <= static_cast<int>(GlobalPoints(route).size()); ++index) {
    const QOTIWqmParallelPoint_var point(RoutePoint(route, index));
    // A point that is no parallel point leaves the handle null, and one whose first reference
    // leads to no import has no source. The two read alike as "none", so a route of plain points
    // gives "none" throughout.
    const std::optional<rvx::ImportSource> source = point ? rvx::SourceOf(rvx::FirstReferenceOf(point)) : std::nullopt;
    text += " " + (source ? routes.Of(source->product) : "none");
  }
  return text;
}

// Right angles throughout keep the offsets easy to follow. 100 mm to the left of the first leg is
// Y 100 and of the second leg X 900, so a parallel route turns its first corner at (900, 100, 0).
const Points kStairs{{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {2000, 1000, 0}, {2000, 2000, 0}};

/// A master route of five points and a route parallel to it, 100 mm to its left.
struct ParallelPair {
  explicit ParallelPair(QOTBaseUnknown* father) : root(father) {}

  // Prints the points as they stand, without an update, and copies the two handles so that the
  // result can be used after the pair has gone out of scope.
  std::function<std::string()> BothRoutes() const {
    return [master = master, parallel = parallel] {
      return testing::PrintToString(GlobalPoints(master)) + testing::PrintToString(GlobalPoints(parallel));
    };
  }

  // Must stay ahead of the routes, as the master must stay ahead of the parallel route: the
  // initialisers below use what is declared above them.
  QOTBaseUnknown* root;
  const OccurrenceHandle master = AddRoute(root, {.points = kStairs});
  const OccurrenceHandle parallel = AddParallelRoute(root, master, {.offset = {0, 100, 0}});
};

/// A valve turned a quarter about Z in a skid turned the same way, with one port 10 mm from its origin facing up.
struct ValveInSkid {
  explicit ValveInSkid(QOTBaseUnknown* root) : skid(AddAssembly(root, "Skid", QuarterTurnThen({1000, 0, 0}))) {}

  const OccurrenceHandle skid;
  // Two quarter turns add up to a half turn. The valve's origin (0, 200, 0) in the skid becomes
  // (-200, 0, 0) and then (800, 0, 0) at the root, and its X axis points along -X.
  const OccurrenceHandle valve =
      PlacePart(skid, {.ports = {{.origin = {10, 0, 0}, .direction = {0, 0, 1}, .up = {1, 0, 0}}},
                       .body = {{{0, 0, 0}, {10, 20, 30}}},
                       .placement = QuarterTurnThen({0, 200, 0})});
  const QOTIRvxPort_var port{PortGeometryOf(valve, 1)};
};

// Gives the origin followed by the three axes, so a row can tell a reversed axis from a right one.
// A null axis system reads as "null", the text of an output that was reset.
std::string FrameText(QOTBaseUnknown* axisSystem) {
  if (!axisSystem) return "null";
  const QOTMathAxis frame = GlobalFrame(axisSystem);
  return Texts(frame.origin, frame.first, frame.second, frame.third);
}

/// Lists what hangs on a route with a valve along it, a support at point 5 and an insulation from 5 to 6, giving the
/// objects by name.
void ListEverythingOnAValve(FaultCase& c) {
  // The index lists start with 99, which is no index on this route, so that entries left over from
  // before the call would show in the text.
  struct Listed {
    QOTListPtrQOTBaseUnknown* objects = nullptr;
    QOTRawCollint pointIndices{99};
    QOTRawCollint supportNodes{99};
    QOTRawCollPV connectors;
  };
  auto& listed = c.Hold(Listed());
  // A null entry serves the same end in the list of connectors: unless the call empties the list,
  // its name "null" appears among the results.
  listed.connectors.Append(nullptr);
  const ValveOnPipe model(c.Root());
  const OccurrenceHandle support = AddSupport(model.pipe, 5);
  const OccurrenceHandle insulation = Insulate(model.pipe, {.start = 5, .end = 6});
  // Both ports are given a type that makes them ports along the route. If the type of the first
  // cannot be read, the connection is listed at point 3 instead of point 2, with the second port,
  // which the names below do not know and so call "other".
  SetPortType(model.valve, 1, QOTIWqmGeomPort::kByDirection);
  SetPortType(model.valve, 2, QOTIWqmGeomPort::kByDirection);
  const Names names{
      {{"valve", model.valve}, {"support", support}, {"insulation", insulation}, {"port", PortOf(model.valve, 1)}}};
  c.operation = [pipe = model.pipe, &listed] {
    return Route(pipe)->ListConnectedObjects(true, true, true, listed.objects, &listed.pointIndices,
                                             &listed.supportNodes, &listed.connectors, nullptr);
  };
  c.outputs = [names, &listed] {
    std::string objects = "none";
    // The list is taken out of listed.objects into a unique_ptr, so it is deleted at the end of
    // the block, and a further call of outputs finds null and gives "none". Adopt takes over the
    // references in the list, which are released together with held.
    if (const std::unique_ptr<QOTListPtrQOTBaseUnknown> owned{std::exchange(listed.objects, nullptr)}) {
      QOTListValQOTBaseUnknown_var held;
      for (QOTBaseUnknown* object : *owned) held.Append(QOTBaseUnknown_var::Adopt(object));
      objects = names.OfAll(held);
    }
    QOTListValQOTBaseUnknown_var connectors;
    for (void* entry : listed.connectors)
      connectors.Append(QOTBaseUnknown_var::Adopt(static_cast<QOTBaseUnknown*>(entry)));
    // The references now belong to the handles in connectors. Emptying the raw list keeps a
    // further call from adopting the same references a second time.
    listed.connectors.RemoveAll();
    return Texts(objects, testing::PrintToString(listed.pointIndices), testing::PrintToString(listed.supportNodes),
                 names.OfAll(connectors));
  };
}

/// Imports a duct that bends twice into a part, and gives where the image's solid begins.
void ImportARouteIntoAPart(FaultCase& c) {
  // The section is 400 by 200 with up along Y, so the solid begins at X 0, at Y -100 and at Z
  // -200. That is the low corner the two import rows expect, whether or not a step was passed
  // over.
  auto& image = c.Hold(QOTIGipObject_var());
  const OccurrenceHandle duct = AddRoute(c.Root(), {.discipline = kHvacDiscipline,
                                                    .points = {{0, 0, 0}, {1000, 0, 0}, {1000, 0, 800}},
                                                    .bendRadius = 300,
                                                    .profile = QOTWqmProfile{.firstDim = 400, .secondDim = 200},
                                                    .up = {0, 1, 0}});
  InsertDirectionalPoint(duct, 4, 3, 300, QOTMathK);
  const OccurrenceHandle target = PlacePart(c.Root(), {});
  c.operation = [duct, target, &image] {
    return QOTMake<GlobalImport>(ReferenceOf(duct)->Shape(), ReferenceOf(target)->Shape())->ImportRoute(image);
  };
  c.outputs = [&image] {
    if (!image) return std::string("none");
    // The outputs are read after a failed import as well, when an image may exist whose solid
    // cannot be evaluated. The error becomes a text that is in neither list of expected results,
    // so the row reports it instead of breaking off.
    try {
      return Texts(testing::PrintToString(GlobalSolid(image->GetRelatedComponent())->Bounds().low));
    } catch (const QOTRaisedError&) {
      return std::string("a solid without a result");
    }
  };
  c.kept = [duct] { return testing::PrintToString(GlobalPoints(duct)); };
}

/// An axis system between two planes through a point, whose third plane's normal runs against X, so that axis 3 is
/// reversed to run along it.
void AxisSystemBetweenTwoPlanes(FaultCase& c) {
  auto& axis = c.Hold(QOTILinkableObject_var());
  const OccurrenceHandle pipe = AddRoute(c.Root(), Straight(2));
  const QOTIRvxAxisSystemFactory_var factory(ContainerOf(pipe));
  const QOTIPVQFactory_var shapes(factory);
  // The third plane's normal runs against X, so axis 3 is reversed to run along it.
  const QOTISpecObject_var first = shapes->CreatePlaneFromPointAndVectors({}, {1, 0, 0}, {0, 1, 0});
  // The normal is the cross product of the two vectors: Z by Y is (-1, 0, 0). The first plane has
  // the normal Z. The finished frame has axis 1 along Z, axis 2 along -Y and axis 3 along X, and
  // is right-handed, as Z by -Y is X.
  const QOTISpecObject_var third = shapes->CreatePlaneFromPointAndVectors({}, {0, 0, 1}, {0, 1, 0});
  const QOTISpecObject_var origin = AddPoint(pipe, {});
  c.operation = [factory, first, third, origin, &axis] {
    return factory->CreateAxisSystemBetweenSupports(first, origin, third, axis.Put(), 0);
  };
  c.outputs = [&axis] { return FrameText(axis); };
  c.given = [&axis] {
    // A last update that was passed over leaves the axis system with an older frame. Updating it
    // here, before it is printed, lets the row expect the same text with and without that step.
    rvx::UpdateFeature(QOTISpecObject_var(axis));
    return FrameText(axis);
  };
  // The supports are kept by name and the route by its points, so a failure halfway may not take
  // away what the axis system was to be built on.
  c.kept = [pipe, first, third] {
    return testing::PrintToString(GlobalPoints(pipe)) + first->GetDisplayName().Utf8() + third->GetDisplayName().Utf8();
  };
}

// Needs no state of its own, because the row builds its model and holds its outputs in the case
// that it is given.
class RouteFailureTest : public testing::TestWithParam<FaultRow> {};

// One body serves the whole table. What tells the rows apart, such as the codes, the texts and the
// kinds of fault, is data in the row, so a new call is covered by adding a row.
TEST_P(RouteFailureTest, FailsWithResetOutputsOrGivesWhatItGivesWithoutTheFault) { PlayFaultRow(GetParam()); }

// The designators have to stand in the order in which FaultRow declares its fields. Where gives
// lists several texts, as for ListConnectedObjects, the first is the full result and the others
// are what remains when a step is passed over. Outputs begin with values that are neither the
// result nor the reset value wherever the type allows it, so that an output left alone can be told
// from one that was written.
const FaultRow kRouteRows[] = {
    {.name = "GetNbPoints",
     .build =
         [](FaultCase& c) {
           // 7 is neither the true count of 3 nor the 0 that a failure must leave, so an output
           // that was not written cannot pass for either.
           int& count = c.Hold(7);
           const OccurrenceHandle pipe = AddRoute(c.Root(), Straight(3));
           c.operation = [pipe, &count] { return Route(pipe)->GetNbPoints(&count); };
           c.outputs = [&count] { return Texts(count); };
         },
     .failureOutputs = {"0 "},
     .sweep = kReadsAndLookups},
    {.name = "GetPoint at the first index",
     .build =
         [](FaultCase& c) {
           auto& point = c.Hold(QOTBaseUnknown_var());
           const OccurrenceHandle pipe = AddRoute(c.Root(), Straight(3));
           // The output starts as a live object that is not the wanted point, so that a failing
           // call has to put null into it to match the expected text.
           point = pipe;
           c.operation = [pipe, &point] {
             const int first = 1;
             return Route(pipe)->GetPoint(&first, point.Put());
           };
           c.outputs = [&point] { return PointText(point); };
         },
     .failureOutputs = {"null"},
     .sweep = kReadsAndLookups},
    {.name = "ListPoints into a list that holds one",
     .build =
         [](FaultCase& c) {
           const OccurrenceHandle pipe = AddRoute(c.Root(), Straight(3));
           // The stray point at (5, 5, 5) is on no route. It would be printed if the call added to
           // the list instead of emptying it, and a failure must leave the list without it too.
           auto& points = c.Hold(QOTListValQOTISpecObject_var{AddPoint(c.Root(), {5, 5, 5})});
           c.operation = [pipe, &points] { return Route(pipe)->ListPoints(points); };
           c.outputs = [&points] { return PointsText(points); };
         },
     .failureOutputs = {""},
     .sweep = kReadsAndLookups},
    {.name = "RemoveRoutePoints of the first point",
     .build =
         [](FaultCase& c) {
           const ValveOnPipe model(c.Root());
           c.operation = [pipe = model.pipe] { return Remove(pipe, {1}); };
           // Point 1 is left out of the watched points because it is the one that goes. The other
           // five and the ports of the valve must stand where they were, whether or not the
           // removal succeeds.
           c.kept = model.KeptBesides({1});
           c.given = [pipe = model.pipe] { return testing::PrintToString(Updated(pipe)); };
         },
     .passesOver = "the clean-up after the removal",
     .gives = {"{ (1000, 0, 0), (1300, 0, 0), (1500, 0, 0), (3000, 0, 0), (4000, 0, 0) }"},
     .passingOverChangesModel = true,
     .sweep = kUnguarded},
    {.name = "LocateSegment on the first segment",
     .build =
         [](FaultCase& c) {
           // The three outputs start with values that a reset to segment 0 and two origins would
           // overwrite, so a partial reset shows in the text.
           struct Located {
             int segment = 5;
             QOTMathPoint start{1, 1, 1};
             QOTMathPoint end{2, 2, 2};
           };
           auto& located = c.Hold(Located());
           const OccurrenceHandle pipe = AddRoute(c.Root(), Straight(3));
           c.operation = [pipe, &located] {
             // The point lies 10 mm beside the stretch from X 0 to X 1000, so it has to be brought
             // onto the segment before it can be located.
             const QOTMathPoint picked{300, 10, 0};
             return Route(pipe)->LocateSegment(pipe, &picked, &located.segment, located.start, located.end, false);
           };
           c.outputs = [&located] { return Texts(located.segment, located.start, located.end); };
         },
     .failureOutputs = {"0 (0, 0, 0) (0, 0, 0) "},
     .sweep = kReadsAndLookups},
    {.name = "GetGeomRoute",
     .build =
         [](FaultCase& c) {
           auto& geometry = c.Hold(QOTISpecObject_var());
           const OccurrenceHandle pipe = AddRoute(c.Root(), Straight(2));
           // Starts the output as a point of the same route: an object, but the wrong one. After a
           // failure the text is "0 1", not the geometry and null.
           geometry = RoutePoint(pipe, 1);
           c.operation = [pipe, &geometry] { return Route(pipe)->GetGeomRoute(geometry); };
           c.outputs = [pipe, &geometry] { return Texts(geometry == GeomRouteFeatureOf(pipe), !geometry); };
         },
     .failureOutputs = {"0 1 "},
     .sweep = kReadsAndLookups},
    {.name = "GetOrientationAtPoint at the first bend of a tray",
     .build =
         [](FaultCase& c) {
           // A failure must clear the text, which prints as a pair of quotes. The word in it at
           // the start would show that the call returned before it touched the output.
           auto& orientation = c.Hold(QOTUnicodeString("stale"));
           const OccurrenceHandle tray =
               AddRoute(c.Root(), {.discipline = kRacewayDiscipline,
                                   .points = {{0, 0, 0}, {1000, 0, 0}, {1000, 0, 1000}, {2000, 0, 1000}},
                                   .profile = {{.type = kUProfile, .firstDim = 200, .secondDim = 100}}});
           // The index is passed by address, so it lives in the closure's own body. Point 2 is the
           // first of the two corners, where the tray turns from X to Z.
           c.operation = [tray, &orientation] {
             const int bend = 2;
             return Route(tray)->GetOrientationAtPoint(&bend, orientation);
           };
           c.outputs = [&orientation] { return Texts(orientation); };
         },
     .failureOutputs = {"\"\" "},
     .sweep = kReadsAndLookups},
    {.name = "ListConnectedObjects of parts, supports and insulations",
     .build = ListEverythingOnAValve,
     // A failure leaves in the list what it had listed.
     .failureOutputs = {"none {} {}  ", "insulation  {} {}  ", "insulation valve  {} {}  "},
     .passesOver = "a list of insulations, of connections or of a node's support that cannot be read",
     .gives = {"insulation valve support  { 2 } { 5 } port  ", "valve support  { 2 } { 5 } port  ",
               "insulation support  {} { 5 }  ", "insulation valve  { 2 } {} port  ",
               // A port whose type cannot be read is no port along the route.
               "insulation valve support  { 3 } { 5 } other  ", "insulation support  {} { 5 }  "},
     .sweep = kReadsAndLookups},
    {.name = "UpdateRoute after a point moved",
     .build =
         [](FaultCase& c) {
           const OccurrenceHandle pipe = AddRoute(c.Root(), Straight(3));
           // Leaves the route in need of an update, without which the operation would have nothing
           // to do and no edit to fail.
           MovePoint(RoutePoint(pipe, 3), {2000, 500, 0});
           c.operation = [pipe] { return Route(pipe)->UpdateRoute(nullptr); };
         },
     .sweep = kUnguarded},
    {.name = "RemoveRoutePoint with its node, where an insulation may end",
     .build =
         [](FaultCase& c) {
           // After a failure the first output still holds its 7, so it is written on success only.
           // The list is emptied at once and may already name the points to be removed when a
           // later step fails.
           struct Removed {
             int blocking = 7;
             QOTRawCollint indices{99};
           };
           auto& removed = c.Hold(Removed());
           const ValveOnPipe model(c.Root());
           Insulate(model.pipe, {.start = 5, .end = 6});
           c.operation = [pipe = model.pipe, &removed] {
             // Asking for point 2 with its node takes both points on the valve and the directional
             // point that hangs on the second: indices 4, 3 and 2, from the highest down. If the
             // node cannot be read, point 2 goes alone and five points remain, from X 0 and 1300
             // on to 4000.
             const int inNode = 2;
             return Route(pipe)->RemoveRoutePoint(&inNode, nullptr, nullptr, true, &removed.blocking, &removed.indices,
                                                  true);
           };
           c.outputs = [&removed] { return Texts(removed.blocking, testing::PrintToString(removed.indices)); };
           c.kept = model.KeptBesides({2, 3, 4});
           c.given = [pipe = model.pipe] { return testing::PrintToString(Updated(pipe)); };
         },
     .failureOutputs = {"7 {} ", "7 { 4, 3, 2 } "},
     .passesOver = "the clean-up after the removal, and a node that cannot be read, which leaves the point alone to go",
     .gives = {"{ (0, 0, 0), (3000, 0, 0), (4000, 0, 0) }",
               "{ (0, 0, 0), (1300, 0, 0), (1500, 0, 0), (3000, 0, 0), (4000, 0, 0) }"},
     .passingOverChangesModel = true,
     .sweep = kUnguarded},
    {.name = "RemoveRoutePointsKeepSpecs of the valve's first point and the route's first",
     .build =
         [](FaultCase& c) {
           struct Kept {
             QOTListValQOTISpecObject_var points;
             QOTListValQOTISpecObject_var ports;
           };
           auto& kept = c.Hold(Kept());
           const ValveOnPipe model(c.Root());
           // The names are bound to the points before the removal, because index 1 and index 2
           // stand for other points after it.
           const Names names{{{"first", RoutePoint(model.pipe, 1)}, {"second", RoutePoint(model.pipe, 2)}}};
           // Point 5 is put into the list beforehand and has no name here, so it reads as "other".
           // It must still be there after a failure and be gone after a success.
           kept.points.Append(RoutePoint(model.pipe, 5));
           c.operation = [pipe = model.pipe, &kept] {
             return Route(pipe)->RemoveRoutePointsKeepSpecs({2, 1}, kept.points, kept.ports, nullptr, true);
           };
           c.outputs = [names, &kept] {
             // The ports run in step with the points: the second point sat on the valve and has a
             // port, the first had none and gets an empty entry. The result is therefore "second
             // first" beside "port none", in the order in which the indices were passed.
             std::string ports;
             for (const QOTISpecObject_var& port : kept.ports) ports += port ? "port " : "none ";
             return Texts(names.OfAll(kept.points), ports);
           };
           c.kept = model.KeptBesides({1, 2});
         },
     // A removal that fails leaves the lists as they came.
     .failureOutputs = {"other   "},
     .passesOver = "hiding a point that goes",
     // A point that cannot be read is not handed out.
     .gives = {"second first  port none  ", "first  none  ", "second  port  ", "second first  none none  "},
     .passingOverChangesModel = true,
     .sweep = kUnguarded},
    {.name = "ReplacePoint at the valve's second port, with its node",
     .build =
         [](FaultCase& c) {
           const ValveOnPipe model(c.Root());
           // The new point lies 300 mm off the line of the route, so its place in the result is
           // plain. The directional point at index 4 hangs on the point that is replaced, and
           // should go with it; where its removal is passed over, it stays at (1500, 0, 0).
           const QOTISpecObject_var point = AddPoint(model.pipe, {2000, 300, 0});
           c.operation = [pipe = model.pipe, point] {
             return Route(pipe)->ReplacePoint(point, 3, nullptr, true, true);
           };
           c.kept = model.KeptBesides({3, 4});
           c.given = [pipe = model.pipe] { return testing::PrintToString(Updated(pipe)); };
         },
     .passesOver = "the clean-up after the replacement, and the removal of the node's directional points",
     .gives = {"{ (0, 0, 0), (1000, 0, 0), (2000, 300, 0), (3000, 0, 0), (4000, 0, 0) }",
               "{ (0, 0, 0), (1000, 0, 0), (2000, 300, 0), (1500, 0, 0), (3000, 0, 0), (4000, 0, 0) }"},
     .passingOverChangesModel = true,
     .sweep = kUnguarded},
    {.name = "IsolatePoint of a computed corner",
     .build =
         [](FaultCase& c) {
           const OccurrenceHandle pipe = AddRoute(c.Root(), {.points = {{0, 0, 0}, {1000, 500, 0}}});
           // The corner is worked out from its neighbours until it is isolated. Cutting it loose
           // may not move it, which is why the positions of the whole route are what this row
           // keeps.
           InsertComputedPoint(pipe, 2, QOTMathI);
           c.operation = [pipe] {
             const int corner = 2;
             return Route(pipe)->IsolatePoint(&corner);
           };
           c.kept = [pipe] { return testing::PrintToString(GlobalPoints(pipe)); };
         },
     .sweep = kUnguarded},
    {.name = "InsertPoint into a master, ahead of a parallel point",
     .build =
         [](FaultCase& c) {
           const ParallelPair model(c.Root());
           // The point lies on the first leg, between X 0 and X 1000, so the shape of the master
           // does not change and the parallel route has to stay exactly where it was, though the
           // indices of its master's points move up by one.
           const QOTISpecObject_var point = AddPoint(model.master, {500, 0, 0});
           c.operation = [master = model.master, point] {
             int inserted = 0;
             return Route(master)->InsertPoint(point, 2, nullptr, 0, &inserted, true);
           };
           c.kept = [parallel = model.parallel] { return testing::PrintToString(GlobalPoints(parallel)); };
           c.given = [master = model.master] { return testing::PrintToString(Updated(master)); };
         },
     .passesOver = "the upkeep of the parallel points",
     .gives = {"{ (0, 0, 0), (500, 0, 0), (1000, 0, 0), (1000, 1000, 0), (2000, 1000, 0), (2000, 2000, 0) }"},
     .sweep = kUnguarded},
    {.name = "ListParallelRoutes of a master, over failing reads",
     .build =
         [](FaultCase& c) {
           auto& listed = c.Hold(std::make_shared<rvx::ParallelRoutes>());
           const ParallelPair model(c.Root());
           c.operation = [master = model.master, &listed] { return listed->ListOn(*Route(master)); };
           // 0 stands in for a missing answer, because route points are counted from 1 and no
           // expected set contains it. A listing that has no common set of indices thus fails the
           // row.
           c.given = [&listed] { return testing::PrintToString(listed->ReferredIndices().value_or(std::set{0})); };
           c.outputs = [&listed] {
             // The text tells three outcomes apart: nothing listed, which is what a failure must
             // leave, a set of indices, and "unequal" when there is no set to give.
             const std::optional<std::set<int>> referred = listed->ReferredIndices();
             return Texts(listed->IsEmpty(), referred ? testing::PrintToString(*referred) : "unequal");
           };
         },
     .failureOutputs = {"1 {} "},
     .passesOver = "a parallel point whose references cannot be read, which is not listed",
     .gives = {"{ 1, 2, 3, 4, 5 }", "{ 2, 3, 4, 5 }", "{ 1, 3, 4, 5 }", "{ 1, 2, 4, 5 }", "{ 1, 2, 3, 5 }",
               "{ 1, 2, 3, 4 }"},
     .sweep = {.kinds = {host::ArmedFault::kRead}, .letsRaisedErrorsThrough = true}},
    {.name = "ListParallelRoutes of a master, over failing lookups",
     .build =
         [](FaultCase& c) {
           // The same listing as in the row before, kept apart because a failing lookup can also
           // lose the parallel route as a whole, which gives the empty set. A failing read costs
           // at most one of the five points, hence one index missing from the set.
           auto& listed = c.Hold(std::make_shared<rvx::ParallelRoutes>());
           const ParallelPair model(c.Root());
           c.operation = [master = model.master, &listed] { return listed->ListOn(*Route(master)); };
           c.given = [&listed] { return testing::PrintToString(listed->ReferredIndices().value_or(std::set{0})); };
           c.outputs = [&listed] {
             const std::optional<std::set<int>> referred = listed->ReferredIndices();
             return Texts(listed->IsEmpty(), referred ? testing::PrintToString(*referred) : "unequal");
           };
         },
     .failureOutputs = {"1 {} "},
     .passesOver = "a parallel point whose references cannot be read, which is not listed",
     // A route that does not answer as one is passed over too.
     .gives = {"{ 1, 2, 3, 4, 5 }", "{ 2, 3, 4, 5 }", "{ 1, 3, 4, 5 }", "{ 1, 2, 4, 5 }", "{ 1, 2, 3, 5 }",
               "{ 1, 2, 3, 4 }", "{}"},
     .sweep = {.kinds = {host::ArmedFault::kLookup}}},
    {.name = "UpdateParallelRoutePoints onto a successor",
     .build =
         [](FaultCase& c) {
           auto& listed = c.Hold(std::make_shared<rvx::ParallelRoutes>());
           const ParallelPair model(c.Root());
           // The successor runs through the same points as the master, so the parallel route keeps
           // its place when its points change over. The positions therefore say nothing about the
           // change, and the row reads the masters by name as well.
           const OccurrenceHandle successor = AddRoute(c.Root(), {.points = kStairs});
           // The listing belongs to the preparation. RebuildOn works from what was listed here and
           // so has to come after it on the same object.
           listed->ListOn(*Route(model.master));
           // Points 1 to 3 go over to the successor under the same numbers, and 4 and 5 stay with
           // the master. The expected text is thus "successor" three times and "master" twice,
           // with one of the first three still on the master if it was passed over.
           c.operation = [successor, &listed] { return listed->RebuildOn(*Route(successor), {1, 2, 3}, {1, 2, 3}); };
           c.kept = [master = model.master] { return testing::PrintToString(GlobalPoints(master)); };
           c.given = [parallel = model.parallel, names = Names{{{"master", model.master}, {"successor", successor}}}] {
             return MastersOf(parallel, names);
           };
         },
     .passesOver = "the clean-up after each replacement",
     // A point that does not answer as a parallel point stays as it is.
     .gives = {"{ (0, 100, 0), (900, 100, 0), (900, 1100, 0), (1900, 1100, 0), (1900, 2000, 0) } successor successor "
               "successor master master",
               "{ (0, 100, 0), (900, 100, 0), (900, 1100, 0), (1900, 1100, 0), (1900, 2000, 0) } master successor "
               "successor master master",
               "{ (0, 100, 0), (900, 100, 0), (900, 1100, 0), (1900, 1100, 0), (1900, 2000, 0) } successor master "
               "successor master master",
               "{ (0, 100, 0), (900, 100, 0), (900, 1100, 0), (1900, 1100, 0), (1900, 2000, 0) } successor successor "
               "master master master"},
     .passingOverChangesModel = true,
     .sweep = kUnguarded},
    {.name = "UpdateParallelPoint onto another route",
     .build =
         [](FaultCase& c) {
           auto& created = c.Hold(QOTIWqmParallelPoint_var());
           const ParallelPair model(c.Root());
           // A straight route, unlike the staircase, so the point that is put in stands out: point
           // 2 moves from (1000, 0, 0) to (900, 100, 0) and is alone in following the master.
           const OccurrenceHandle receiver = AddRoute(c.Root(), Straight(5));
           c.operation = [receiver, parallel = model.parallel, &created] {
             const int index = 2;
             return Route(receiver)->UpdateParallelPoint(RoutePoint(parallel, 2), nullptr, &index, created, true);
           };
           c.outputs = [&created] { return PointText(created); };
           // The point is a new one on the receiver. The route it was modelled on and the master
           // of that route are only read, and must keep their points in success and failure.
           c.kept = model.BothRoutes();
           c.given = [receiver, names = Names{{{"master", model.master}}}] { return MastersOf(receiver, names); };
         },
     .failureOutputs = {"null"},
     .passesOver = "the clean-up after the replacement",
     .gives = {"{ (0, 0, 0), (900, 100, 0), (2000, 0, 0), (3000, 0, 0), (4000, 0, 0) } none master none none none"},
     .passingOverChangesModel = true,
     .sweep = kUnguarded},
    {.name = "RemoveIsolatedExternalReferences after a removal that kept its points",
     .build =
         [](FaultCase& c) {
           const ValveOnPipe model(c.Root());
           QOTListValQOTISpecObject_var points;
           QOTListValQOTISpecObject_var ports;
           // Takes point 2 off the valve but hands out the point and its port. The next line
           // deletes them by the same two lists, after which a reference to the valve can be left
           // without a user, and that is what the operation looks for.
           Route(model.pipe)->RemoveRoutePointsKeepSpecs({2}, points, ports, nullptr, true);
           Route(model.pipe)->DeleteRemovedPointsOptimized(nullptr, points, ports);
           c.operation = [pipe = model.pipe] { return Route(pipe)->RemoveIsolatedExternalReferences(); };
         },
     .sweep = kUnguarded},
    {.name = "UpdateBranchConnection of a branch route and an assembled part",
     .build =
         [](FaultCase& c) {
           const OccurrenceHandle source = AddRoute(
               c.Root(), {.points = {{0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}, {2000, 1000, 0}}, .bendRadius = 100});
           // Has the same points and bend radius as the source, so that a branch keeps its
           // position when it changes from one route to the other, and the text of what is kept
           // can be compared as it stands.
           const OccurrenceHandle target = AddRoute(
               c.Root(), {.points = {{0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}, {2000, 1000, 0}}, .bendRadius = 100});
           const OccurrenceHandle branch = AddRoute(c.Root(), {.points = {{500, 900, 900}, {0, 0, 0}}});
           // The end of the branch route at (0, 0, 0) is drawn to the port by this connection, so
           // that the transfer has a route to reconnect as well as a part.
           ConnectToPort(branch, 2, source, AddBranchPort(source, {.point = {500, 0, 0}}));
           const OccurrenceHandle gauge = PartWithPortsAt(c.Root(), {{10, 0, 0}});
           // The second branch carries a part in place of a route. Its direction (0.8, 0.6, 0) has
           // length 1 and leans away from the leg along Y, and the quarter turn makes a change in
           // the placing of the gauge visible.
           Assemble(
               gauge, 1, source,
               AddBranchPort(source,
                             {.mode = kBranchByPoint, .index = 3, .point = {2000, 700, 0}, .direction = {0.8, 0.6, 0}}),
               QOTPI / 2);
           c.operation = [source, target] {
             return Route(source)->UpdateBranchConnection(QOTIPrdObject_var(target), QOTIPrdObject_var(source), -1, -1,
                                                          true);
           };
           // The port of the gauge is watched along with the two routes, because a part assembled
           // to a branch would move if its new port were turned or shifted.
           c.kept = [source, target, gauge] {
             return testing::PrintToString(GlobalPoints(source)) + testing::PrintToString(GlobalPoints(target)) +
                    PointText(PortGeometryOf(gauge, 1));
           };
         },
     .sweep = kUnguarded},

    {.name = "GetPortOrigin without a context",
     .build =
         [](FaultCase& c) {
           auto& origin = c.Hold(QOTMathPoint{1, 2, 3});
           // The port at (10, 0, 0) lies at (0, 210, 0) in the skid and at (790, 0, 0) from the
           // root, so a result that left out one of the two placements would differ.
           const ValveInSkid model(c.Root());
           c.operation = [model, &origin] { return model.port->GetPortOrigin(model.valve, nullptr, origin); };
           c.outputs = [&origin] { return Texts(origin); };
         },
     .failureOutputs = {"(0, 0, 0) "},
     // An object that does not answer as movable is no occurrence that places the port.
     .codes = {E_FAIL, E_INVALIDARG},
     .sweep = kReadsAndLookups},
    {.name = "GetPortDirection without a context",
     .build =
         [](FaultCase& c) {
           // The length of 7 marks the vector as unwritten. A failure leaves (1, 0, 0), a
           // direction of length 1, so that a caller who goes on does not hold a null vector.
           auto& direction = c.Hold(QOTMathVector{0, 0, 7});
           const ValveInSkid model(c.Root());
           c.operation = [model, &direction] { return model.port->GetPortDirection(model.valve, nullptr, direction); };
           c.outputs = [&direction] { return Texts(direction); };
         },
     .failureOutputs = {"(1, 0, 0) "},
     .codes = {E_FAIL, E_INVALIDARG},
     .sweep = kReadsAndLookups},
    {.name = "GetPortUpDirection without a context",
     .build =
         [](FaultCase& c) {
           // The half turn carries the port's up direction (1, 0, 0) to (-1, 0, 0). That keeps the
           // true result apart from the (1, 0, 0) that a failure leaves.
           auto& up = c.Hold(QOTMathVector{0, 0, 7});
           const ValveInSkid model(c.Root());
           c.operation = [model, &up] { return model.port->GetPortUpDirection(model.valve, nullptr, up); };
           c.outputs = [&up] { return Texts(up); };
         },
     .failureOutputs = {"(1, 0, 0) "},
     .codes = {E_FAIL, E_INVALIDARG},
     .sweep = kReadsAndLookups},
    {.name = "GetPortType of a route's end",
     .build =
         [](FaultCase& c) {
           // A negative start that is neither of the two types this row knows. The end of a route
           // gives 1, and 0 when its holder cannot be read, and in both cases the call succeeds.
           auto& type = c.Hold(-7);
           const OccurrenceHandle pipe = AddRoute(c.Root(), Straight(2));
           c.operation = [pipe, &type] { return QOTIRvxPort_var(PortGeometryOf(pipe, 1))->GetPortType(type); };
           c.outputs = [&type] { return Texts(type); };
         },
     // The type of a port whose holder cannot be read is that of a plain axis system.
     .passesOver = "a holder that cannot be read",
     .gives = {"1 ", "0 "},
     .neverFails = true,
     .sweep = kReadsAndLookups},
    {.name = "GetFirstAxisElement of a route's end, made a feature",
     .build =
         [](FaultCase& c) {
           auto& element = c.Hold(QOTISpecObject_var());
           const OccurrenceHandle pipe = AddRoute(c.Root(), Straight(2));
           c.operation = [pipe, &element] {
             return QOTIRvxPort_var(PortGeometryOf(pipe, 2))->GetFirstAxisElement(element.Put());
           };
           // Prints just whether an element was handed out: 1 stands for none, as a failure must
           // leave it.
           c.outputs = [&element] { return Texts(!element); };
         },
     .failureOutputs = {"1 "},
     .sweep = kReadsAndLookups},
    {.name = "GetOriginElement of a route's end, made a feature",
     .build =
         [](FaultCase& c) {
           auto& element = c.Hold(QOTISpecObject_var());
           const OccurrenceHandle pipe = AddRoute(c.Root(), Straight(2));
           c.operation = [pipe, &element] {
             return QOTIRvxPort_var(PortGeometryOf(pipe, 2))->GetOriginElement(element.Put());
           };
           // Unlike the row for the axis, this one prints the position, as the element is a point
           // and its place can be read.
           c.outputs = [&element] { return PointText(element); };
         },
     .failureOutputs = {"null"},
     .sweep = kReadsAndLookups},
    {.name = "GetPartPosition of a placed part",
     .build =
         [](FaultCase& c) {
           // Corners and box points start at (1, 1, 1), so a reset to the origin can be seen in
           // each value that is printed below.
           struct Box {
             std::array<QOTMathPoint, 8> corners;
             QOTMathPoint centre{1, 1, 1};
             QOTMathPoint low{1, 1, 1};
             QOTMathPoint high{1, 1, 1};
           };
           auto& box = c.Hold(Box());
           box.corners.fill({1, 1, 1});
           const ValveInSkid model(c.Root());
           c.operation = [valve = model.valve, &box] {
             return QOTIRvxPart_var(valve)->GetPartPosition(box.corners, box.centre, box.low, box.high, false);
           };
           // Corners 0 and 6 are opposite ones. They come out placed: (0, 0, 0) goes to (800, 0,
           // 0) and (10, 20, 30) by the half turn to (790, -20, 30). The centre and the two limits
           // stay in the part's own frame, and the centre lies at the foot of the box, so its Z is
           // 0 and not 15.
           c.outputs = [&box] { return Texts(box.corners[0], box.corners[6], box.centre, box.low, box.high); };
         },
     .failureOutputs = {"(0, 0, 0) (0, 0, 0) (0, 0, 0) (0, 0, 0) (0, 0, 0) "},
     // A part whose movable or placement cannot be had stands in its own frame. Only a part that cannot be drawn,
     // or whose box cannot be read, fails: at its first lookup or its first read, which come before the placement.
     .passesOver = "a movable or a placement that cannot be found or read",
     .gives = {"(800, 0, 0) (790, -20, 30) (5, 10, 0) (0, 0, 0) (10, 20, 30) ",
               "(0, 0, 0) (10, 20, 30) (5, 10, 0) (0, 0, 0) (10, 20, 30) "},
     .failingCalls = 1,
     .sweep = kReadsAndLookups},
    {.name = "GetReferenceMode of a part made new from its reference",
     .build =
         [](FaultCase& c) {
           auto& mode = c.Hold(7);
           const OccurrenceHandle elbow = PlacePart(c.Root(), {});
           // A mode other than the default of 0 has to be set first. Otherwise a text that was
           // read and one that was passed over would give the same answer.
           QOTIRvxPart_var(elbow)->SetReferenceMode(3);
           c.operation = [elbow, &mode] { return QOTIRvxPart_var(elbow)->GetReferenceMode(mode); };
           c.outputs = [&mode] { return Texts(mode); };
         },
     .failureOutputs = {"-1 "},
     // A discipline that cannot be read is none of the three.
     .codes = {E_UNEXPECTED},
     // Texts that cannot be read are no texts: the default mode of a part whose reference is not frozen.
     .passesOver = "a reference-mode text that cannot be read",
     .gives = {"3 ", "0 "},
     .sweep = kReadsAndLookups},
    {.name = "SetReferenceMode of a part",
     .build =
         [](FaultCase& c) {
           const OccurrenceHandle elbow = PlacePart(c.Root(), {});
           c.operation = [elbow] { return QOTIRvxPart_var(elbow)->SetReferenceMode(3); };
           // A failed write of the mode leaves the new rule in place.
           c.kept = [elbow] { return Texts(IsDeleted(elbow)); };
           // The mode is read back through the matching getter. It starts at 0, the default, so a
           // write that was passed over and a getter that gave nothing both read as "0".
           c.given = [elbow] {
             int mode = 0;
             QOTIRvxPart_var(elbow)->GetReferenceMode(mode);
             return Texts(mode);
           };
         },
     .codes = {E_FAIL, E_UNEXPECTED},
     // A part that is no occurrence, or has no instance or reference, is left as it is.
     .passesOver = "an instance or a reference that cannot be found",
     .gives = {"3 ", "0 "},
     .passingOverChangesModel = true,
     .sweep = kUnguarded},
    {.name = "GetAbsPosition with the root",
     .build =
         [](FaultCase& c) {
           // Starts as a shift that is not the answer, so that the reset to the identity is
           // visible.
           auto& position = c.Hold(QOTMathTransformation::Translation({1, 2, 3}));
           const ValveInSkid model(c.Root());
           c.operation = [valve = model.valve, &position] {
             return QOTIFluMovable_var(valve)->GetAbsPosition(position, true);
           };
           // The images of the origin and of the X axis are enough to tell the placements in
           // question apart: the identity gives (0, 0, 0) and (1, 0, 0), the valve in its skid
           // (800, 0, 0) and (-1, 0, 0).
           c.outputs = [&position] { return Texts(position * QOTMathPoint{}, position * QOTMathI); };
         },
     .failureOutputs = {"(0, 0, 0) (1, 0, 0) "},
     .sweep = kReadsAndLookups},
    {.name = "SetAbsPosition of a part in a skid",
     .build =
         [](FaultCase& c) {
           const ValveInSkid model(c.Root());
           c.operation = [valve = model.valve] {
             return QOTIFluMovable_var(valve)->SetAbsPosition(QOTMathTransformation::Translation({5, 6, 7}));
           };
           // FrameText gives the fixed text "null" here, so what is really compared is the number
           // of objects in the skid: moving the valve may neither add to it nor take from it.
           c.kept = [skid = model.skid] { return FrameText(nullptr) + testing::PrintToString(ContentCount(skid)); };
         },
     .sweep = {.kinds = {host::ArmedFault::kEdit, host::ArmedFault::kLookup}, .letsRaisedErrorsThrough = true}},
    {.name = "CreatePoint of the geometry factory",
     .build =
         [](FaultCase& c) {
           auto& point = c.Hold(QOTISpecObject_var());
           const QOTIRvxGeometryFactory_var factory(ContainerOf(c.Root()));
           c.operation = [factory, set = PartOf(c.Root()), &point] {
             return factory->CreatePoint({1000, -2500, 0.5}, set, point.Put(), 0, 1);
           };
           c.outputs = [&point] { return PointText(point); };
           // Nothing is compared, because a failure at the point comes after its parameters were
           // made, and these remain in the container.
           c.kept = [] { return std::string(); };
           c.given = [&point] { return PointText(point); };
         },
     .failureOutputs = {"null"},
     .passesOver = "hiding, filing and updating the point",
     .gives = {"(1000, -2500, 0.5)"},
     .passingOverChangesModel = true,
     .sweep = {.kinds = {host::ArmedFault::kEdit, host::ArmedFault::kLookup}}},
    {.name = "CreateAxisSystemFromVectors towards a target point",
     .build =
         [](FaultCase& c) {
           // Two outputs that fail separately: the target point is handed out before the axis
           // system, so a late failure can leave the one filled and the other null.
           struct Made {
             QOTBaseUnknown_var axis;
             QOTBaseUnknown_var aim;
           };
           auto& made = c.Hold(Made());
           const OccurrenceHandle pipe = AddRoute(c.Root(), Straight(2));
           const QOTIRvxAxisSystemFactory_var factory(ContainerOf(pipe));
           c.operation = [factory, &made] {
             // The first vector is null, so axis 1 takes its direction from the origin towards
             // this point, along Y. With Z given as axis 3, axis 2 is Z by Y, which is (-1, 0, 0).
             const QOTMathPoint target{0, 10, 0};
             return factory->CreateAxisSystemFromVectors({}, {}, {0, 0, 1}, 1, made.axis.Put(), &target,
                                                         made.aim.Put());
           };
           c.outputs = [&made] { return FrameText(made.axis) + PointText(made.aim); };
           c.kept = [pipe] { return testing::PrintToString(GlobalPoints(pipe)); };
         },
     // A failure at the grouping has handed out the target point already.
     .failureOutputs = {"nullnull", "null(0, 10, 0)"},
     .passesOver = "the grouping under a layout feature",
     .gives = {"(0, 0, 0) (0, 1, 0) (-1, 0, 0) (0, 0, 1) (0, 10, 0)"},
     .passingOverChangesModel = true,
     .sweep = {.kinds = {host::ArmedFault::kEdit, host::ArmedFault::kLookup}, .letsRaisedErrorsThrough = true}},
    {.name = "CreateAxisSystemBetweenSupports of two planes through a point",
     .build = AxisSystemBetweenTwoPlanes,
     .failureOutputs = {"null"},
     // Without the set, the axis system lies in the part itself. Without its last update, it keeps the frame that it
     // had before axis 2 was reversed, until it is updated.
     .passesOver = "the set that axis systems are gathered in, and the updates of the axis system",
     .gives = {"(0, 0, 0) (0, 0, 1) (0, -1, 0) (1, 0, 0) "},
     .passingOverChangesModel = true,
     // Edits only: a frame whose handedness cannot be read counts as right-handed, and a support whose orientation
     // cannot be looked up as consistent, so either leaves an axis unreversed.
     .sweep = {.kinds = {host::ArmedFault::kEdit}, .letsRaisedErrorsThrough = true}},
    {.name = "CreateAxisSystemBetweenSupports of two planes through a point, over failing lookups",
     .build = AxisSystemBetweenTwoPlanes,
     .failureOutputs = {"null"},
     .sweep = {.kinds = {host::ArmedFault::kLookup}},
     .steps = {{"the filing of the origin element in the set of axis systems",
                host::ArmedFault::kLookup,
                {15, 16, 18, 19, 20}},
               {"the update of the origin element", host::ArmedFault::kLookup, {21}},
               // A support that cannot be found as a plane gives no normal to turn the axes towards, and axis 3 is
               // then left running against X.
               {"the normals of the supports",
                host::ArmedFault::kLookup,
                {31},
                {"(0, 0, 0) (0, 0, 1) (0, 1, 0) (-1, 0, 0) "}},
               // Until it is updated, it keeps the frame that it had before axis 2 was reversed.
               {"the last update of the axis system",
                host::ArmedFault::kLookup,
                {33},
                {"(0, 0, 0) (0, 0, 1) (0, 1, 0) (1, 0, 0) "}}}},
    {.name = "CreateAxisSystemFromPointAndElement",
     .build =
         [](FaultCase& c) {
           auto& axis = c.Hold(QOTILinkableObject_var());
           const OccurrenceHandle pipe = AddRoute(c.Root(), Straight(2));
           const QOTIRvxAxisSystemFactory_var factory(ContainerOf(pipe));
           const QOTISpecObject_var origin = AddPoint(pipe, {1, 2, 3});
           // The line runs along Y, which becomes axis 1. Where the position of the product cannot
           // be had, axis 2 is Z and axis 3 is Y by Z, hence X, and the axis system is still made
           // at (1, 2, 3).
           const QOTISpecObject_var line =
               QOTIPVQFactory_var(factory)->CreateLinePointPoint(AddPoint(pipe, {}), AddPoint(pipe, {0, 5, 0}));
           // The steps of this row pick out single calls by their number. A read or lookup that is
           // added ahead of them in the operation shifts those numbers, and they then have to be
           // counted again.
           c.operation = [factory, origin, line, pipe, &axis] {
             return factory->CreateAxisSystemFromPointAndElement(origin, line, axis.Put(), nullptr, pipe, 0, 0, false);
           };
           c.outputs = [&axis] { return FrameText(axis); };
           c.kept = [pipe] { return testing::PrintToString(GlobalPoints(pipe)); };
         },
     .failureOutputs = {"null"},
     .sweep = kUnguarded,
     // Axis 3 then runs along X.
     .steps =
         {{"the product's position", host::ArmedFault::kRead, {2, 3}, {"(1, 2, 3) (0, 1, 0) (0, 0, 1) (1, 0, 0) "}},
          {"the product's position", host::ArmedFault::kLookup, {4}, {"(1, 2, 3) (0, 1, 0) (0, 0, 1) (1, 0, 0) "}}}},
    {.name = "CreateAxisSystemFromTwoPoints, redefined with them swapped",
     .build =
         [](FaultCase& c) {
           auto& axis = c.Hold(QOTILinkableObject_var());
           const OccurrenceHandle pipe = AddRoute(c.Root(), Straight(2));
           const QOTIRvxAxisSystemFactory_var factory(ContainerOf(pipe));
           const QOTISpecObject_var a = AddPoint(pipe, {10, 0, 0});
           const QOTISpecObject_var b = AddPoint(pipe, {10, 50, 0});
           factory->CreateAxisSystemFromTwoPoints(a, b, axis.Put(), nullptr, pipe, 0, 0, false);
           c.operation = [factory, a, b, pipe, &axis] {
             // The axis system is handed in through a raw copy of the pointer. Whatever the call
             // writes there, axis keeps its own reference, and the result is read from it
             // afterwards.
             QOTILinkableObject* existing = axis;
             return factory->CreateAxisSystemFromTwoPoints(b, a, &existing, nullptr, pipe, 0, 1, true);
           };
           c.kept = [pipe, a, b] { return testing::PrintToString(GlobalPoints(pipe)) + PointText(a) + PointText(b); };
           c.given = [&axis] { return Texts(GlobalFrame(axis).origin); };
         },
     .sweep = kUnguarded},

    {.name = "GetCutElbowAngle of an elbow",
     .build =
         [](FaultCase& c) {
           // Both outputs begin with values that can be told from a result. The flag may be
           // cleared or left by a failure, while the angle stays at 9 in both cases.
           struct Cut {
             bool found = true;
             double angle = 9;
           };
           auto& cut = c.Hold(Cut());
           const OccurrenceHandle elbow = PlacePart(c.Root(), {});
           // The name carries a path in front of the parameter, where the row for SetCutElbowAngle
           // uses the bare name, so between them the two rows cover both spellings.
           AddParameter(elbow, "TZ Fluidic Parameters", "Elbow\\Cut_Elbow_Angle", Value::Angle(0.2));
           c.operation = [elbow, &cut] { return QOTIRvxPart_var(elbow)->GetCutElbowAngle(cut.found, cut.angle); };
           c.outputs = [&cut] { return Texts(cut.found, cut.angle); };
         },
     // An angle that cannot be read leaves the value as it came, once the parameter is found; and an occurrence
     // that finds no reference behind it leaves both.
     .failureOutputs = {"0 9 ", "1 9 "},
     // A part that does not answer as one that publishes parameters, or as one with children, has none: those two
     // lookups alone.
     .passesOver = "a part whose parameters cannot be found",
     .gives = {"1 0.2 ", "0 9 "},
     .passedOverBy = {host::ArmedFault::kLookup},
     .passedOverCalls = 2,
     .sweep = kReadsAndLookups},
    {.name = "SetCutElbowAngle of an elbow",
     .build =
         [](FaultCase& c) {
           const OccurrenceHandle elbow = PlacePart(c.Root(), {});
           AddParameter(elbow, "TZ Fluidic Parameters", "Cut_Elbow_Angle", Value::Angle(0.2));
           // The new angle differs from the 0.2 that the parameter holds, so that there is a value
           // to write and an edit that can fail.
           c.operation = [elbow] { return QOTIRvxPart_var(elbow)->SetCutElbowAngle(0.7); };
         },
     .sweep = kUnguarded},
    {.name = "CheckBendAngle of an elbow",
     .build =
         [](FaultCase& c) {
           auto& needsCut = c.Hold(true);
           // The angle asked about, 0.5, is neither the reference angle of 1.5 nor the bend angle
           // of 1.0 that the part carries, so the answer needs the attributes. The output starts
           // as true, which is the "1" left by a failure that comes before the reset.
           const OccurrenceHandle elbow = PlacePart(
               c.Root(),
               {.attributes = {{"V_ReferenceBendAngle", Value::Angle(1.5)}, {"V_BendAngle", Value::Angle(1.0)}}});
           c.operation = [elbow, &needsCut] {
             return QOTIRvxPart_var(elbow)->CheckBendAngle(
                 QOTLmvGlobalFunctions::GetVolatileFactory()->CreateAngle("", 0.5), needsCut);
           };
           c.outputs = [&needsCut] { return Texts(needsCut); };
         },
     // An occurrence that finds no reference behind it leaves the output as it came.
     .failureOutputs = {"0 ", "1 "},
     .sweep = kReadsAndLookups},
    {.name = "CheckInstantiationRule of a part",
     .build =
         [](FaultCase& c) {
           // Two failures are possible: one that resets both outputs, and an early one, before a
           // reference is found, that leaves them as they came.
           struct Rule {
             bool mayMake = true;
             QOTUnicodeString rule = "stale";
           };
           auto& rule = c.Hold(Rule());
           const OccurrenceHandle elbow = PlacePart(c.Root(), {});
           // Mode 2 is the one whose rule is expected as ReuseOrNewReference. If the type of the
           // part cannot be read, no rule applies and the text is empty.
           QOTIRvxPart_var(elbow)->SetReferenceMode(2);
           c.operation = [elbow, &rule] {
             return QOTIRvxPart_var(elbow)->CheckInstantiationRule(rule.mayMake, rule.rule);
           };
           c.outputs = [&rule] { return Texts(rule.mayMake, rule.rule); };
         },
     .failureOutputs = {"0 \"\" ", "1 \"stale\" "},
     // A part whose type cannot be read is no part of its discipline.
     .passesOver = "a type that cannot be read",
     .gives = {"1 \"ReuseOrNewReference\" ", "0 \"\" "},
     .sweep = kReadsAndLookups},
    {.name = "ComparePortAttribute of a reference with two sizes",
     .build =
         [](FaultCase& c) {
           auto& differ = c.Hold(false);
           // The sizes 100 and 50 make the ports differ, so the true answer is 1. The output
           // starts as false, and a 1 can therefore come only from the comparison.
           const OccurrenceHandle reducer =
               PlacePart(c.Root(), {.ports = {{.attributes = {{"V_NominalSize", Value::Text("100")}}},
                                              {.attributes = {{"V_NominalSize", Value::Text("50")}}}}});
           QOTIPLMNavReference_var reference;
           // The question is put to the reference and not to the occurrence, so the ports are
           // found without going through a placement.
           reducer->GetReference(reference.Put());
           c.operation = [reference, &differ] { return QOTIRvxPart_var(reference)->ComparePortAttribute(differ); };
           c.outputs = [&differ] { return Texts(differ); };
         },
     .failureOutputs = {"0 "},
     // Without the two ports, there is nothing to compare.
     .passesOver = "ports that cannot be listed",
     .gives = {"1 ", "0 "},
     .sweep = kReadsAndLookups},
    {.name = "IsSimpleBeadFastener",
     .build =
         [](FaultCase& c) {
           // Starts as false because the true answer here is 1. The later row for a reference does
           // it the other way round.
           auto& isFastener = c.Hold(false);
           const OccurrenceHandle fastener = PlacePart(c.Root(), {.type = "SimpleBeadFastener"});
           c.operation = [fastener, &isFastener] {
             return QOTIRvxPart_var(fastener)->IsSimpleBeadFastener(isFastener);
           };
           c.outputs = [&isFastener] { return Texts(isFastener); };
         },
     .failureOutputs = {"0 "},
     // An object without a knowledge type is of no sort.
     .passesOver = "a type that cannot be read",
     .gives = {"1 ", "0 "},
     .sweep = kReadsAndLookups},
    {.name = "UpdatePart after a point moved",
     .build =
         [](FaultCase& c) {
           const OccurrenceHandle elbow = PlacePart(c.Root(), {});
           const QOTISpecObject_var point = AddPoint(elbow, {1, 2, 3});
           // Settles the part first, so that the point moved on the next line is the one change
           // that is left for the operation to bring in.
           Update(elbow);
           MovePoint(point, {4, 5, 6});
           c.operation = [elbow] { return QOTIRvxPart_var(elbow)->UpdatePart(true); };
         },
     .sweep = kUnguarded},

    {.name = "GetAttribute of the bend radius",
     .build =
         [](FaultCase& c) {
           auto& value = c.Hold(QOTILmvParm_var());
           const OccurrenceHandle pipe = AddRoute(c.Root(), {.points = Straight(3).points, .bendRadius = 100});
           c.operation = [pipe, &value] {
             return QOTIRvxGeomAttributesAccess_var(pipe)->GetAttribute("TZ_BendRadius", value);
           };
           // -1 stands for no parameter or one without a number, and cannot be mistaken for a
           // radius.
           c.outputs = [&value] { return Texts(rvx::RealOf(value).value_or(-1)); };
         },
     .failureOutputs = {"-1 "},
     .sweep = kReadsAndLookups},
    {.name = "GetAttribute of the point count",
     .build =
         [](FaultCase& c) {
           auto& value = c.Hold(QOTILmvParm_var());
           const OccurrenceHandle pipe = AddRoute(c.Root(), Straight(3));
           c.operation = [pipe, &value] {
             return QOTIRvxGeomAttributesAccess_var(pipe)->GetAttribute("NbPoints", value);
           };
           // The count is read as text, so a parameter of another kind would show as well. A null
           // handle gives "none", which is what a failure must leave.
           c.outputs = [&value] { return Texts(value ? value->GetValueAsString().Utf8() : "none"); };
         },
     .failureOutputs = {"none "},
     .sweep = kReadsAndLookups},
    {.name = "SetAttribute of the bend radius, with a branch on the route",
     .build =
         [](FaultCase& c) {
           const OccurrenceHandle pipe =
               AddRoute(c.Root(), {.points = {{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}}, .bendRadius = 100});
           // The radius grows from 100 to 0.2 m, which is 200 mm, so the bend at X 1000 then
           // begins at X 800. The branch at X 500 is still on the straight part of the leg and has
           // a place to stay.
           AddBranchPort(pipe, {.point = {500, 0, 0}});
           c.operation = [pipe] {
             return QOTIRvxGeomAttributesAccess_var(pipe)->SetAttribute("TZ_BendRadius",
                                                                        rvx::Volatile()->CreateLength("", 0.2));
           };
           // The radius rounds the corner but does not shift the points that span it, so they must
           // read the same before and after.
           c.kept = [pipe] { return testing::PrintToString(GlobalPoints(pipe)); };
         },
     .sweep = kUnguarded},
    {.name = "SetAttribute of the shape of a duct",
     .build =
         [](FaultCase& c) {
           const OccurrenceHandle duct =
               AddRoute(c.Root(), {.discipline = kHvacDiscipline,
                                   .points = Straight(2).points,
                                   .profile = QOTWqmProfile{.firstDim = 200, .secondDim = 100}});
           c.operation = [duct] {
             return QOTIRvxAttAccGeoMod_var(duct)->SetAttribute("V_Shape", rvx::Volatile()->CreateString("", "U"));
           };
           c.kept = [duct] { return testing::PrintToString(GlobalPoints(duct)); };
           // Reads the shape in both places where it can end up. As a rule the section takes it:
           // the type changes to 5 and there is no attribute. If no sketched section is found, the
           // type stays 3 and the attribute holds "U".
           c.given = [duct] {
             QOTWqmProfileType type{};
             QOTIWqmSketchSection_var(GeomRouteFeatureOf(duct))->GetSectionType(type);
             return Texts(type, rvx::TextOf(rvx::AttributeOf(duct, "V_Shape")));
           };
         },
     // A route whose section does not answer as sketched has a round one, and keeps the shape as an attribute.
     .passesOver = "a section that cannot be found",
     .gives = {"5 \"\" ", "3 \"U\" "},
     .passingOverChangesModel = true,
     .sweep = kUnguarded},
    {.name = "SetAttribute of the diameter of a pipe",
     .build =
         [](FaultCase& c) {
           // The attribute exists but has no value yet, so the call has to fill it and not to
           // change a diameter that was there.
           const OccurrenceHandle pipe = AddRoute(
               c.Root(),
               {.points = Straight(2).points, .attributes = {{"V_OutsideDiameter", Value::Unset(Value::kLength)}}});
           c.operation = [pipe] {
             return QOTIRvxAttAccGeoMod_var(pipe)->SetAttribute("V_OutsideDiameter",
                                                                rvx::Volatile()->CreateLength("", 0.06));
           };
           c.kept = [pipe] { return testing::PrintToString(GlobalPoints(pipe)); };
           // Lengths are held in metres: the 0.06 that comes back is a diameter of 60 mm. An
           // attribute that was not set reads as -1.
           c.given = [pipe] { return Texts(rvx::RealOf(rvx::AttributeOf(pipe, "V_OutsideDiameter")).value_or(-1)); };
         },
     // An object that does not answer as one whose geometry follows its attributes needs no synchronisation.
     .passesOver = "a synchronisation that cannot be found",
     .gives = {"0.06 "},
     .passingOverChangesModel = true,
     .sweep = kUnguarded},
    {.name = "The global import of a route, over failing edits",
     .build = ImportARouteIntoAPart,
     .failureOutputs = {"none"},
     // A profile pasted while its set could not be made the current feature goes under the part.
     .passesOver = "the choice of the set that receives the pasted profile, and the removal of the profile that was "
                   "dumped to be pasted, of its body and of its feature",
     .gives = {"(0, -100, -200) "},
     .passedOverCalls = 3,
     .passingOverChangesModel = true,
     .sweep = {.kinds = {host::ArmedFault::kEdit}, .letsRaisedErrorsThrough = true}},
    {.name = "The global import of a route, over failing reads and lookups",
     .build = ImportARouteIntoAPart,
     .failureOutputs = {"none"},
     // Then the route's geometry is the one that its physical reference holds.
     .passesOver = "a discipline that cannot be read, or whose route cannot be found",
     .gives = {"(0, -100, -200) "},
     .passedOverBy = {host::ArmedFault::kRead, host::ArmedFault::kLookup},
     .passedOverCalls = 1,
     .passingOverChangesModel = true,
     .sweep = {.kinds = {host::ArmedFault::kRead, host::ArmedFault::kLookup}, .letsRaisedErrorsThrough = true}},
    {.name = "The paste of a route into a part",
     .build =
         [](FaultCase& c) {
           auto& copies = c.Hold(QOTListValQOTISpecObject_var());
           const OccurrenceHandle pipe = AddRoute(c.Root(), Straight(3));
           const OccurrenceHandle target = PlacePart(c.Root(), {});
           c.operation = [pipe, target, &copies] {
             return CopyPaste(ContainerOf(pipe), kPasteAsSpecified, {GeomRouteFeatureOf(pipe)}, ContainerOf(target),
                              PartOf(target), copies);
           };
           c.outputs = [target, &copies] {
             // The test for an empty list guards copies[1]. After a failure the text is therefore
             // "0 1": no copies, and nothing that lies in a wrong place.
             return Texts(copies.Size(), copies.IsEmpty() || copies[1]->GetFather() == PartOf(target));
           };
           c.kept = [pipe] { return testing::PrintToString(GlobalPoints(pipe)); };
         },
     .failureOutputs = {"0 1 "},
     .sweep = {.kinds = {host::ArmedFault::kEdit, host::ArmedFault::kLookup}, .letsRaisedErrorsThrough = true}},
    {.name = "The preconditions of an insulation",
     .build =
         [](FaultCase& c) {
           auto& digits = c.Hold(std::string());
           const OccurrenceHandle insulation = Insulate(AddRoute(c.Root(), Straight(2)), {});
           c.operation = [insulation, &digits] {
             // An insulation satisfies the second of the three conditions alone, which gives
             // "010". The digits are added to the string, so running the operation twice on one
             // case would give six of them.
             for (const char* name :
                  {"QOTRvxPreCondIsARoute", "QOTRvxPreCondIsAInsulationRoute", "QOTRvxPreCondIsMultiBranchable"}) {
               digits += std::to_string(TheModule().Export<int(QOTBaseUnknown*)>(name)(insulation));
             }
             return S_OK;
           };
           c.outputs = [&digits] { return digits; };
         },
     // What cannot be asked is not so.
     .passesOver = "a question that cannot be answered",
     .gives = {"010", "000"},
     .neverFails = true,
     .sweep = kReadsAndLookups},

    {.name = "ListAuxiliaryPoints into a list that holds one",
     .build =
         [](FaultCase& c) {
           const OccurrenceHandle pipe = AddRoute(c.Root(), Straight(3));
           // As for ListPoints, the stray point at (5, 5, 5) shows whether the list was emptied
           // before it was filled.
           auto& points = c.Hold(QOTListValQOTISpecObject_var{AddPoint(c.Root(), {5, 5, 5})});
           c.operation = [pipe, &points] { return Route(pipe)->ListAuxiliaryPoints(points); };
           c.outputs = [&points] { return PointsText(points); };
         },
     .sweep = kReadsAndLookups},
    {.name = "IsSimpleBeadFastener of a reference",
     .build =
         [](FaultCase& c) {
           // Starts as true, since a valve is no fastener: the 0 has to be written by the call. An
           // unreadable type gives the same 0, so no fault changes the answer.
           auto& isFastener = c.Hold(true);
           QOTIPLMNavReference_var reference;
           PlacePart(c.Root(), {.type = "Valve"})->GetReference(reference.Put());
           c.operation = [reference, &isFastener] {
             return QOTIRvxPart_var(reference)->IsSimpleBeadFastener(isFastener);
           };
           c.outputs = [&isFastener] { return Texts(isFastener); };
         },
     .failureOutputs = {"0 "},
     .passesOver = "a type that cannot be read",
     .gives = {"0 "},
     .neverFails = true,
     .sweep = kReadsAndLookups},

    {.name = "CorrectReferencesAfterEdit of a route with a branch and a branch route on a port",
     .build =
         [](FaultCase& c) {
           // Points 3 and 4 are free and lie on the straight line, so the correction takes them
           // away. The route shrinks to X 0, 1000 and 4000, and whatever counted from the two has
           // to be attached to a point that stays.
           const OccurrenceHandle pipe = FixedAt(c.Root(), 5, {1, 2, 5});
           const OccurrenceHandle branch = AddRoute(c.Root(), {.points = {{0, 0, 0}, {0, 0, 900}}});
           // The branch starts 250 mm beyond point 4, at X 3000 + 250 = 3250. It has to remain
           // there after point 4 is gone.
           BranchFrom(branch, 1, pipe, 4, 250);
           const OccurrenceHandle riser = AddRoute(c.Root(), {.points = {{0, 0, 0}, {2400, 0, 900}}});
           // The riser hangs on a port that counts from point 3. The port lies on the surface of
           // the pipe, 50 mm above the centre line, so the riser begins at (2400, 0, 50) before
           // and after.
           ConnectToPort(riser, 1, pipe, AddBranchPort(pipe, {.index = 3, .point = {2400, 0, 0}}));
           c.operation = [pipe] { return Route(pipe)->CorrectReferencesAfterEdit(); };
           // The fixed points are picked while the model is built, when their indices still are 1,
           // 2 and 5.
           c.kept = [pipe, fixed = std::vector{RoutePoint(pipe, 1), RoutePoint(pipe, 2), RoutePoint(pipe, 5)}] {
             return StillIn(pipe, fixed);
           };
           // The routes are updated before they are read, as a branch shows its place only after
           // following the changed pipe. The calls listed further down as failing are counted over
           // the operation, so they shift when its reads or lookups change.
           c.given = [pipe, branch, riser] {
             return testing::PrintToString(Updated(pipe)) + testing::PrintToString(Updated(branch)[0]) +
                    testing::PrintToString(Updated(riser)[0]);
           };
         },
     // A point at which the insulations that end cannot be listed stays, with what counts from it.
     .passesOver =
         "the correction of the references, the listing of parallel routes, the lookup of the insulations that end "
         "at a point, the removal of the points and the updates of the branches",
     .gives = {"{ (0, 0, 0), (1000, 0, 0), (4000, 0, 0) }(3250, 0, 0)(2400, 0, 50)",
               "{ (0, 0, 0), (1000, 0, 0), (2000, 0, 0), (4000, 0, 0) }(3250, 0, 0)(2400, 0, 50)",
               "{ (0, 0, 0), (1000, 0, 0), (3000, 0, 0), (4000, 0, 0) }(3250, 0, 0)(2400, 0, 50)"},
     .passingOverChangesModel = true,
     .sweep = kUnguarded,
     // Once the points are gone, the route and what branches off it must be brought up to date, or it fails.
     .failingSteps = {{.step = "the update of the route, the turn of its branch ports and the listing of what branches "
                               "off it",
                       .kind = host::ArmedFault::kRead,
                       .calls = {128, 129, 130, 132, 133, 134, 136, 137, 138, 140, 141, 142, 143, 144, 145, 148, 149,
                                 150}},
                      {.step = "the update of the route, the turn of its branch ports and the listing of what branches "
                               "off it",
                       .kind = host::ArmedFault::kLookup,
                       .calls = {171, 176, 181, 185, 186, 187, 189, 191, 192, 193, 195, 197, 198, 203, 204, 205}}}},

    {.name = "RemoveRoutePoints of a parallel point whose master point stays",
     .build =
         [](FaultCase& c) {
           // With point 2 gone the next one starts anew, square to the master's third leg, at
           // (1000, 1100, 0). If master point 2 counts as lost, the chain runs along the diagonal
           // from (0, 0, 0) to (1000, 1000, 0): its start moves to 100 / sqrt(2) = 70.7107 on
           // either axis, and the offset line meets Y 1100 at X 1100 - 141.421 = 958.579.
           const ParallelPair model(c.Root());
           c.operation = [parallel = model.parallel] { return Remove(parallel, {2}); };
           c.kept = [master = model.master] { return testing::PrintToString(GlobalPoints(master)); };
           c.given = [parallel = model.parallel] { return testing::PrintToString(Updated(parallel)); };
         },
     // Without a new start the chain runs on from the point before. A master point whose import cannot be read
     // counts as lost, as one whose import fails to resolve, so the chain closes over it; and a point whose second
     // reference cannot be read counts as one without, which a plain point takes the place of.
     .passesOver = "the upkeep of the chain and the clean-up after the removal",
     .gives = {"{ (0, 100, 0), (1000, 1100, 0), (1900, 1100, 0), (1900, 2000, 0) }",
               "{ (0, 100, 0), (900, 1100, 0), (1900, 1100, 0), (1900, 2000, 0) }",
               "{ (-70.7107, 70.7107, 0), (958.579, 1100, 0), (1900, 1100, 0), (1900, 2000, 0) }",
               "{ (0, 100, 0), (900, 1100, 0), (1900, 1000, 0), (1900, 2000, 0) }"},
     .passingOverChangesModel = true,
     .sweep = kUnguarded},
    {.name = "SetMaterial of a part, and its name read back",
     .build =
         [](FaultCase& c) {
           struct Library {
             MaterialLibrary library;
             QOTOmbLifeCycleRootsBag bag;
           };
           // The library and the bag are shared with the closures, as the part refers to the
           // material long after the build function has returned.
           auto& held = c.Hold(std::make_shared<Library>());
           held->library.Add("Steel");
           const OccurrenceHandle part = PlacePart(c.Root(), {});
           c.operation = [part, &held] { return QOTIRvxPart_var(part)->SetMaterial("Steel", &held->bag); };
           // Nothing is compared, because a failure may come after a part of the work, such as the
           // material without its name in the attribute.
           c.kept = [] { return std::string(); };
           // The name is asked from the part through GetMaterialName, so the row passes as soon as
           // the material itself gives the name, even if the attribute could not be written.
           c.given = [part] {
             QOTUnicodeString name;
             QOTIRvxPart_var(part)->GetMaterialName(name);
             return name.Utf8();
           };
         },
     .codes = {E_FAIL, E_UNEXPECTED},
     // The part's material is applied all the same, and gives its name.
     .passesOver = "the mirror of the name in the attribute, where the attributes cannot be reached",
     .gives = {"Steel"},
     .passingOverChangesModel = true,
     .sweep = kUnguarded},
    {.name = "GetMaterialName of a part with a material",
     .build =
         [](FaultCase& c) {
           // The text may come back empty or as it was: a failure before the output is reset
           // leaves "stale" in place.
           struct Library {
             MaterialLibrary library;
             QOTUnicodeString name = "stale";
           };
           auto& held = c.Hold(std::make_shared<Library>());
           const OccurrenceHandle part = PlacePart(c.Root(), {});
           // The material is applied by the fixture and not by SetMaterial, so that the name is
           // read from the material and does not depend on the call of another row.
           ApplyMaterial(part, held->library.Add("Steel"));
           c.operation = [part, &held] { return QOTIRvxPart_var(part)->GetMaterialName(held->name); };
           c.outputs = [&held] { return held->name.Utf8(); };
         },
     .failureOutputs = {"", "stale"},
     .sweep = kReadsAndLookups},

    {.name = "GetFirstDimension of a cableway segment",
     .build =
         [](FaultCase& c) {
           auto& dimension = c.Hold(QOTILmvParm_var());
           // The two dimensions differ, 120 and 60, so handing out the second in place of the
           // first would be seen.
           const Harness harness = AddHarness(
               c.Root(), {.segments = {{"A", {{200, 0, 0}}}}, .profile = {.firstDim = 120, .secondDim = 60}});
           c.operation = [segment = harness.segments[1], &dimension] {
             return QOTIRvxCablewaySegment_var(segment)->GetFirstDimension(dimension);
           };
           // Gives the name of the parameter along with its value, because a right value under a
           // wrong name would be an error too.
           c.outputs = [&dimension] {
             return dimension ? (dimension->GetName() + "=" + dimension->GetValueAsString()).Utf8() : "none";
           };
         },
     .failureOutputs = {"none"},
     .sweep = kReadsAndLookups},

    {.name = "ApplyMaterial of a part that is not loaded to another",
     .build =
         [](FaultCase& c) {
           struct Library {
             MaterialLibrary library;
             QOTOmbLifeCycleRootsBag bag;
           };
           // The operation does not mention the library, yet it has to be held: both parts take
           // their material from it.
           auto& held = c.Hold(std::make_shared<Library>());
           held->library.Add("Copper");
           const OccurrenceHandle part = PlacePart(c.Root(), {});
           const OccurrenceHandle target = PlacePart(c.Root(), {});
           QOTIRvxPart_var(part)->SetMaterial("Copper", &held->bag);
           // Comes after the material was set, which needs the part. From here on the call has to
           // find the material of a part that is not loaded.
           Unload(part);
           c.operation = [part, target] { return QOTIRvxPart_var(part)->ApplyMaterial(target, true); };
           // The target is asked, not the source. A target that took nothing gives an empty name,
           // which stands both for a failure and for a target that was passed over.
           c.outputs = [target] {
             QOTUnicodeString name;
             QOTIRvxPart_var(target)->GetMaterialName(name);
             return name.Utf8();
           };
           c.kept = [] { return std::string(); };
         },
     .failureOutputs = {""},
     .codes = {E_FAIL, E_NOINTERFACE},
     // A target that does not answer as a part takes no material, and the search's result stands.
     .passesOver = "a target that cannot be found as a part",
     .gives = {"Copper", ""},
     .passedOverBy = {host::ArmedFault::kLookup},
     .passingOverChangesModel = true,
     .sweep = kUnguarded},

    {.name = "GetRoutePointOriginElement of a port that a route ends on",
     .build =
         [](FaultCase& c) {
           auto& element = c.Hold(QOTISpecObject_var());
           const OccurrenceHandle pipe = AddRoute(c.Root(), Straight(2));
           // The port is made at (1000, 0, 0), where the straight route of two points ends anyway,
           // so the origin has the same place whether it is taken from the route's point or from
           // the port.
           ConnectToPort(pipe, 2, PartWithPortsAt(c.Root(), {{1000, 0, 0}}), 1);
           // The copy of the port in the route's part, which the route's point is built on.
           QOTBaseUnknown_var port;
           QOTIWqmGeomPortPoint_var(RoutePoint(pipe, 2))->GetPortReference(port.Put());
           c.operation = [port, &element] { return QOTIRvxPort_var(port)->GetRoutePointOriginElement(element.Put()); };
           c.outputs = [&element] { return PointText(element); };
         },
     .failureOutputs = {"null"},
     // A user that does not answer as a point on a port stands for nothing on it.
     .passesOver = "a user of the port that cannot be found as a point on it",
     .gives = {"(1000, 0, 0)", "null"},
     .sweep = {.kinds = {host::ArmedFault::kLookup}}},
    {.name = "GetOriginElement of a port that a route ends on",
     .build =
         [](FaultCase& c) {
           auto& element = c.Hold(QOTISpecObject_var());
           const OccurrenceHandle pipe = AddRoute(c.Root(), Straight(2));
           ConnectToPort(pipe, 2, PartWithPortsAt(c.Root(), {{1000, 0, 0}}), 1);
           // The copy of the port in the route's part, which the route's point is built on.
           QOTBaseUnknown_var port;
           QOTIWqmGeomPortPoint_var(RoutePoint(pipe, 2))->GetPortReference(port.Put());
           // The same port as in the row before, but a call with a fallback: if the route's point
           // is not found, the port's own vertex is made a feature at the same place. Hence one
           // expected text and no failure.
           c.operation = [port, &element] { return QOTIRvxPort_var(port)->GetOriginElement(element.Put()); };
           c.outputs = [&element] { return PointText(element); };
           // The vertex made a feature lies in the route's part.
           c.kept = [pipe, port] { return testing::PrintToString(GlobalPoints(pipe)) + PointText(port); };
         },
     .failureOutputs = {"null"},
     // Without the route's point, the port's own vertex, made a feature, stands for the origin.
     .passesOver = "a route point on the port that cannot be found",
     .gives = {"(1000, 0, 0)"},
     .passingOverChangesModel = true,
     .neverFails = true,
     .sweep = {.kinds = {host::ArmedFault::kLookup}}},
    {.name = "UpdateParallelPoint after the point made before it",
     .build =
         [](FaultCase& c) {
           // The first point is an input of the operation and has to outlive the build function
           // just like the second, which is the output.
           struct Made {
             QOTIWqmParallelPoint_var first;
             QOTIWqmParallelPoint_var second;
           };
           auto& made = c.Hold(Made());
           const ParallelPair model(c.Root());
           const OccurrenceHandle receiver = AddRoute(c.Root(), Straight(5));
           const int first = 1;
           // Puts the first point of the parallel route on the receiver, so that the operation has
           // a point to go on from. This success is a precondition and not part of what is tested.
           Route(receiver)->UpdateParallelPoint(RoutePoint(model.parallel, 1), nullptr, &first, made.first, true);
           c.operation = [receiver, parallel = model.parallel, &made] {
             const int index = 2;
             // With both of its references the point lies where the offset lines meet, at (900,
             // 100, 0). With the first alone it lies straight beside the master's point (1000, 0,
             // 0), at (1000, 100, 0).
             return Route(receiver)->UpdateParallelPoint(RoutePoint(parallel, 2), made.first, &index, made.second,
                                                         true);
           };
           c.outputs = [&made] { return PointText(made.second); };
           c.kept = model.BothRoutes();
           c.given = [receiver, names = Names{{{"master", model.master}}}] { return MastersOf(receiver, names); };
         },
     .failureOutputs = {"null"},
     .passesOver = "the clean-up after the replacement",
     // A second reference that cannot be read counts as none, and the point is then made without it.
     .gives =
         {"{ (0, 100, 0), (900, 100, 0), (2000, 0, 0), (3000, 0, 0), (4000, 0, 0) } master master none none none",
          "{ (0, 100, 0), (1000, 100, 0), (2000, 0, 0), (3000, 0, 0), (4000, 0, 0) } master master none none none"},
     .passingOverChangesModel = true,
     .sweep = kUnguarded},
    {.name = "UpdateBranchConnection of a port by a point, onto a target that moved since its update",
     .build =
         [](FaultCase& c) {
           const OccurrenceHandle source = AddRoute(
               c.Root(), {.points = {{0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}, {2000, 1000, 0}}, .bendRadius = 100});
           // The quarter turn takes (x, y) to (-y, x), and the shift of 50 cancels the -50. At the
           // root the target starts at (2000, 1000, 0) and ends at (0, 0, 0), so it runs against
           // the source.
           const OccurrenceHandle target =
               AddRoute(c.Root(), {.points = {{1000, -2000, -50}, {0, -2500, -50}, {0, 0, -50}},
                                   .placement = QuarterTurnThen({0, 0, 50})});
           // Brings the middle point from (2500, 0, 0) to (2000, 0, 0) at the root, onto the
           // corner of the source. No update follows, so the target's curve is still the old one
           // when the operation starts.
           MovePoint(RoutePoint(target, 2), {0, -2000, -50});
           AddBranchPort(source,
                         {.mode = kBranchByPoint, .index = 3, .point = {2000, 700, 0}, .direction = {0.8, 0.6, 0}});
           c.operation = [source, target] {
             return Route(source)->UpdateBranchConnection(QOTIPrdObject_var(target), QOTIPrdObject_var(source), -1, -1,
                                                          true);
           };
           c.kept = [source] { return testing::PrintToString(GlobalPoints(source)); };
           // Ports 1 and 2 are the ends of the route, so the first branch port is number 3. On the
           // updated target it lies 50 mm from (2000, 700, 0) along (0.8, 0.6, 0), at (2040, 730,
           // 0).
           c.given = [target] { return PointText(PortGeometryOf(target, 3)); };
         },
     // Without it the port is laid on the target as it was at its last update.
     .passesOver = "the update of the target",
     .gives = {"(2040, 730, 0)", "(2049.19, 740.616, 0)"},
     // Only an update that fails leaves the target as it was; whatever else fails, the port is laid on it as it is.
     .passedOverBy = {host::ArmedFault::kEdit},
     .passingOverChangesModel = true,
     .sweep = kUnguarded},

    {.name = "CorrectReferencesAfterEdit of a route whose insulation lost the node at its end",
     .build =
         [](FaultCase& c) {
           const OccurrenceHandle pipe = FixedAt(c.Root(), 4, {1, 2, 4});
           const OccurrenceHandle insulation = Insulate(pipe, {.start = 3, .end = 4, .setBack1 = 100});
           // Removes the point that the insulation starts at, before the operation, which then has
           // to find a new start among the points that are left.
           Remove(pipe, {3});
           c.operation = [pipe] { return Route(pipe)->CorrectReferencesAfterEdit(); };
           c.kept = [pipe] { return testing::PrintToString(GlobalPoints(pipe)); };
           c.given = [insulation] {
             int start = 0;
             int end = 0;
             // Both numbers start at 0, which is also what a lost end reads as. After the
             // correction the span is 2 to 3, because the old point 4 has become point 3.
             QOTIRvxInsulationRoute_var(insulation)->GetSpan(start, end);
             return Texts(start, end);
           };
         },
     // Without it the insulation keeps the end that it lost.
     .passesOver = "the correction of the references",
     .gives = {"2 3 ", "0 0 "},
     .passingOverChangesModel = true,
     .sweep = kUnguarded},

    {.name = "CorrectReferencesAfterEdit of a route with two layers that start at a point that goes",
     .build =
         [](FaultCase& c) {
           const OccurrenceHandle pipe = FixedAt(c.Root(), 4, {1, 2, 4});
           // The set-backs differ so that the layers can be told apart: they begin at X 2000 + 100
           // = 2100 and 2000 + 200 = 2200. When point 3 goes and they count from point 2 at X
           // 1000, these places have to stay.
           const std::vector layers{Insulate(pipe, {.start = 3, .end = 4, .setBack1 = 100}),
                                    Insulate(pipe, {.start = 3, .end = 4, .setBack1 = 200})};
           c.operation = [pipe] { return Route(pipe)->CorrectReferencesAfterEdit(); };
           c.kept = [pipe, fixed = std::vector{RoutePoint(pipe, 1), RoutePoint(pipe, 2), RoutePoint(pipe, 4)}] {
             return StillIn(pipe, fixed);
           };
           c.given = [pipe, layers] {
             std::string text = testing::PrintToString(GlobalPoints(pipe));
             for (const OccurrenceHandle& layer : layers) {
               int start = 0;
               int end = 0;
               QOTIRvxInsulationRoute_var(layer)->GetSpan(start, end);
               // The span can be read at once, but the centre line follows the new start only
               // after an update of the layer.
               Update(layer);
               text += Texts(start, end) + testing::PrintToString(CentreLineOf(layer)->PointAt(0));
             }
             return text;
           };
         },
     // Both starts move to point 2 and stay in place. Where the layers at point 3 cannot all be listed, neither
     // moves, and point 3 stays for them.
     .passesOver = "the listing of parallel routes and of the layers at a point, and the name of a relinked end",
     .gives = {"{ (0, 0, 0), (1000, 0, 0), (3000, 0, 0) }2 3 (2100, 0, 0)2 3 (2200, 0, 0)",
               "{ (0, 0, 0), (1000, 0, 0), (2000, 0, 0), (3000, 0, 0) }3 4 (2100, 0, 0)3 4 (2200, 0, 0)"},
     .passedOverBy = {host::ArmedFault::kEdit, host::ArmedFault::kRead},
     .passingOverChangesModel = true,
     // A lookup of an insulation that fails as the layers at a point are listed still raises an error.
     .sweep = {.kinds = {host::ArmedFault::kEdit, host::ArmedFault::kRead}, .letsRaisedErrorsThrough = true}},

    {.name = "UpdateBranchConnection of a branch at a bend",
     .build =
         [](FaultCase& c) {
           const Points bent{{0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}, {2000, 1000, 0}};
           const OccurrenceHandle source = AddRoute(c.Root(), {.points = bent, .bendRadius = 100});
           // The branch sits at the corner itself, point 3, and leaves along X, the direction in
           // which the first leg arrives. The transfer has to find the same place at the corner of
           // the target.
           AddBranchPort(source, {.mode = kBranchAtNode, .index = 3, .direction = QOTMathI});
           const OccurrenceHandle target = AddRoute(c.Root(), {.points = bent, .bendRadius = 100});
           c.operation = [source, target] {
             return Route(source)->UpdateBranchConnection(QOTIPrdObject_var(target), QOTIPrdObject_var(source), -1, -1,
                                                          true);
           };
           c.kept = [source, target] {
             return testing::PrintToString(GlobalPoints(source)) + testing::PrintToString(GlobalPoints(target));
           };
         },
     .sweep = kUnguarded},

    {.name = "GetAbsPosition with a placed root",
     .build =
         [](FaultCase& c) {
           auto& position = c.Hold(QOTMathTransformation::Translation({1, 2, 3}));
           const ValveInSkid model(c.Root());
           // The root gets a position of its own. The valve stands at X 800 below it and comes out
           // at 800 - 7 = 793, so the root's shift is taken off; where the root is not composed,
           // the answer stays 800.
           As<Occurrence>(c.Root())->RootPosition() = QOTMathTransformation::Translation({7, 0, 0});
           c.operation = [valve = model.valve, &position] {
             return QOTIFluMovable_var(valve)->GetAbsPosition(position, true);
           };
           c.outputs = [&position] { return Texts(position * QOTMathPoint{}, position * QOTMathI); };
         },
     .failureOutputs = {"(0, 0, 0) (1, 0, 0) "},
     // A valve that does not answer as an occurrence, or a root that does not answer as a placed one, is not
     // composed with the root: those two lookups alone.
     .passesOver = "an occurrence or a placed root that cannot be found as one",
     .gives = {"(793, 0, 0) (-1, 0, 0) ", "(800, 0, 0) (-1, 0, 0) "},
     .passedOverBy = {host::ArmedFault::kLookup},
     .passedOverCalls = 2,
     .sweep = kReadsAndLookups},
    {.name = "UpdateBranchConnection from point 2, with a branch before it",
     .build =
         [](FaultCase& c) {
           const OccurrenceHandle source = AddRoute(c.Root(), Straight(4));
           const OccurrenceHandle target = AddRoute(c.Root(), Straight(4));
           // This branch lies on the first segment, ahead of point 2 at X 1000, and so outside the
           // range that starts at 2. The one at X 2500 lies inside it.
           AddBranchPort(source, {.point = {500, 0, 0}});
           AddBranchPort(source, {.point = {2500, 0, 0}});
           // The 2 limits the transfer to what comes from point 2 on, and -1 leaves the other end
           // open. The rows that pass -1 twice take the whole route.
           c.operation = [source, target] {
             return Route(source)->UpdateBranchConnection(QOTIPrdObject_var(target), QOTIPrdObject_var(source), 2, -1,
                                                          false);
           };
           // The branch outside the range stays on the source, where it was.
           c.kept = [source] { return Texts(BranchPortCount(source) >= 1, PointText(PortGeometryOf(source, 3))); };
         },
     .sweep = kUnguarded},
    {.name = "UpdateBranchConnection of a branch at a bend, made along its second leg though nearer to the first",
     .build =
         [](FaultCase& c) {
           const Points bent{{0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}, {2000, 1000, 0}};
           const OccurrenceHandle source = AddRoute(c.Root(), {.points = bent, .bendRadius = 100});
           // The direction has no Y component, so it is square to the second leg, which runs along
           // Y, but leans along the first one by 0.8. A port made on the first leg cannot face
           // this way, so the leg has to be chosen by trying.
           AddBranchPort(source,
                         {.mode = kBranchAtNode, .index = 3, .direction = {0.8, 0, 0.6}, .alongSecondLeg = true});
           const OccurrenceHandle target = AddRoute(c.Root(), {.points = bent, .bendRadius = 100});
           // The port that is tried first, on the first leg, faces another way, and is removed again.
           c.operation = [source, target] {
             return Route(source)->UpdateBranchConnection(QOTIPrdObject_var(target), QOTIPrdObject_var(source), -1, -1,
                                                          true);
           };
           c.kept = [source, target] {
             return testing::PrintToString(GlobalPoints(source)) + testing::PrintToString(GlobalPoints(target));
           };
         },
     .sweep = kUnguarded},
    {.name = "ListConnectedObjects of parts, supports and insulations, over failing lookups",
     .build = ListEverythingOnAValve,
     .failureOutputs = {"none {} {}  ", "insulation  {} {}  ", "insulation valve  {} {}  "},
     // A route that cannot be found as one with connections fails; one whose connections are there lists the valve.
     .passesOver = "a list of insulations or of a node's support that cannot be found, and a port whose type cannot be",
     .gives = {"insulation valve support  { 2 } { 5 } port  ", "valve support  { 2 } { 5 } port  ",
               "insulation valve  { 2 } {} port  ", "insulation valve support  { 3 } { 5 } other  "},
     .sweep = {.kinds = {host::ArmedFault::kLookup}}},
    {.name = "RemoveMaterial of a part with a material",
     .build =
         [](FaultCase& c) {
           auto& library = c.Hold(std::make_shared<MaterialLibrary>());
           const OccurrenceHandle part = PlacePart(c.Root(), {});
           ApplyMaterial(part, library->Add("Steel"));
           c.operation = [part] { return QOTIRvxPart_var(part)->RemoveMaterial(); };
           // The name is read from the part after the call. "Steel" means that the failure came
           // before the material was taken off, and an empty name that it came after.
           c.outputs = [part] {
             QOTUnicodeString name;
             QOTIRvxPart_var(part)->GetMaterialName(name);
             return name.Utf8();
           };
           c.kept = [] { return std::string(); };
         },
     // The material stays removed when the name cannot be cleared after it.
     .failureOutputs = {"Steel", ""},
     .sweep = kUnguarded},
    {.name = "UpdateBranchConnection of a branch at a bend, set along the bend and off it",
     .build =
         [](FaultCase& c) {
           const Points bent{{0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}, {2000, 1000, 0}};
           const OccurrenceHandle source = AddRoute(c.Root(), {.points = bent, .bendRadius = 100});
           // The number of the new port is kept, because its geometry leads to the set whose
           // parameters are changed below.
           const int number = AddBranchPort(source, {.mode = kBranchAtNode, .index = 3, .direction = QOTMathI});
           QOTISpecObject_var set;
           QOTWqmFeatureServices::GetBranchPortGeomSetOfABranchPortGeomElem(GeomRouteFeatureOf(source),
                                                                            PortGeometryOf(source, number), set);
           // Shifts the branch by 10 mm along the bend and, on the next line, by 20 mm to the
           // side. Both lengths are given in metres and must be carried over to the new port.
           QOTIOrzAttribute_var(set)->SetAttribute(kBranchCurveOffsetLength, rvx::Volatile()->CreateLength("", 0.01));
           QOTIOrzAttribute_var(set)->SetAttribute(kBranchLateralOffsetLength, rvx::Volatile()->CreateLength("", 0.02));
           // Settles the port at its shifted place. The transfer compares against where the branch
           // lies on the source, so this has to come before the operation.
           Update(source);
           const OccurrenceHandle target = AddRoute(c.Root(), {.points = bent, .bendRadius = 100});
           c.operation = [source, target] {
             return Route(source)->UpdateBranchConnection(QOTIPrdObject_var(target), QOTIPrdObject_var(source), -1, -1,
                                                          true);
           };
           c.kept = [source, target] {
             return testing::PrintToString(GlobalPoints(source)) + testing::PrintToString(GlobalPoints(target));
           };
           // Counts the ports instead of printing their place, because a value that could not be
           // set leaves the new port elsewhere, while the transfer still has to bring exactly one
           // branch.
           c.given = [target] { return Texts(BranchPortCount(target)); };
         },
     // Its place comes from the parameters, which must all be found and read on the new port and written back. Only
     // an edit is passed over, such as a value that cannot be set, which leaves the port where its own value puts it.
     .passesOver = "a value that cannot be set on a parameter of the new port",
     .gives = {"1 "},
     .passedOverBy = {host::ArmedFault::kEdit},
     .passingOverChangesModel = true,
     .sweep = kUnguarded},
};

// Makes a test of each row. No name generator is given, so the tests are numbered by their place
// in the table, and a row put in the middle changes the numbers of those after it.
INSTANTIATE_TEST_SUITE_P(Route, RouteFailureTest, testing::ValuesIn(kRouteRows));

}  // namespace
}  // namespace test
