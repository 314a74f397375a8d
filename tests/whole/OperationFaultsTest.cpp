// Each operation of the route topology on a small model, with each of its calls into the host refused in turn.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include <routing/QOTIOrzRoute.h>
#include <routing/QOTIRvxElectrical.h>
#include <routing/QOTIRvxManageBranchPosition.h>
#include <routing/QOTIRvxMerge.h>
#include <routing/QOTIRvxParallelMasterRoute.h>
#include <routing/QOTIRvxSplit.h>
#include <runtime/QOTObject.h>

#include "host/authoring/Branches.h"
#include "host/authoring/Electrical.h"
#include "host/authoring/PointKinds.h"
#include "tests/support/FaultTable.h"
#include "tests/support/InsulationFixture.h"
#include "tests/support/TopologySteps.h"

namespace test {
namespace {

std::string Text(double value) {
  char text[32];
  // Adding 0.0 turns a negative zero into a plain one. A value of -0.004 rounds to -0.0 and would
  // print as "-0.00", which would make two equal results differ as text; with the addition both
  // give "0.00". snprintf cuts a text that does not fit the 32 characters instead of writing past
  // them.
  std::snprintf(text, sizeof text, "%.2f", std::round(value * 100) / 100 + 0.0);
  return text;
}

// Gives the form in which the tables write positions, so a changed layout or number of decimals
// here changes the expected texts as well. The point (0, 1000, 0) gives "(0.00 1000.00 0.00)".
std::string Text(const QOTMathPoint& point) {
  return "(" + Text(point.x) + " " + Text(point.y) + " " + Text(point.z) + ")";
}

/// What an operation leaves of the model, as far as the routes and points named to it go. It reads the last results,
/// and updates nothing.
class Scene {
 public:
  void AddRoute(QOTBaseUnknown* route) { routes_.emplace_back(route); }
  void AddPoint(QOTBaseUnknown* point) { points_.emplace_back(point); }
  /// One that may move to another route, but is not to go.
  void AddInsulation(QOTBaseUnknown* insulation) { insulations_.emplace_back(insulation); }

  std::string Describe() const {
    try {
      std::string text;
      for (QOTBaseUnknown* route : routes_) {
        text += "route";
        if (IsDeleted(route)) {
          text += " deleted\n";
          continue;
        }
        for (const QOTMathPoint& point : GlobalPoints(route)) text += " " + Text(point);
        std::vector<Nodes> spans;
        for (const QOTBaseUnknown_var& insulation : InsulationsOn(route)) spans.push_back(SpanOf(insulation));
        std::ranges::sort(spans);
        for (const auto& [start, end] : spans) text += " [" + std::to_string(start) + "-" + std::to_string(end) + "]";
        text += "\n";
      }
      for (QOTBaseUnknown* point : points_) {
        text += "point " + (IsDeleted(point) ? std::string("deleted") : Text(GlobalPosition(point))) + "\n";
      }
      return text;
    } catch (const QOTRaisedError&) {
      QOTError::QOTCleanLastError();
      return "unreadable";
    }
  }

  /// The points of routes that no route has any more, and insulations that have lost their nodes.
  std::string LostSince(const Points& before) const {
    // The points of the remaining routes are pooled, so a point may change its route without
    // counting as lost. The comparison goes one way: points that are new since the earlier list
    // are not reported.
    Points now;
    std::string lost;
    for (QOTBaseUnknown* route : routes_) {
      // A deleted route is no loss in itself. A merge removes the absorbed route, and what counts
      // is that its points are then found on another route of the scene.
      if (IsDeleted(route)) continue;
      std::ranges::copy(GlobalPoints(route), std::back_inserter(now));
      for (const QOTBaseUnknown_var& insulation : InsulationsOn(route)) {
        // A span of 0 to 0 is how an insulation without nodes shows. The text ends in a space,
        // which the tolerated losses given to Keep must repeat exactly.
        if (SpanOf(insulation) == Nodes(0, 0)) lost += "an insulation's nodes ";
      }
    }
    for (const QOTMathPoint& point : before) {
      // Two points within 0.001 count as the same one. Routes that met at a junction have its
      // position twice in the earlier list, and one remaining point there satisfies both entries.
      // If none remains, the position is written twice.
      if (std::ranges::none_of(now, [&](const QOTMathPoint& other) { return bool{IsAt(other, point, 0.001)}; })) {
        lost += Text(point) + " ";
      }
    }
    for (QOTBaseUnknown* insulation : insulations_) {
      // An insulation that is gone is on no route any more, so the loop over the routes cannot
      // notice it. It has to be asked for through the list of named ones.
      if (IsDeleted(insulation)) lost += "an insulation ";
    }
    // An empty text means that nothing was lost. Lost nodes come first, then points, then
    // insulations, and a comparison with an expected text relies on that order.
    return lost;
  }

  Points AllPoints() const {
    Points points;
    // Reads the routes without asking whether they are deleted, so it belongs before the
    // operation, while they all exist. The points come route by route in the order of AddRoute.
    for (QOTBaseUnknown* route : routes_) std::ranges::copy(GlobalPoints(route), std::back_inserter(points));
    return points;
  }

 private:
  std::vector<QOTBaseUnknown_var> routes_;
  std::vector<QOTBaseUnknown_var> points_;
  std::vector<QOTBaseUnknown_var> insulations_;
};

/// An electrical branch and a pipe, as master routes, in the model of a case.
struct Masters {
  // Builds both masters straight away, so this work is done before the operation that Ask stores.
  // The quarter turn lays the harness, given along X, along global Y. The pipe has four points and
  // three stretches of 900, with corners at points 2 and 3 and a bend radius of 150.
  explicit Masters(QOTBaseUnknown* root)
      : harness(AddHarness(root, {.segments = {{"NONE", {{100, 0, 0}}},
                                               {"A", {{200, 0, 0}}},
                                               {"B", {{250, 0, 0}, {300, 0, 0}}},
                                               {"NONE", {{400, 0, 0}}},
                                               {"C", {{500, 0, 0}}}},
                                  .bendRadius = 40,
                                  .profile = {.firstDim = 120, .secondDim = 60},
                                  .placement = QuarterTurnThen({0, 0, 0})})),
        pipe(AddRoute(root, {.points = {{0, 0, 0}, {900, 0, 0}, {900, 900, 0}, {900, 900, 900}}, .bendRadius = 150})) {}

  /// Makes the view and asks it in the case's operation, for a view reads what it needs when it is made.
  void Ask(FaultCase& c, QOTBaseUnknown* object, std::function<HRESULT(QOTIRvxParallelMasterRoute&)> question) {
    // The operation keeps a pointer to this object and a plain pointer to the master. Both stay
    // valid because the case holds the Masters, which in turn holds the branch and the pipe.
    c.operation = [this, object, question = std::move(question)] {
      // The view is stored in the member and not in a local, so that the outputs can still ask it
      // after the operation has ended. Assigning it here puts the calls made for the view among
      // those that can be refused.
      master = object;
      return question(*master);
    };
  }

  /// Members at 0, 100, 200, 250, 300, 400 and 500 along global Y, with "NONE" on the first and fourth segments.
  const Harness harness;
  const OccurrenceHandle pipe;
  // Declared last, so that it is released before the handles of the objects it was made from. It
  // is empty until the operation has run, and outputs that use it have to allow for that.
  QOTIRvxParallelMasterRoute_var master;

  // The master, and the product whose coordinates a pick is given in.
  std::pair<QOTBaseUnknown*, QOTBaseUnknown*> Branch() const { return {harness.branch, harness.product}; }
  // A pipe stands for itself in both places: picks on it are given in its own coordinates, whereas
  // those on the branch are given in the coordinates of its product.
  std::pair<QOTBaseUnknown*, QOTBaseUnknown*> Pipe() const { return {pipe, pipe}; }
};

// The case takes ownership, so the reference returned here outlives the builder. The operation and
// the outputs, which run after the builder has returned, may capture it by reference.
Masters& MastersIn(FaultCase& c) { return *c.Hold(std::make_shared<Masters>(c.Root())); }

using WhichMaster = std::pair<QOTBaseUnknown*, QOTBaseUnknown*> (Masters::*)() const;

// The point is held by the case because two lambdas share it: the operation fills it and the
// outputs read it later. The index is captured by value, and the call gets the address of that
// copy.
void AskPoint(FaultCase& c, WhichMaster which, int index) {
  Masters& masters = MastersIn(c);
  auto& point = c.Hold(QOTISpecObject_var());
  masters.Ask(c, (masters.*which)().first,
              [&point, index](QOTIRvxParallelMasterRoute& master) { return master.GetPoint(&index, point.Put()); });
  // A call that leaves no point gives "null", which is the failure output of the GetPoint rows.
  // The test also keeps GlobalPosition from being asked about an empty handle.
  c.outputs = [&point] { return point ? Text(GlobalPosition(point)) : "null"; };
}

/// Into a list that holds a point already.
void AskPoints(FaultCase& c, WhichMaster which) {
  Masters& masters = MastersIn(c);
  // The seed is the pipe's first point, at the origin, even when the branch is the one asked.
  // Since the outputs print the whole list, they show whether the call kept the seed, replaced it
  // or added to it.
  auto& points = c.Hold(QOTListValQOTISpecObject_var{RoutePoint(masters.pipe, 1)});
  masters.Ask(c, (masters.*which)().first,
              [&points](QOTIRvxParallelMasterRoute& master) { return master.ListPoints(points); });
  c.outputs = [&points] {
    std::string text;
    for (const QOTISpecObject_var& point : points) text += Text(GlobalPosition(point)) + " ";
    return text;
  };
}

void AskSegment(FaultCase& c, WhichMaster which, const QOTMathPoint& picked) {
  Masters& masters = MastersIn(c);
  // Holds the code beside the values, since the outputs have to know whether the ends mean
  // anything.
  struct Found {
    HRESULT result = S_OK;
    int segment = 0;
    QOTMathPoint start;
    QOTMathPoint end;
  };
  Found& found = c.Hold(Found());
  const auto [object, context] = (masters.*which)();
  masters.Ask(c, object, [&found, context, picked](QOTIRvxParallelMasterRoute& master) {
    // The code is stored and returned in one step: the sweep gets it as the result of the
    // operation, and the outputs use it to choose their text.
    return found.result = master.LocateSegment(context, picked, found.segment, found.start, found.end);
  });
  c.outputs = [&found] {
    const std::string text = std::to_string(found.segment);
    // The ends are printed on success alone, for a failed call gives no promise about them. The
    // segment is printed either way, so the failure output "0" of the LocateSegment rows holds the
    // call to that number.
    return SUCCEEDED(found.result) ? text + " " + Text(found.start) + " " + Text(found.end) : text;
  };
}

// Prints just the Y of each point, which tells the members of the harness apart because its branch
// runs along global Y. A missing view or an empty list gives an empty text, and the code of
// ListPoints is not looked at: what the list holds is the result.
std::string Stations(QOTIRvxParallelMasterRoute* master) {
  QOTListValQOTISpecObject_var points;
  if (master) master->ListPoints(points);
  std::string text;
  for (const QOTISpecObject_var& point : points) text += Text(GlobalPosition(point).y) + " ";
  return text;
}

/// For the operations that touch no geometry, and so catch no platform error.
const Sweep kThroughSweep{.letsRaisedErrorsThrough = true};
/// For those that read the model, and change nothing.
const Sweep kReadingSweep{.kinds = {host::ArmedFault::kRead, host::ArmedFault::kLookup},
                          .letsRaisedErrorsThrough = true};

/// Also after a failure, which may leave something that cannot be updated.
std::string UpdateAll(QOTBaseUnknown* root) {
  // A successful update adds nothing to the text, so rows whose outputs are this alone expect "".
  // After a failed one the error is cleared, since it is dealt with here, and the text tells of
  // it. Behind the flags of a merge that gives "0 0not updated\n", with no space between.
  try {
    Update(root);
    return "";
  } catch (const QOTRaisedError&) {
    QOTError::QOTCleanLastError();
    return "not updated\n";
  }
}

/// Holds what an edit of the topology may not lose, whatever fails: the points of the routes of the scene, and the
/// insulations named to it, but what a failure may lose all the same. It updates the model, also after a failure.
void Keep(FaultCase& c, const Scene& scene, const std::string& mayLose = "") {
  // The scene is captured by copy, for it is a local of the builder. The earlier points are read
  // at this moment, so Keep has to come after the last route has been added and the model is
  // finished, and before the operation runs.
  c.kept = [scene, before = scene.AllPoints(), mayLose] {
    const std::string lost = scene.LostSince(before);
    // The tolerated loss has to be the whole text and not a part of it. With "an insulation's
    // nodes " allowed, that text alone is forgiven, but the same text followed by a point is
    // returned in full. Losing nothing gives an empty text in either case.
    return lost == mayLose ? std::string() : lost;
  };
}

// The survivor ends at the origin, where the absorbed route starts. The absorbed route has one
// route connected at its far end, another branching from it and an insulation over its whole
// length, so the merge has to carry each of these over before that route can go.
void BuildMerge(FaultCase& c) {
  const OccurrenceHandle survivor = AddRoute(c.Root(), {.points = {{-2000, 0, 0}, {0, 0, 0}}});
  const OccurrenceHandle absorbed = AddRoute(c.Root(), {.points = {{0, 0, 0}, {0, 1000, 0}, {1000, 1000, 0}}});
  const OccurrenceHandle next = AddRoute(c.Root(), {.points = {{1000, 1000, 0}, {1000, 2000, 0}}});
  const OccurrenceHandle tap = AddRoute(c.Root(), {.points = {{0, 0, 0}, {0, 0, 900}}});
  ConnectToPort(next, 1, absorbed, 2);
  // The branch point counts its length of 400 from point 2 of the absorbed route. That reference
  // has to be moved to the survivor together with the point.
  const QOTISpecObject_var branch = BranchFrom(tap, 1, absorbed, 2, 400);
  Insulate(survivor, {});
  Insulate(absorbed, {.start = 1, .end = 3});
  Scene scene;
  for (QOTBaseUnknown* route : {survivor.Get(), absorbed.Get(), next.Get()}) scene.AddRoute(route);
  scene.AddPoint(branch);
  // Comes after the connection, the branch and the insulations, so that the remembered points are
  // those of the finished model.
  Keep(c, scene);

  // Both flags start at 9, which is neither of the values expected. A failure output of "0 0"
  // therefore shows that the merge has written them even when it fails, and has not just left them
  // alone.
  auto& flags = c.Hold(std::pair<QOTBoolean, QOTBoolean>(9, 9));
  c.operation = [survivor, absorbed, &flags] {
    return QOTIRvxMerge_var(survivor)->Merge(QOTIOrzRoute_var(absorbed), 0, 1, 1, 1, 1, nullptr, &flags.first,
                                             &flags.second);
  };
  // The outputs also update the model, after the flags have been read. The root is captured by
  // value here, because the builder's parameter is a reference to the case.
  c.outputs = [&flags, root = c.Root()] {
    return std::to_string(flags.first) + " " + std::to_string(flags.second) + UpdateAll(root);
  };
}

/// The surviving route's junction point follows a point of another route, and a third route its junction port.
void BuildMergeAtImportedJunction(FaultCase& c) {
  const OccurrenceHandle frame = AddRoute(c.Root(), {.points = {{2000, 0, 0}, {2000, 1000, 0}}});
  const OccurrenceHandle survivor = AddRoute(c.Root(), {.points = {{0, 0, 0}, {2000, 0, 0}}});
  const OccurrenceHandle absorbed = AddRoute(c.Root(), {.points = {{2000, 0, 0}, {2000, 0, 1000}}});
  const OccurrenceHandle next = AddRoute(c.Root(), {.points = {{2000, 0, 0}, {3000, 0, 0}}});
  // The junction is rebuilt as an import of the frame's first point, which lies at the same place,
  // (2000, 0, 0). Nothing moves, but the survivor's last point now depends on another route, and
  // the merge has to join at a point it does not define freely.
  BuildRoutePoint(survivor, 2, PointConstruction::kImported, {frame, RoutePoint(frame, 1)});
  // This route follows the survivor's far end at the very place of the junction. After the merge
  // the survivor goes on from there to (2000, 0, 1000), so the connection is no longer at an end
  // of the route.
  ConnectToPort(next, 1, survivor, 2);
  Scene scene;
  for (QOTBaseUnknown* route : {survivor.Get(), absorbed.Get(), frame.Get(), next.Get()}) scene.AddRoute(route);
  Keep(c, scene);

  c.operation = [survivor, absorbed] {
    return QOTIRvxMerge_var(survivor)->Merge(QOTIOrzRoute_var(absorbed), 0, 1, 0, 0, 0, nullptr, nullptr, nullptr);
  };
  c.outputs = [root = c.Root()] { return UpdateAll(root); };
}

/// An insulation ends at a computed point of the absorbed route, which is not carried as it is. The point is freed
/// before the insulation can be carried onto it, and the move reads what only the freed point gives. A move that then
/// fails leaves the insulation without its node: what was done before stays.
void BuildMergeAtComputedPoint(FaultCase& c) {
  const OccurrenceHandle survivor = AddRoute(c.Root(), {.points = {{-1000, 0, 0}, {0, 0, 0}}});
  const OccurrenceHandle absorbed = AddRoute(c.Root(), {.points = {{0, 0, 0}, {2000, 1000, 0}, {2000, 2000, 0}}});
  // Inserted before the insulation is made, because it shifts the numbers. The absorbed route has
  // three points; the new one becomes point 2 and the old points 2 and 3 become 3 and 4, so the
  // span from 2 to 4 starts at the computed point and ends at the last.
  InsertComputedPoint(absorbed, 2, QOTMathI);
  Scene scene;
  for (QOTBaseUnknown* route : {survivor.Get(), absorbed.Get()}) scene.AddRoute(route);
  // The insulation is named to the scene so that its deletion is still reported, although the loss
  // of its nodes is tolerated on the next line.
  scene.AddInsulation(Insulate(absorbed, {.start = 2, .end = 4}));
  Keep(c, scene, "an insulation's nodes ");

  c.operation = [survivor, absorbed] {
    return QOTIRvxMerge_var(survivor)->Merge(QOTIOrzRoute_var(absorbed), 0, 1, 0, 0, 0, nullptr, nullptr, nullptr);
  };
  c.outputs = [root = c.Root()] { return UpdateAll(root); };
}

/// Not passed over: a point at the split's far end that cannot be read is not one that follows the last point.
constexpr const char* kFarEndPoint = "the reading of the point at the far end, which tells how it follows the copy";

/// With a cut between the split point and the copy's first, into which an insulation reaches.
void BuildSplit(FaultCase& c) {
  RouteSpec spec;
  // Six points, numbered 1 to 6 by the calls below, at x = 0, 1000, 2000, 3000, 4000 and 5000.
  for (int node = 0; node < 6; ++node) spec.points.push_back({1000.0 * node, 0, 0});
  const OccurrenceHandle route = AddRoute(c.Root(), spec);
  const OccurrenceHandle next = AddRoute(c.Root(), {.points = {{5000, 0, 0}, {5000, 1000, 0}}});
  const OccurrenceHandle tap = AddRoute(c.Root(), {.points = {{0, 0, 0}, {0, 0, 900}}});
  ConnectToPort(next, 1, route, 2);
  const QOTISpecObject_var branch = BranchFrom(tap, 1, route, 5, 500);
  // With a split at 3 and a copy that starts at 5, the three insulations cover three situations.
  // The one from 2 to 6 spans the whole cut, the one from 4 to 6 starts at the point inside it,
  // and the one from 5 to 6 lies on the copy's side alone.
  Insulate(route, {.start = 2, .end = 6});
  Insulate(route, {.start = 4, .end = 6});
  Insulate(route, {.start = 5, .end = 6});
  // Copied once the source is complete, so both routes start with the same six points. The check
  // at the end of this builder counts against that number.
  const OccurrenceHandle copy = CopyRoute(route);
  Scene scene;
  for (QOTBaseUnknown* each : {route.Get(), copy.Get(), next.Get()}) scene.AddRoute(each);
  scene.AddPoint(branch);

  // Kept outside the operation because the check below needs the code. An error raised out of
  // SplitRoute skips the assignment and leaves S_OK, so that check then does not apply.
  auto& result = c.Hold(S_OK);
  c.operation = [route, copy, &result] { return result = QOTIRvxSplit_var(route)->SplitRoute(copy, 3, 5); };
  c.outputs = [root = c.Root()] { return UpdateAll(root); };
  // A copy that has given up the source's points while the source keeps them as well lies over it. Only an edit of the
  // source's points that is refused or raises may leave that, for what was done before stays: a read that fails is
  // known before the first point goes.
  c.kept = [scene, before = scene.AllPoints(), route, copy, &result] {
    std::string lost = scene.LostSince(before);
    const LastFault& fault = LastAttempt();
    // Looks for a half-done split: the copy has fewer than six points while the source still has
    // six. A copy cut down to points 5 and 6 beside an uncut source would be reported after a
    // failed read or lookup. With both at six nothing was given up, and with a shorter source its
    // share has begun to go.
    if (FAILED(result) && fault.kind != host::ArmedFault::kEdit && fault.mode == host::ArmedFault::kFail &&
        GlobalPoints(route).size() == 6 && GlobalPoints(copy).size() < 6) {
      lost += "the source's share ";
    }
    return lost;
  };
}

void BuildBranchPositions(FaultCase& c) {
  const OccurrenceHandle pipe = AddRoute(c.Root(), {.points = {{0, 0, 0}, {1000, 0, 0}}});
  const OccurrenceHandle tap = AddRoute(c.Root(), {.points = {{0, 0, 0}, {0, 0, 900}}});
  BranchFrom(tap, 1, pipe, 1, 500);
  // The point is moved while the case is built, since the operation is the step that follows a
  // move. A length of 500 from point 1 reaches x = 500 before the move and x = 490 after it, so
  // the stored length no longer gives the old place.
  MovePoint(RoutePoint(pipe, 1), {-10, 0, 0});
  // The call takes the address of a handle. The case holds that handle, so the address is still
  // good when the operation runs, long after the builder has returned.
  const QOTBaseUnknown_var& route = c.Hold(QOTBaseUnknown_var(pipe));
  c.operation = [&route] {
    const QOTIRvxManageBranchPosition_var manager(QOTMake<QOTObject>("ManageBranchPos"));
    const int index = 1;
    // Describes the move already made in the builder: point 1 went from the origin to (-10, 0, 0).
    // These values have to agree with the MovePoint call there.
    const QOTMathPoint from;
    const QOTMathPoint to{-10, 0, 0};
    return manager->UpdateBranchPointsAfterMove(&route, &index, &from, &to);
  };
  c.outputs = [root = c.Root()] { return UpdateAll(root); };
  // What it changes is the branch point's length alone.
  c.kept = [] { return std::string(); };
}

// The numbers under calls count the host calls of one kind within an operation, so reads, lookups
// and edits each have their own sequence and a number may occur in more than one. A host call
// added to or taken from an operation shifts the numbers behind it, and the lists have to follow.
// The entries under failingSteps are calls whose failure is not passed over.
const FaultRow
    kTopologyRows[] =
        {
            // Without the item preferences, the absorbed route cannot be deleted.
            {.name = "Merge",
             .build = BuildMerge,
             .failureOutputs = {"0 0", "0 0not updated\n"},
             .codes = {E_FAIL, E_INVALIDARG, E_UNEXPECTED},
             .steps =
                 {
                     {.step = kBranchImports, .kind = host::ArmedFault::kEdit, .calls = {15, 16, 20}},
                     {.step = kBranchImports, .kind = host::ArmedFault::kLookup, .calls = {151, 155}},
                     {.step = kCarriedPoint, .kind = host::ArmedFault::kEdit, .calls = {4, 5, 7, 8, 10, 11}},
                     {.step = kCarriedPoint,
                      .kind = host::ArmedFault::kRead,
                      .calls = {98, 99, 100, 101, 105, 106, 107, 108, 112, 113, 114, 115}},
                     {.step = kCompatibility, .kind = host::ArmedFault::kRead, .calls = {41}, .gives = {"1 1"}},
                     {.step = kEndConnection, .kind = host::ArmedFault::kEdit, .calls = {25, 26}},
                     {.step = kEndConnection, .kind = host::ArmedFault::kRead, .calls = {68, 69, 125}},
                     {.step = kEndConnection, .kind = host::ArmedFault::kLookup, .calls = {176}},
                     {.step = kJunction,
                      .kind = host::ArmedFault::kEdit,
                      .calls = {37, 38, 39, 40, 41, 42, 43, 44, 45, 48, 49}},
                     {.step = kJunction,
                      .kind = host::ArmedFault::kRead,
                      .calls = {203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214, 215, 216, 217, 218, 219,
                                220, 221, 222, 223, 224, 225, 226, 227, 228, 229, 230, 231, 232, 233, 234, 235, 236,
                                238, 239, 240, 274, 276, 278, 280, 282, 284, 313, 316, 318, 320, 322, 324, 326}},
                     {.step = kJunction,
                      .kind = host::ArmedFault::kLookup,
                      .calls = {260, 261, 262, 264, 265, 266, 267, 268, 269, 270, 271, 272, 273, 274, 275, 276,
                                278, 279, 280, 282, 283, 284, 285, 286, 287, 288, 289, 290, 291, 292, 293, 294,
                                297, 299, 301, 303, 304, 305, 306, 307, 308, 309, 310, 313, 355, 357, 359, 361,
                                363, 365, 368, 390, 406, 409, 411, 413, 415, 417, 419, 422, 443}},
                     {.step = kLayers, .kind = host::ArmedFault::kRead, .calls = {365}},
                     {.step = kRelinkedEnd, .kind = host::ArmedFault::kEdit, .calls = {31, 32}},
                     {.step = kRelinkedEnd, .kind = host::ArmedFault::kLookup, .calls = {236, 240, 241}},
                 },
             // A reference whose place on the absorbed route cannot be read is not one that stands nowhere.
             .failingSteps = {{.step = "the reading of the points that a branch point may count from",
                               .kind = host::ArmedFault::kRead,
                               .calls = {59, 60, 61, 62, 63}},
                              {.step = kBranchPortQuery, .kind = host::ArmedFault::kRead, .calls = {67}},
                              {.step = kOldEndNode, .kind = host::ArmedFault::kRead, .calls = {191}}}},
            {.name = "Merge at an imported junction point",
             .build = BuildMergeAtImportedJunction,
             .failureOutputs = {"", "not updated\n"},
             .codes = {E_FAIL, E_INVALIDARG, E_UNEXPECTED},
             .steps =
                 {
                     {.step = kCarriedPoint, .kind = host::ArmedFault::kEdit, .calls = {6, 7}},
                     {.step = kCarriedPoint, .kind = host::ArmedFault::kRead, .calls = {52, 53, 54, 55}},
                 },
             .failingSteps = {{.step = kBranchPortQuery, .kind = host::ArmedFault::kRead, .calls = {19}}}},
            {.name = "Merge at a computed point",
             .build = BuildMergeAtComputedPoint,
             .failureOutputs = {"", "not updated\n"},
             .codes = {E_FAIL, E_INVALIDARG, E_UNEXPECTED},
             .steps =
                 {
                     {.step = kCarriedPoint, .kind = host::ArmedFault::kEdit, .calls = {12, 13, 15, 16, 18, 19}},
                     {.step = kCarriedPoint,
                      .kind = host::ArmedFault::kRead,
                      .calls = {111, 112, 113, 114, 118, 119, 120, 121, 125, 126, 127, 128}},
                     {.step = kLayers, .kind = host::ArmedFault::kRead, .calls = {252}},
                     {.step = kRelinkedEnd, .kind = host::ArmedFault::kEdit, .calls = {6, 7, 23, 24, 29, 30, 34, 38}},
                     {.step = kRelinkedEnd,
                      .kind = host::ArmedFault::kLookup,
                      .calls = {91, 92, 234, 235, 251, 252, 267, 268}},
                 },
             .failingSteps = {{.step = kBranchPortQuery, .kind = host::ArmedFault::kRead, .calls = {84}},
                              {.step = kOldEndNode, .kind = host::ArmedFault::kRead, .calls = {63, 170, 179}}}},
            // A copy that does not answer as a product object gives what that query gave, and its end connection the
            // code for
            // a copy whose points cannot be counted.
            {.name = "SplitRoute",
             .build = BuildSplit,
             .failureOutputs = {"", "not updated\n"},
             .codes = {E_FAIL, E_NOINTERFACE, E_INVALIDARG},
             .steps =
                 {
                     {.step = kActivation, .kind = host::ArmedFault::kEdit, .calls = {2}},
                     {.step = kCarriedBranchImports, .kind = host::ArmedFault::kEdit, .calls = {85, 86}},
                     {.step = kCarriedBranchImports, .kind = host::ArmedFault::kLookup, .calls = {698, 699}},
                     {.step = kReattachment,
                      .kind = host::ArmedFault::kEdit,
                      .calls = {96, 97, 102,
                                103, 107, 111, 116, 117, 122, 123, 127, 131, 136, 137, 142, 143, 147, 151}},
                     {.step = kReattachment,
                      .kind = host::ArmedFault::kRead,
                      .calls = {704, 705, 706, 707, 708, 709, 710, 711, 712, 713, 714, 717, 734,
                                738, 739, 740, 741, 742, 743, 744, 745, 746, 747, 748, 751}},
                     {.step = kReattachment,
                      .kind = host::ArmedFault::kLookup,
                      .calls = {747, 748, 764, 765, 780, 781, 807, 808, 824, 825, 840, 841, 867, 868,
                                884, 885, 900, 901, 907, 908, 909, 910, 911, 912, 913, 914, 915, 916,
                                917, 918, 945, 946, 947, 948, 949, 950, 951, 952, 953, 954, 955, 956}},
                     {.step = kRemoval, .kind = host::ArmedFault::kEdit, .calls = {78}},
                     {.step = kRemoval, .kind = host::ArmedFault::kRead, .calls = {548, 549, 550, 567, 568}},
                     {.step = kRemoval, .kind = host::ArmedFault::kLookup, .calls = {650, 652, 654, 683, 685}},
                     {.step = kSplitEndConnection, .kind = host::ArmedFault::kEdit, .calls = {90, 91}},
                     {.step = kSplitEndConnection, .kind = host::ArmedFault::kLookup, .calls = {719}},
                     {.step = kStraddling,
                      .kind = host::ArmedFault::kEdit,
                      .calls = {7, 8, 17, 18, 24, 25, 26, 40, 55, 56}},
                     {.step = kStraddling,
                      .kind = host::ArmedFault::kLookup,
                      .calls = {219, 223, 224, 323, 343, 344, 345, 421, 422}},
                 },
             .keepsModelOnEarlyFailure = true,
             // A half whose points cannot be told apart is not trimmed, and the split does not report a success.
             .failingSteps = {{.step = "the check of the points that leave a half for a reference held inside itself",
                               .kind = host::ArmedFault::kRead,
                               .calls = {501, 502, 536, 537, 538, 539}},
                              {.step = kFarEndPoint, .kind = host::ArmedFault::kRead, .calls = {581}},
                              {.step = kFarEndPoint, .kind = host::ArmedFault::kLookup, .calls = {703}}}},
            {.name = "UpdateBranchPointsAfterMove",
             .build = BuildBranchPositions,
             .failureOutputs = {""},
             .sweep = kUnguarded,
             .steps =
                 {
                     {.step = kBranchPosition, .kind = host::ArmedFault::kRead, .calls = {7, 10}},
                     {.step = kBranchPosition, .kind = host::ArmedFault::kLookup, .calls = {4, 6}},
                     {.step = kBranchQueries, .kind = host::ArmedFault::kRead, .calls = {6}},
                 }},
};

class TopologyFaultsTest : public testing::TestWithParam<FaultRow> {};

// The row carries everything that differs between cases, so this single body serves the whole
// table. A new case needs a row and a builder, but no new test.
TEST_P(TopologyFaultsTest, FailsWithItsCodeOrGivesTheModelWithoutTheFault) { PlayFaultRow(GetParam()); }

INSTANTIATE_TEST_SUITE_P(EveryEdit, TopologyFaultsTest, testing::ValuesIn(kTopologyRows),
                         [](const testing::TestParamInfo<FaultRow>& param) {
                           std::string name = param.param.name;
                           // GoogleTest accepts letters, digits and underscores in the name of a
                           // parameter, so other characters are replaced: "Merge at a computed
                           // point" becomes "Merge_at_a_computed_point". The results have to
                           // differ from each other, so two rows may not differ in punctuation
                           // alone.
                           std::ranges::replace_if(
                               name, [](char c) { return !std::isalnum(c); }, '_');
                           return name;
                         });

// Each row builds its masters in the model of its case, and is held to the model of the run without a fault.
const FaultRow kRows[] = {
    {.name = "electrical RestrictToSegmentRun",
     .build =
         [](FaultCase& c) {
           Masters& masters = MastersIn(c);
           masters.Ask(c, masters.harness.branch, [&masters](QOTIRvxParallelMasterRoute& master) {
             // The pick has y = 150, between the members at 100 and 200, which makes it segment 2.
             // It lies 3 and 4 off the axis in x and z, hence at a distance of 5. That is the "2
             // 5.00" of the failure output for a pick that was already placed.
             return master.RestrictToSegmentRun(masters.harness.product, {3, 150, 4});
           });
           c.outputs = [&masters] {
             // The start value 0 differs from the -1 in the failure outputs, so a -1 is written by
             // GetPickedSegment and is not left over from here. Without a view both start values
             // are printed as they are.
             int segment = 0;
             double offset = 0.0;
             if (masters.master) masters.master->GetPickedSegment(segment, &offset);
             return std::to_string(segment) + " " + Text(offset) + " / " + Stations(masters.master);
           };
         },
     // A failure after the pick has been placed keeps that.
     .failureOutputs = {"-1 0.00 / 0.00 100.00 200.00 250.00 300.00 400.00 500.00 ", "-1 0.00 / ",
                        "2 5.00 / 0.00 100.00 200.00 250.00 300.00 400.00 500.00 "},
     .codes = {E_FAIL, E_INVALIDARG},
     .sweep = kReadingSweep,
     .givesOkWithoutFault = true},
    {.name = "electrical GetPoint",
     .build = [](FaultCase& c) { AskPoint(c, &Masters::Branch, 4); },
     .failureOutputs = {"null"},
     .codes = {E_FAIL, E_INVALIDARG},
     .sweep = kReadingSweep,
     .givesOkWithoutFault = true},
    {.name = "electrical GetNbPoints, GetDefaultBendRadius and GetBendRadiusAtPoint",
     .build =
         [](FaultCase& c) {
           Masters& masters = MastersIn(c);
           // Starting at -1 makes a value that was never written visible, for the rows expect 0 or
           // the real numbers: seven members and the radius of 40 given to the harness.
           struct Read {
             int count = -1;
             double radius = -1;
             double atPoint = -1;
           };
           Read& read = c.Hold(Read());
           masters.Ask(c, masters.harness.branch, [&read](QOTIRvxParallelMasterRoute& master) {
             const int index = 2;
             // The codes of the first two calls are dropped on purpose of the sweep's result: the
             // operation answers with the code of the last call, and a failure of the others shows
             // in the values they leave.
             master.GetNbPoints(read.count);
             master.GetDefaultBendRadius(read.radius);
             return master.GetBendRadiusAtPoint(&index, read.atPoint);
           });
           c.outputs = [&read] {
             return std::to_string(read.count) + " " + Text(read.radius) + " " + Text(read.atPoint);
           };
         },
     .codes = {},
     // A branch whose members or bend radius cannot be read when its view is made has neither.
     .passesOver = "the members or the bend radius of a branch, read when its view is made",
     .gives = {"7 40.00 40.00", "0 0.00 0.00"},
     .sweep = kReadingSweep,
     .givesOkWithoutFault = true},
    {.name = "electrical ListPoints",
     .build = [](FaultCase& c) { AskPoints(c, &Masters::Branch); },
     .codes = {E_FAIL},
     .sweep = kReadingSweep,
     .givesOkWithoutFault = true},
    {.name = "electrical LocateSegment",
     .build =
         [](FaultCase& c) {
           // At y = 260 the pick lies between the members at 250 and 300, 9 off the axis. That is
           // the second stretch of segment "B", which runs from 200 over 250 to 300, so the ends
           // in the outputs tell which of the two stretches was found.
           AskSegment(c, &Masters::Branch, {9, 260, 0});
         },
     .failureOutputs = {"0"},
     .codes = {E_FAIL},
     .sweep = kReadingSweep,
     .givesOkWithoutFault = true},
    {.name = "fluidic GetPoint",
     .build = [](FaultCase& c) { AskPoint(c, &Masters::Pipe, 3); },
     .failureOutputs = {"null"},
     .codes = {E_FAIL, E_INVALIDARG},
     .sweep = kReadingSweep,
     .givesOkWithoutFault = true},
    {.name = "fluidic GetNbPoints",
     .build =
         [](FaultCase& c) {
           Masters& masters = MastersIn(c);
           // Starts at 7, which is neither the pipe's four points nor one of the failure outputs,
           // -1 and 0. A call that returns without writing the count would show at once.
           int& count = c.Hold(7);
           masters.Ask(c, masters.pipe,
                       [&count](QOTIRvxParallelMasterRoute& master) { return master.GetNbPoints(count); });
           c.outputs = [&count] { return std::to_string(count); };
         },
     .failureOutputs = {"-1", "0"},
     .codes = {E_FAIL, E_INVALIDARG},
     .sweep = kReadingSweep,
     .givesOkWithoutFault = true},
    {.name = "fluidic ListPoints",
     .build = [](FaultCase& c) { AskPoints(c, &Masters::Pipe); },
     .codes = {E_FAIL, E_INVALIDARG},
     .sweep = kReadingSweep,
     .givesOkWithoutFault = true},
    {.name = "fluidic UpdateRoute",
     .build =
         [](FaultCase& c) {
           Masters& masters = MastersIn(c);
           // Gives the update something to do: the last stretch grows from 900 to 2000. It is done
           // while the case is built, so the calls of the move itself are not among those refused.
           // There are no outputs, for the result is in the model.
           MovePoint(RoutePoint(masters.pipe, 4), {900, 900, 2000});
           masters.Ask(c, masters.pipe, [](QOTIRvxParallelMasterRoute& master) { return master.UpdateRoute(); });
         },
     .codes = {E_FAIL, E_INVALIDARG},
     .sweep = kThroughSweep,
     .givesOkWithoutFault = true},
    {.name = "fluidic GetDefaultBendRadius and GetGeomRoute",
     .build =
         [](FaultCase& c) {
           Masters& masters = MastersIn(c);
           double& radius = c.Hold(-1.0);
           // The handle starts with a point of the pipe, which is not its geometry. Afterwards
           // "other" means that the handle was left alone, and "null" that it was emptied.
           auto& geometry = c.Hold(QOTISpecObject_var(RoutePoint(masters.pipe, 1)));
           masters.Ask(c, masters.pipe, [&radius, &geometry](QOTIRvxParallelMasterRoute& master) {
             const HRESULT read = master.GetDefaultBendRadius(radius);
             // Stops at the first failure, which explains the two failure outputs. "0.00 other" is
             // a failed radius, after which the geometry is not asked for; "150.00 null" is a
             // radius that was read and a geometry that was not.
             return FAILED(read) ? read : master.GetGeomRoute(geometry);
           });
           c.outputs = [&masters, &radius, &geometry] {
             const bool isGeometry = geometry && geometry == GeomRouteFeatureOf(masters.pipe);
             return Text(radius) + (isGeometry ? " geometry" : geometry ? " other" : " null");
           };
         },
     .failureOutputs = {"0.00 other", "150.00 null"},
     .codes = {E_FAIL, E_INVALIDARG},
     .sweep = kReadingSweep,
     .givesOkWithoutFault = true},
    {.name = "fluidic LocateSegment",
     .build =
         [](FaultCase& c) {
           // Lies exactly on the last stretch, which runs from (900, 900, 0) to (900, 900, 900).
           AskSegment(c, &Masters::Pipe, {900, 900, 500});
         },
     .failureOutputs = {"0"},
     .codes = {E_FAIL, E_INVALIDARG},
     .sweep = kReadingSweep,
     .givesOkWithoutFault = true},
    {.name = "fluidic GetBendRadiusAtPoint",
     .build =
         [](FaultCase& c) {
           Masters& masters = MastersIn(c);
           // Point 3 gets a radius of its own, different from the 150 of the whole route. Without
           // it the outputs could not tell the radius at the point from the one that stands in for
           // it. Setting it here keeps its calls out of the operation.
           QOTIWqmGeomRoute_var(GeomRouteFeatureOf(masters.pipe))->SetBendRadiusAtPoint(3, 200);
           double& radius = c.Hold(-1.0);
           masters.Ask(c, masters.pipe, [&radius](QOTIRvxParallelMasterRoute& master) {
             const int index = 3;
             return master.GetBendRadiusAtPoint(&index, radius);
           });
           c.outputs = [&radius] { return Text(radius); };
         },
     // The radius is not reset, and that of the whole route stands in for one that cannot be read.
     .failureOutputs = {"-1.00"},
     .codes = {E_FAIL, E_INVALIDARG},
     .passesOver = "the radius at the point, where that of the whole route stands in",
     .gives = {"200.00", "150.00"},
     .sweep = kReadingSweep,
     .givesOkWithoutFault = true},
    {.name = "GetReferenceProduct",
     .build =
         [](FaultCase& c) {
           Masters& masters = MastersIn(c);
           auto& held = c.Hold(QOTBaseUnknown_var());
           c.operation = [&masters, &held] {
             QOTBaseUnknown* reference = nullptr;
             const HRESULT result =
                 QOTIRvxMultiBranchableInstance_var(masters.harness.product)->GetReferenceProduct(&reference);
             // Adopt takes over the reference that the call handed out, so it is released with the
             // handle. The pointer starts as null, which is what the handle gets if the call fails
             // without writing it.
             held = QOTBaseUnknown_var::Adopt(reference);
             return result;
           };
           c.outputs = [&masters, &held] {
             // The expected reference is fetched independently, through the navigation interface,
             // when the outputs are read. Comparing the two tells the right object from just some
             // object, which would give "other".
             QOTIPLMNavReference_var expected;
             QOTIPLMNavOccurrence_var(masters.harness.product)->GetReference(expected.Put());
             return held ? (held == expected ? "reference" : "other") : "null";
           };
         },
     .failureOutputs = {"null"},
     .codes = {E_FAIL},
     .sweep = kReadingSweep,
     .givesOkWithoutFault = true},
    {.name = "GetElecSubtype",
     .build =
         [](FaultCase& c) {
           Masters& masters = MastersIn(c);
           QOTIPLMNavReference_var reference;
           // The reference is fetched while the case is built, so the operation consists of the
           // subtype query alone and a refused call falls within that query.
           QOTIPLMNavOccurrence_var(masters.harness.product)->GetReference(reference.Put());
           auto& subtype = c.Hold(QOTUnicodeString());
           c.operation = [reference, &subtype] {
             return QOTIRvxMultiBranchableReference_var(reference)->GetElecSubtype(subtype, nullptr);
           };
           c.outputs = [&subtype] { return subtype.Utf8(); };
         },
     .codes = {},
     // The subtype is what the electrical service leaves of it.
     .passesOver = "the subtype, which the electrical service leaves",
     .gives = {"Cableway", ""},
     .sweep = {.kinds = {host::ArmedFault::kRead}, .letsRaisedErrorsThrough = true},
     .givesOkWithoutFault = true},
};

class OperationFaultsTest : public testing::TestWithParam<FaultRow> {};

TEST_P(OperationFaultsTest, FailsWithItsCodeOrGivesWhatItGivesWithoutTheFault) { PlayFaultRow(GetParam()); }

// Row names such as the one with a comma and spaces are not valid as names of test parameters, so
// they go through RowName first.
INSTANTIATE_TEST_SUITE_P(EveryOperation, OperationFaultsTest, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<FaultRow>& param) { return RowName(param.param.name); });

}  // namespace
}  // namespace test
