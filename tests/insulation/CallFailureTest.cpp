/*
 * Describes one row for each operation and plays it as a test of its own through the shared fault
 * table. A row builds a fresh scene, prepares it, runs the operation, and turns outputs, side
 * effects and the pipe's picture into text. That text is compared with what the operation gives
 * without a fault or, where a fault may be passed over, with the results that are still
 * acceptable. After a failure, the route and the insulations that the row does not name as touched
 * must read as before. Sizes in the texts are outer sizes in millimetres, so each layer adds twice
 * its thickness.
 */
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <sstream>

#include <features/QOTIPVQSplit.h>
#include <geometry/QOTEngTopoServices.h>
#include <routing/QOTIFluFlexibleRoute.h>
#include <routing/QOTIRvxInsulated.h>
#include <routing/QOTIRvxRoute.h>

#include "host/authoring/Parts.h"
#include "host/runtime/Variables.h"
#include "tests/insulation/Picture.h"
#include "tests/support/FaultTable.h"

// Each operation of the insulation, on a small model of its own, with each call that it makes into the host failing in
// turn. It fails with a code of its own, or gives what it gives without the fault, or passes the failure over as it
// is meant to; and it loses nothing that it was not asked to change.
namespace test {
namespace {

/// Names what a scene holds, so that outputs read the same in every round, although each round has a model of its own.
class Names {
 public:
  // The order of adding matters only when an object is added twice: the lookup stops at the first
  // match, so the earlier name stays.
  void Add(QOTBaseUnknown* object, const std::string& name) { named_.emplace_back(object, name); }

  // Whatever was not in the scene when it was built reads "new". An insulation that a split
  // creates therefore has the same text in each round, although its address differs.
  std::string Of(QOTBaseUnknown* object) const {
    if (!object) return "null";
    for (const auto& [known, name] : named_) {
      if (known == object) return name;
    }
    return "new";
  }

 private:
  // Keeps handles instead of plain pointers, so that an object which an operation removes stays
  // comparable, and no later object can turn up at its address under its name.
  std::vector<std::pair<QOTBaseUnknown_var, std::string>> named_;
};

/// A pipe of five nodes N1 to N5 along x, 1000 mm apart and 100 mm across, which carries two layers: A from N1 to N4,
/// 20 mm thick and set back 100 mm at N1, and B from N3 back to N2 over it, 10 mm thick. A valve V with an empty
/// insulation W stands beside it. Each scene is a model of its own.
struct Scene {
  // The members are already built when this body runs, in the order in which they are declared;
  // the body only gives them names. The end points become A1, A2, B1 and B2, which is how the
  // expected texts refer to them.
  explicit Scene(QOTBaseUnknown* father) : root(father) {
    names.Add(pipe, "P");
    for (int node = 1; node <= 5; ++node) names.Add(RoutePoint(pipe, node), "N" + std::to_string(node));
    for (const auto& [insulation, name] : {std::pair{a, "A"}, {b, "B"}}) {
      names.Add(insulation, name);
      names.Add(EndPointOf(insulation, 1), std::string(name) + "1");
      names.Add(EndPointOf(insulation, 2), std::string(name) + "2");
    }
    names.Add(valve, "V");
    names.Add(wrap, "W");
    names.Add(PortGeometryOf(valve, 1), "V1");
    names.Add(PortGeometryOf(valve, 2), "V2");
  }

  std::string Name(QOTBaseUnknown* object) const { return names.Of(object); }
  template <class List>
  std::string Names(const List& list) const {
    // Joins the names with single spaces, so an empty list gives an empty text. That is why the
    // failure texts of the lookups end in a blank, as in "none ": the blank before the list is
    // written regardless.
    std::string text;
    for (QOTBaseUnknown* object : list) text += (text.empty() ? "" : " ") + Name(object);
    return text;
  }

  // Has to stay the first member: the pipe is built under it, the layers on the pipe, and the
  // views from the pipe and the valve. Each initialiser relies on the members above it.
  QOTBaseUnknown* root;
  const OccurrenceHandle pipe =
      AddRoute(root, {.points = {{0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}, {3000, 0, 0}, {4000, 0, 0}}, .diameter = 100});
  // The numbers are the start node, the end node, the thickness and the set-back at the start. On
  // a pipe of 100 the outer size is 100 + 2 * 20 = 140, and from x = 100 to 3000 the length is
  // 2900, which the GetInsulationLength row expects.
  const OccurrenceHandle a = Insulate(pipe, {1, 4, 20, 100});
  // Laid after A and therefore over it: 140 + 2 * 10 = 160. It runs against the order of the
  // nodes, so its first end is at N3 and its second at N2.
  const OccurrenceHandle b = Insulate(pipe, {3, 2, 10});
  const QOTIRvxInsulatedRoute_var route{pipe};
  const QOTIRvxInsulated_var facade{pipe};
  // Both ports have the same nominal size and face outward along x. The body is 400 long and 150
  // across.
  const OccurrenceHandle valve =
      PlacePart(root, {.ports = {{{5000, 0, 0}, -QOTMathI, QOTMathK, {{"V_NominalSize", Value::Text("100")}}},
                                 {{5400, 0, 0}, QOTMathI, QOTMathK, {{"V_NominalSize", Value::Text("100")}}}},
                       .body = {{{5000, -75, -75}, {5400, 75, 75}}}});
  // Attached to the valve but without a shape, so that the shape operations start from nothing and
  // CheckNotAlreadyInsulated has no insulation with a shape to object to.
  const OccurrenceHandle wrap = AddInsulation(valve);
  const QOTIRvxInsulated_var part{valve};
  ::test::Names names;
  /// What a row makes for its operation.
  OccurrenceHandle other;
  OccurrenceHandle second;
  // Often something that the operation replaces, remembered before it runs. Afterwards the row can
  // ask whether it was deleted, which the insulation itself can no longer tell.
  QOTISpecObject_var feature;
  QOTListValQOTISpecObject_var points;
  // Empty except in the row that reattaches insulations, which fills it while the layers are still
  // on their old route.
  std::unique_ptr<Record> record;
};

/// A row's operation on a scene of its own.
struct SceneOperation {
  /// What the operation needs beyond the scene, made before anything is measured.
  std::function<void(Scene&)> prepare = {};
  /// Runs the operation and writes what its outputs hold.
  std::function<HRESULT(Scene&, std::ostream& outputs)> operation;
  /// What else the operation did, read afterwards.
  std::function<std::string(Scene&)> effect = {};
  /// The insulations that a failure may have changed before it came, and may even have removed.
  const char* touched = "";
};

std::string Text(const QOTUnicodeString& text) { return text.Utf8(); }
// The operations take and give thicknesses and lengths in metres, while the pictures are in
// millimetres: 0.03 is written as 30.
std::string Millimetres(double metres) { return Rounded(1000 * metres); }

std::string RoutePicture(QOTBaseUnknown* route) {
  std::string text;
  for (const QOTMathPoint& point : GlobalPoints(route)) text += Rounded(point);
  return text;
}

/// Of a part's insulation: how many solids are shown, and the box of all of them.
std::string ShapeOf(QOTBaseUnknown* insulation) {
  // Counts the solids as well as measuring them, because a second solid inside the same box would
  // not change the box.
  int solids = 0;
  Box box;
  for (const QOTISpecObject_var& feature : ShownFeaturesOf(insulation)) {
    // Features that are shown but carry no solid are skipped; they would have no bounds to add.
    if (!As<Solid>(QOTEngTopoServices::GetSpecBody(feature))) continue;
    box.Add(GlobalSolid(feature)->Bounds());
    ++solids;
  }
  // Without a solid the box was never given a point, so only the "0" is written and not its
  // meaningless corners.
  return std::to_string(solids) + (solids == 0 ? "" : " " + Rounded(box.low) + Rounded(box.high));
}

std::string AttributesOf(QOTBaseUnknown* insulation) {
  const QOTIRvxInsulationRoute_var view(insulation);
  // The results are ignored and the outputs start out empty and 0, so an attribute that was never
  // written shows as a gap: " 20" without a type, "Foam 0" without a thickness. The InsulateSpan
  // row relies on these two texts.
  QOTUnicodeString type;
  double thickness = 0;
  view->GetInsulationType(type);
  view->GetInsulationThickness(thickness);
  return Text(type) + " " + Millimetres(thickness);
}

std::string RadiiOf(const Scene& scene) {
  std::string radii;
  for (QOTBaseUnknown* insulation : {scene.a.Get(), scene.b.Get()}) {
    // Starts at 0, so a layer that the operation did not reach reads 0 next to one that reads 150.
    // A comes first in the text, then B.
    double radius = 0;
    QOTIWqmGeomRoute_var(GeomRouteFeatureOf(insulation))->GetDefaultBendRadius(radius);
    radii += (radii.empty() ? "" : " ") + Rounded(radius);
  }
  return radii;
}

std::string Indices(const QOTRawCollint& list) {
  std::string text;
  for (const int index : list) text += (text.empty() ? "" : " ") + std::to_string(index);
  return text;
}

std::string Positions(const QOTListValQOTMathPoint& list) {
  std::string text;
  for (const QOTMathPoint& point : list) text += Rounded(point);
  return text;
}

bool IsAmong(const std::string& given, const std::vector<std::string>& allowed) {
  return std::ranges::count(allowed, given) > 0;
}

/// Each picture that a route may show, when each of its layers may be any one of its choices.
std::vector<std::string> EachOf(const std::string& route, const std::vector<std::vector<std::string>>& layers) {
  // Begins with the bare route and lengthens each text by each choice of the next layer, so the
  // result is their full product. Two layers with three choices each, as in kResized, give 3 * 3 =
  // 9 pictures. A layer without choices would leave no picture at all.
  std::vector<std::string> pictures{route};
  for (const std::vector<std::string>& choices : layers) {
    std::vector<std::string> longer;
    for (const std::string& picture : pictures) {
      for (const std::string& layer : choices) longer.push_back(picture + " | " + layer);
    }
    // Replaced only after the inner loops are done, since they are still reading the shorter
    // texts.
    pictures = longer;
  }
  return pictures;
}

constexpr char kRoute[] = "(0 0 0)(1000 0 0)(2000 0 0)(3000 0 0)(4000 0 0)";
// Start and end node, the two ends of the solid, and its outer size. The first end is at x = 100
// because of the set-back, although the span begins at node 1.
constexpr char kA[] = "1-4 (100 0 0) (3000 0 0) 140";
// The nodes are written in the layer's own direction, 3 to 2, but the lower corner comes first in
// the positions.
constexpr char kB[] = "3-2 (1000 0 0) (2000 0 0) 160";
/// A sized again for no thickness of its own, as when its thickness cannot be read.
constexpr char kBareA[] = "1-4 (100 0 0) (3000 0 0) 100";
// The pipe with both layers untouched, in the form that PictureOf writes. Rows for operations that
// only read expect exactly this after the call, which proves that reading changed nothing.
const std::string kScene = std::string(kRoute) + " | " + kA + " | " + kB;

/// After the layers of the scene were sized again for a thickness of A of 30 mm: a layer whose span cannot be read is
/// left as it is, and does not count beneath the other; a thickness that cannot be read is none, as a missing one is;
/// and each layer is updated without a look at the result, so that it may not show its new size yet.
const std::vector<std::string> kResized =
    EachOf(kRoute, {{kA, "1-4 (100 0 0) (3000 0 0) 160", kBareA},
                    {kB, "3-2 (1000 0 0) (2000 0 0) 180", "3-2 (1000 0 0) (2000 0 0) 120"}});

using Lookup = HRESULT (QOTIRvxInsulatedRoute::*)(const int*, QOTBaseUnknown*, bool*, QOTListPtrQOTBaseUnknown*);

/// A lookup of a node by its index, or by the point itself when `byNode`; the list it is given is not empty.
std::function<HRESULT(Scene&, std::ostream&)> LookUp(Lookup lookup, int index, bool byNode = false) {
  // Captures by value, because the row keeps the function long after these parameters are gone. At
  // node 2 GetInsulationsAtNode gives A and B, while GetInsulationsPassingPoint gives A alone,
  // since B ends there.
  return [=](Scene& s, std::ostream& out) {
    // When the point itself is asked about, the index passed along is 0, which names no node, so a
    // right answer can only come from the point.
    const int given = byNode ? 0 : index;
    const QOTISpecObject_var node = byNode ? RoutePoint(s.pipe, index) : nullptr;
    bool found = true;
    QOTCountedList insulations = Lending(s.valve);
    const HRESULT result = (*s.route.*lookup)(&given, node, &found, &insulations);
    out << (found ? "found" : "none") << " " << s.Names(insulations);
    return result;
  };
}

/// Points of A's own geometric route, at the origin of its part.
void GiveOwnPoints(QOTBaseUnknown* insulation, int count) {
  const QOTIWqmGeomRoute_var own = GeomRouteFeatureOf(insulation);
  // Added one behind the other at the origin of the insulation's part. They all start at (0 0 0),
  // so a point that an operation moves stands out in the text, while one that was left alone does
  // not.
  for (int i = 0; i < count; ++i) own->AddPoint(AddPoint(insulation, {}), QOTIWqmGeomRoute::kLast, true);
}

// The conversion on return asks the object for the interface, which spares the rows a named
// variable for each call.
QOTIRvxInsulationRoute_var ViewOf(QOTBaseUnknown* insulation) { return insulation; }

using Reading = HRESULT (QOTIRvxInsulationRoute::*)(double&);
using Naming = HRESULT (QOTIRvxInsulationRoute::*)(QOTUnicodeString&);

/// Reads a length of A, or of B, in millimetres, into an output that comes in holding something.
std::function<HRESULT(Scene&, std::ostream&)> ReadOf(Reading read, bool ofB = false) {
  return [=](Scene& s, std::ostream& out) {
    // A 7 that is left alone would be written as 7000, a text that none of the rows accepts.
    double value = 7;
    const HRESULT result = (*ViewOf(ofB ? s.b : s.a).*read)(value);
    out << Millimetres(value);
    return result;
  };
}

std::function<HRESULT(Scene&, std::ostream&)> ReadOf(Naming read) {
  return [=](Scene& s, std::ostream& out) {
    // A text that the operation fails to replace is written as "stale" and so cannot pass for an
    // empty one.
    QOTUnicodeString text = "stale";
    const HRESULT result = (*ViewOf(s.a).*read)(text);
    out << Text(text);
    return result;
  };
}

/// Makes A's ends its nodes themselves.
void MakeEndsPlain(Scene& s) {
  // The ends of A are normally points on the pipe's curve, each measured from a reference node.
  // The split that trims the solid is found among the users of the first one, and must be fetched
  // before its limits are exchanged.
  QOTListValQOTBaseUnknown_var users;
  QOTIStructureAnalyse_var(EndPointOf(s.a, 1))->ListUsers("QOTIPVQSplit", users);
  const QOTIPVQSplit_var split = users[1];
  // The two constants serve twice: as the number of the end for EndPointOf and as the limit to
  // set. Each turn reads the reference node of an end before the split lets go of that end.
  for (const auto limit : {QOTIPVQSplit::kFirstLimit, QOTIPVQSplit::kSecondLimit}) {
    QOTISpecObject_var node;
    QOTIPVQPointOnCurve_var(EndPointOf(s.a, limit))->GetReferencePoint(node);
    split->SetLimit(node, limit);
  }
  // Without the update the solid would still start at x = 100. Afterwards the set-back is gone and
  // A starts at its node, (0 0 0), which the rows using plain ends expect.
  Update(s.a);
}

/// What a success gives: its outputs, what else it did, and the picture of the pipe after it.
std::string Shows(const std::string& given, const std::string& pipe) { return given + " || " + pipe; }

/// Builds the scene of a row on its case, runs the operation on it, and tells what it gave. A failure keeps the route
/// and each insulation that it was not let touch, still listed and as it was.
std::function<void(FaultCase&)> OnScene(SceneOperation on) {
  return [on](FaultCase& c) {
    // The case owns the scene and the stream, so the functions set below may refer to both. A
    // further round builds its case anew and never sees the changes of an earlier one.
    Scene& s = c.Make<Scene>();
    // Runs while the case is still being built, ahead of the operation, so the calls that prepare
    // the scene are not part of what is being tried.
    if (on.prepare) on.prepare(s);
    std::ostringstream& outputs = c.Hold(std::ostringstream());
    // The operation is copied into the function, which then does not depend on the row's closure
    // staying alive.
    c.operation = [&s, &outputs, operation = on.operation] { return operation(s, outputs); };
    c.outputs = [&outputs] { return outputs.str(); };
    // Reads outputs, then effect, then picture. The slash appears only if there were outputs: "new
    // new / limits" with them, plain "Foam 20" without.
    c.given = [&s, &outputs, effect = on.effect] {
      const std::string given = outputs.str();
      return Shows(effect ? given + (given.empty() ? "" : " / ") + effect(s) : given, PictureOf(s.pipe));
    };
    // Covers what a failure has no licence to change. With "A" as touched, the text holds the
    // route and B only; with "AB", the route alone, which still has to keep its points.
    c.kept = [&s, touched = std::string(on.touched)] {
      std::string kept = RoutePicture(s.pipe);
      const Objects listed = InsulationsOn(s.pipe);
      for (const auto& [name, insulation] : {std::pair{'A', s.a.Get()}, std::pair{'B', s.b.Get()}}) {
        if (touched.find(name) != std::string::npos) continue;
        // An insulation may exist and yet have dropped off the pipe. It is therefore looked up in
        // the pipe's list first, and counts as gone if it is not there, whatever its shape.
        kept += std::string(" | ") + name + " " +
                (std::ranges::count(listed, QOTBaseUnknown_var(insulation)) ? LayerOf(insulation) : "gone");
      }
      return kept;
    };
  };
}

/// What a success that passes a failure over may give, told its outputs and what else it did, and the picture of the
/// pipe.
std::function<bool(HRESULT, const std::string&, const std::string&)> Seen(
    std::function<bool(HRESULT result, const std::string& given, const std::string& pipe)> allows) {
  return [allows](HRESULT result, const std::string& shown, const std::string&) {
    // Takes the last separator, so a text on the left that is a picture itself, as for the hose,
    // stays in one piece. The 4 is the length of the separator: "Foam 20 || (0 0 0)..." becomes
    // "Foam 20" and the picture.
    const std::size_t at = shown.rfind(" || ");
    return allows(result, shown.substr(0, at), shown.substr(at + 4));
  };
}

// The same text as the local in Rows(), offered as a function because the functions that judge a
// result capture nothing and cannot reach that local.
std::string aToN5Text() { return std::string(kRoute) + " | 1-5 (100 0 0) (4000 0 0) 140 | " + kB; }

// Each row stands alone and may be moved or dropped without an effect on the others. Fields that a
// row leaves out keep the defaults of FaultRow.
std::vector<FaultRow> Rows() {
  // A carried on from N4 to N5: only the far end changes, from x = 3000 to 4000, while the
  // set-back at N1 and the outer size stay.
  const std::string aToN5 = std::string(kRoute) + " | 1-5 (100 0 0) (4000 0 0) 140 | " + kB;
  return {
      // The facade, and the insulated route.
      {.name = "CheckSpanOverlap",
       .build = OnScene({.operation =
                             [](Scene& s, std::ostream& out) {
                               // The row accepts 0 and -1 as texts after a failure, so the 7
                               // betrays a verdict that was never written.
                               int verdict = 7;
                               const HRESULT result = s.facade->CheckSpanOverlap(3, 2, &verdict);
                               out << verdict;
                               return result;
                             }}),
       .failureOutputs = {"0", "-1"},
       .codes = {E_FAIL, E_INVALIDARG},
       .sweep = kReadsAndLookups,
       .givesWithoutFault = Shows("0", kScene)},
      {.name = "InsulateSpan",
       .build = OnScene(
           {.prepare = [](Scene& s) { s.other = AddInsulation(s.pipe); },
            .operation = [](Scene& s, std::ostream&) { return s.facade->InsulateSpan(s.other, 2, 3, "Foam", 0.02); },
            .effect = [](Scene& s) { return AttributesOf(s.other); }}),
       .codes = {E_FAIL, E_INVALIDARG},
       // The attributes are written without a look at the results. A layer whose span cannot be read does not count
       // beneath the new one.
       .passesOver = "an attribute that cannot be written, or a layer whose span cannot be read",
       .passingOverChangesModel = true,
       .allows = Seen([](HRESULT, const std::string& given, const std::string& pipe) {
         // All three layers on the span give 100 + 2 * (20 + 10 + 20) = 200. If an attribute is
         // not written, the size is still 200. If the span of A cannot be read it is 160, and
         // without B it is 180; the attributes must then be complete.
         return (IsAmong(given, {" 20", "Foam 0"}) && pipe == kScene + " | 2-3 (1000 0 0) (2000 0 0) 200") ||
                (given == "Foam 20" &&
                 IsAmong(pipe, EachOf(kScene, {{"2-3 (1000 0 0) (2000 0 0) 160", "2-3 (1000 0 0) (2000 0 0) 180"}})));
       }),
       .givesWithoutFault = Shows("Foam 20", kScene + " | 2-3 (1000 0 0) (2000 0 0) 200")},
      {.name = "InsulateSpanOfAHose",
       .build = OnScene({.prepare =
                             [](Scene& s) {
                               // A route of its own, 900 above the pipe. The pipe's picture has to
                               // stay that of the plain scene, which shows that the work on the
                               // hose leaves other routes alone.
                               s.other = AddRoute(
                                   s.root, {.points = {{0, 0, 900}, {1000, 0, 900}, {2000, 0, 900}, {3000, 0, 900}},
                                            .flexible = true});
                               s.second = AddInsulation(s.other);
                             },
                         .operation =
                             [](Scene& s, std::ostream&) {
                               // Holds for this call only: it ends as the function returns, before
                               // the effect and the pictures are read.
                               const ScopedVariable migrated(QOTOrzNewFlexMigration::kVariable);
                               return QOTIRvxInsulated_var(s.other)->InsulateSpan(s.second, 2, 3, "Foam", 0.02);
                             },
                         .effect = [](Scene& s) { return PictureOf(s.other); }}),
       .codes = {E_FAIL, E_INVALIDARG},
       // The attributes are written without a look at the results.
       .passesOver = "an attribute that cannot be written",
       .passingOverChangesModel = true,
       .allows = Seen([](HRESULT, const std::string& given, const std::string& pipe) {
         // This is the picture that the operation gives without a fault. A type or thickness
         // attribute that was not written does not show in it, because the solid is sized from the
         // arguments.
         return given == "(0 0 900)(1000 0 900)(2000 0 900)(3000 0 900) | 2-3 (1000 0 900) (2000 0 900) 140" &&
                pipe == kScene;
       }),
       .givesWithoutFault =
           Shows("(0 0 900)(1000 0 900)(2000 0 900)(3000 0 900) | 2-3 (1000 0 900) (2000 0 900) 140", kScene)},
      {.name = "RemoveOneInsulation",
       .build = OnScene(
           {.operation = [](Scene& s, std::ostream&) { return s.facade->RemoveInsulations({s.b}); }, .touched = "B"}),
       // The layer that is left is sized again: a thickness that cannot be read is none.
       .passesOver = "a thickness that cannot be read as the layer that is left is sized again",
       .passingOverChangesModel = true,
       .passingOverChangesKept = true,
       .sweep = kUnguarded,
       .allows = Seen([](HRESULT, const std::string& given, const std::string& pipe) {
         // Once B is gone A is the only layer. It normally stays at 140; with its thickness
         // unreadable it shrinks to the pipe's own 100. B has to be gone in either case.
         return given.empty() && pipe == std::string(kRoute) + " | " + kBareA;
       }),
       .givesWithoutFault = Shows("", std::string(kRoute) + " | " + kA)},
      {.name = "RemoveAllInsulations",
       .build = OnScene(
           {.operation = [](Scene& s, std::ostream&) { return s.facade->RemoveInsulations({}); }, .touched = "AB"}),
       .sweep = kUnguarded,
       .givesWithoutFault = Shows("", kRoute)},
      {.name = "SetInsulationAttributes",
       .build = OnScene(
           {.operation = [](Scene& s, std::ostream&) { return s.facade->SetInsulationAttributes(s.a, "Foam", 0.03); },
            .effect = [](Scene& s) { return AttributesOf(s.a); },
            .touched = "AB"}),
       .passesOver = "a span or a thickness that cannot be read as the layers are sized again",
       .passingOverChangesModel = true,
       .sweep = kUnguarded,
       .allows = Seen([](HRESULT, const std::string& given, const std::string& pipe) {
         // The new values must be on A whatever happens to the sizes. A then measures 100 + 2 * 30
         // = 160 and B 160 + 2 * 10 = 180, or 120 if A does not count beneath it.
         return given == "Foam 30" && IsAmong(pipe, kResized);
       }),
       .givesWithoutFault =
           Shows("Foam 30", std::string(kRoute) + " | 1-4 (100 0 0) (3000 0 0) 160 | 3-2 (1000 0 0) (2000 0 0) 180")},
      {.name = "SetInsulationType",
       .build = OnScene({.operation = [](Scene& s, std::ostream&) { return s.facade->SetInsulationType(s.a, "Foam"); },
                         .effect = [](Scene& s) { return AttributesOf(s.a); }}),
       .sweep = kUnguarded,
       .givesWithoutFault = Shows("Foam 20", kScene)},
      {.name = "SetInsulationThickness",
       .build =
           OnScene({.operation = [](Scene& s, std::ostream&) { return s.facade->SetInsulationThickness(s.a, 0.03); },
                    .effect = [](Scene& s) { return AttributesOf(s.a); }}),
       .sweep = kUnguarded,
       .givesWithoutFault = Shows("Mineral wool 30", kScene)},
      {.name = "ResizeInsulationLayers",
       .build = OnScene({.prepare =
                             [](Scene& s) {
                               // Writes the attribute directly, past the facade, so the solids
                               // keep their old sizes and the operation has something to bring up
                               // to date.
                               SetAttributes(s.a, {{"V_InsulationThickness", Value::Length(0.03)}});
                             },
                         .operation = [](Scene& s, std::ostream&) { return s.facade->ResizeInsulationLayers(); },
                         .touched = "AB"}),
       .passesOver = "a span or a thickness that cannot be read as the layers are sized again",
       .passingOverChangesModel = true,
       .allows = Seen([](HRESULT, const std::string& given, const std::string& pipe) {
         // The outcomes are those of SetInsulationAttributes, since here too the sizes are worked
         // out from a thickness of 30 for A. There are no outputs and no effect, so the left half
         // is empty.
         return given.empty() && IsAmong(pipe, kResized);
       }),
       .givesWithoutFault =
           Shows("", std::string(kRoute) + " | 1-4 (100 0 0) (3000 0 0) 160 | 3-2 (1000 0 0) (2000 0 0) 180")},
      {.name = "GetLayerThicknessOnSpan",
       .build = OnScene({.operation =
                             [](Scene& s, std::ostream& out) {
                               // Both outputs come in as 7. Between N2 and N3 lie A with 20 and B
                               // with 10, which gives "30 2".
                               double sum = 7;
                               int count = 7;
                               const HRESULT result = s.route->GetLayerThicknessOnSpan(2, 3, &sum, &count);
                               out << Millimetres(sum) << " " << count;
                               return result;
                             }}),
       // A layer whose span cannot be read is not counted, and one whose thickness cannot be read counts for none.
       .passesOver = "a span or a thickness that cannot be read",
       .sweep = kReadsAndLookups,
       .allows = Seen([](HRESULT, const std::string& given, const std::string&) {
         // A layer that drops out altogether lowers the count as well, to "10 1" or "20 1". One
         // whose thickness alone is lost is still counted, as in "10 2" and "20 2".
         return IsAmong(given, {"10 1", "20 1", "0 0", "10 2", "20 2"});
       }),
       .givesWithoutFault = Shows("30 2", kScene)},
      {.name = "GetInsulationsContainingSpan",
       .build = OnScene({.operation =
                             [](Scene& s, std::ostream& out) {
                               // The span is given backwards, from 3 to 2. A runs the other way
                               // and is still found, so the direction of the span does not matter.
                               QOTCountedList insulations = Lending(s.valve);
                               const HRESULT result = s.route->GetInsulationsContainingSpan(3, 2, insulations, nullptr);
                               out << s.Names(insulations);
                               return result;
                             }}),
       .codes = {E_INVALIDARG, E_FAIL},
       .passesOver = "an insulation whose span cannot be read",
       .sweep = kReadsAndLookups,
       .allows = Seen([](HRESULT, const std::string& given, const std::string&) {
         return IsAmong(given, {"A", "B"});
       }),
       .givesWithoutFault = Shows("A B", kScene)},
      {.name = "GetInsulationsContainingSpanBeneath",
       .build = OnScene({.operation =
                             [](Scene& s, std::ostream& out) {
                               // With a reference, only insulations smaller than it are given. On
                               // this span that leaves A with its 140, and not B, whose own 160 is
                               // the limit.
                               QOTCountedList insulations = Lending(s.valve);
                               const HRESULT result = s.route->GetInsulationsContainingSpan(2, 3, insulations, s.b);
                               out << s.Names(insulations);
                               return result;
                             }}),
       .codes = {E_INVALIDARG, E_FAIL},
       // Without the reference's size, nothing is smaller.
       .passesOver = "the reference's size that cannot be read",
       .sweep = kReadsAndLookups,
       .allows = Seen([](HRESULT, const std::string& given, const std::string&) { return given.empty(); }),
       .givesWithoutFault = Shows("A", kScene)},
      {.name = "SyncInsulationSweepParameters",
       .build = OnScene(
           {.prepare = [](Scene& s) { QOTIWqmGeomRoute_var(GeomRouteFeatureOf(s.pipe))->SetDefaultBendRadius(150); },
            .operation = [](Scene& s, std::ostream&) { return s.route->SyncInsulationSweepParameters(); },
            .effect = RadiiOf,
            .touched = "AB"}),
       .codes = {E_FAIL, E_INVALIDARG},
       // An insulation whose geometric route cannot be read is left as it was.
       .passesOver = "an insulation whose geometric route cannot be read",
       .passingOverChangesModel = true,
       .allows = Seen([](HRESULT, const std::string& given, const std::string& pipe) {
         // Each text has one layer that received the pipe's 150 and one that did not. The pictures
         // stay those of the scene, as the pipe is straight and no bend shows the radius.
         return pipe == kScene && IsAmong(given, {"0 150", "150 0"});
       }),
       .givesWithoutFault = Shows("150 150", kScene)},
      {.name = "UpdateAllInsulations",
       .build = OnScene({.prepare =
                             [](Scene& s) {
                               // Lifts N4, where A ends, and updates the pipe alone. Both
                               // insulations are out of date until the operation runs.
                               MovePoint(RoutePoint(s.pipe, 4), {3000, 0, 500});
                               Update(s.pipe);
                             },
                         .operation = [](Scene& s, std::ostream&) { return s.route->UpdateAllInsulations(); },
                         .touched = "AB"}),
       // The results of the updates are not looked at: an insulation may keep its last shape.
       .passesOver = "an update of an insulation that fails",
       .passingOverChangesModel = true,
       .sweep = kUnguarded,
       .allows = Seen([](HRESULT, const std::string& given, const std::string& pipe) {
         // The route shows the move while A still ends at (3000 0 0). B lies between N3 and N2,
         // away from the moved node, and so reads the same whether it was updated or not.
         return given.empty() &&
                pipe == "(0 0 0)(1000 0 0)(2000 0 0)(3000 0 500)(4000 0 0) | " + std::string(kA) + " | " + kB;
       }),
       .givesWithoutFault =
           Shows("", "(0 0 0)(1000 0 0)(2000 0 0)(3000 0 500)(4000 0 0) | 1-4 (100 0 0) (3000 0 500) 140 | " +
                         std::string(kB))},
      {.name = "GetInsulationsAtPoint",
       .build = OnScene(
           {.operation =
                [](Scene& s, std::ostream& out) {
                  bool found = true;
                  QOTCountedList insulations = Lending(s.valve);
                  // x = 1500 lies between N2 and N3, where A and B overlap. The route is named
                  // along with the position.
                  const HRESULT result = s.route->GetInsulationsAtPoint({1500, 0, 0}, s.pipe, &found, &insulations);
                  out << (found ? "found" : "none") << " " << s.Names(insulations);
                  return result;
                }}),
       .failureOutputs = {"none "},
       .codes = {E_FAIL, E_INVALIDARG},
       .sweep = kReadsAndLookups,
       .givesWithoutFault = Shows("found A B", kScene)},
      {.name = "GetInsulationsAtNode",
       .build = OnScene({.operation = LookUp(&QOTIRvxInsulatedRoute::GetInsulationsAtNode, 2)}),
       .failureOutputs = {"none "},
       .codes = {E_FAIL, E_INVALIDARG},
       .sweep = kReadsAndLookups,
       .givesWithoutFault = Shows("found A B", kScene)},
      {.name = "GetInsulationsAtTheNodeItself",
       .build = OnScene({.operation = LookUp(&QOTIRvxInsulatedRoute::GetInsulationsAtNode, 3, true)}),
       .failureOutputs = {"none "},
       .codes = {E_FAIL, E_INVALIDARG},
       .sweep = kReadsAndLookups,
       .givesWithoutFault = Shows("found A B", kScene)},
      {.name = "GetInsulationsPassingPoint",
       .build = OnScene({.operation = LookUp(&QOTIRvxInsulatedRoute::GetInsulationsPassingPoint, 2)}),
       .failureOutputs = {"none "},
       .codes = {E_FAIL, E_INVALIDARG},
       .sweep = kReadsAndLookups,
       .givesWithoutFault = Shows("found A", kScene)},
      {.name = "GetInsulationsEndingAtNode",
       .build = OnScene({.operation =
                             [](Scene& s, std::ostream& out) {
                               // B ends at N2 with its second end, hence B2 and a flag of 0. A
                               // passes N2 without ending there and must not be listed.
                               const int node = 2;
                               bool found = true;
                               QOTCountedList insulations = Lending(s.valve);
                               QOTCountedList endPoints = Lending(s.valve);
                               QOTRawCollint atFirstEnd{7};
                               const HRESULT result = s.route->GetInsulationsEndingAtNode(
                                   &node, nullptr, &found, &insulations, &endPoints, &atFirstEnd);
                               out << (found ? "found" : "none") << " " << s.Names(insulations) << " / "
                                   << s.Names(endPoints) << " / " << Indices(atFirstEnd);
                               return result;
                             }}),
       .failureOutputs = {"none  /  / "},
       .codes = {E_FAIL, E_INVALIDARG},
       .sweep = kReadsAndLookups,
       .givesWithoutFault = Shows("found B / B2 / 0", kScene)},
      {.name = "CheckNodeIsInsulationEnd",
       .build = OnScene({.operation = [](Scene& s, std::ostream&) { return s.route->CheckNodeIsInsulationEnd(5); }}),
       .sweep = kReadsAndLookups,
       .givesWithoutFault = Shows("", kScene)},
      {.name = "GetInsulationInfo",
       .build = OnScene({.operation =
                             [](Scene& s, std::ostream& out) {
                               // The outputs are parallel lists, one entry for each insulation.
                               // They all come in with an entry, so a list that is not emptied
                               // would be out of step with the others and show it.
                               QOTListValQOTBaseUnknown_var insulations{s.valve};
                               QOTListValQOTBaseUnknown_var points1{s.valve};
                               QOTListValQOTBaseUnknown_var points2{s.valve};
                               QOTRawCollint indices1{7};
                               QOTRawCollint indices2{7};
                               QOTListValQOTMathPoint positions1{{7, 7, 7}};
                               QOTListValQOTMathPoint positions2{{7, 7, 7}};
                               // The two zeros name no particular node, and the answer covers all
                               // the insulations of the route.
                               const HRESULT result =
                                   s.route->GetInsulationInfo(insulations, 0, 0, &points1, &points2, &indices1,
                                                              &indices2, &positions1, &positions2);
                               // The positions are those of the nodes, not of the solids: A starts
                               // at (0 0 0) here although its solid begins at x = 100. B gives
                               // node 3 before node 2, in its own direction.
                               out << s.Names(insulations) << " / " << s.Names(points1) << " / " << s.Names(points2)
                                   << " / " << Indices(indices1) << " / " << Indices(indices2) << " / "
                                   << Positions(positions1) << " / " << Positions(positions2);
                               return result;
                             }}),
       .failureOutputs = {" /  /  /  /  /  / "},
       .codes = {E_FAIL, E_INVALIDARG},
       .sweep = kReadsAndLookups,
       .givesWithoutFault =
           Shows("A B / A1 B1 / A2 B2 / 1 3 / 4 2 / (0 0 0)(2000 0 0) / (3000 0 0)(1000 0 0)", kScene)},
      {.name = "GetInsulationsCoveringNode",
       .build = OnScene({.operation =
                             [](Scene& s, std::ostream& out) {
                               // Takes over the list that the operation hands out, so it is
                               // released however the round ends.
                               OwnedList list;
                               const HRESULT result = s.route->GetInsulationsCoveringNode(3, list.Out());
                               out << (list.IsGiven() ? "" : "no list ") << s.Names(list.Take());
                               return result;
                             }}),
       // An insulation whose span cannot be read is passed over.
       .passesOver = "an insulation whose span cannot be read",
       .sweep = kReadsAndLookups,
       .allows = Seen([](HRESULT, const std::string& given, const std::string&) {
         // One layer may drop out of the answer, but not both: a single fault must not cost the
         // layer that could be read.
         return IsAmong(given, {"A", "B"});
       }),
       .givesWithoutFault = Shows("A B", kScene)},
      {.name = "RelinkInsulationsAtRouteEnd",
       .build = OnScene(
           {.prepare = [](Scene& s) { GiveOwnPoints(s.a, 4); },
            .operation = [](Scene& s, std::ostream&) { return s.route->RelinkInsulationsAtRouteEnd(-1, 0, nullptr); },
            .effect = [](Scene& s) { return RoutePicture(s.a); },
            .touched = "A"}),
       // An insulation whose own points, span, geometric route or part cannot be read is left as it was.
       .passesOver = "an insulation whose own points, span, geometric route or part cannot be read",
       .passingOverChangesModel = true,
       .allows = Seen([](HRESULT, const std::string& given, const std::string& pipe) {
         // A runs over four nodes and was given four points of its own. Without a fault the last
         // of them moves to the end of the pipe at x = 4000; if A is passed over, all four stay at
         // the origin. The span and the solid are the same in both cases.
         return given == "(0 0 0)(0 0 0)(0 0 0)(0 0 0)" && pipe == kScene;
       }),
       .givesWithoutFault = Shows("(0 0 0)(0 0 0)(0 0 0)(4000 0 0)", kScene)},
      {.name = "MoveInsulationEndsToNode",
       .build = OnScene(
           {.operation = [](Scene& s,
                            std::ostream&) { return s.route->MoveInsulationEndsToNode(RoutePoint(s.pipe, 5), 4); },
            .touched = "A"}),
       .codes = {E_FAIL, E_INVALIDARG},
       // The split and the part are updated without a look at the results, so the solid may not have followed yet.
       .passesOver = "an update of the split or of the part that fails",
       .passingOverChangesModel = true,
       .allows = Seen([](HRESULT, const std::string& given, const std::string& pipe) {
         // The span already reads 1-5 while the solid still ends at x = 3000. The link has been
         // moved even though the shape has not followed, so a later update can bring it to 4000.
         return given.empty() && pipe == std::string(kRoute) + " | 1-5 (100 0 0) (3000 0 0) 140 | " + kB;
       }),
       .givesWithoutFault = Shows("", aToN5)},
      {.name = "ReattachInsulationsAfterEdit",
       .build = OnScene({.prepare =
                             [](Scene& s) {
                               // The record has to be made first, while the layers are on the
                               // pipe; it is what the operation later puts back onto the other
                               // route.
                               s.record = std::make_unique<Record>(s.route);
                               s.other = AddRoute(
                                   s.root,
                                   {.points = {{0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}, {3000, 0, 0}, {4000, 0, 0}}});
                             },
                         .operation =
                             [](Scene& s, std::ostream&) {
                               // The two lists pair old nodes with new ones. The other route has
                               // the same five points, so each node is paired with its own number
                               // and the layers should look as they did.
                               return s.record->ReattachTo(s.other, true, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5});
                             },
                         .effect = [](Scene& s) { return PictureOf(s.other); },
                         .touched = "AB"}),
       // The layers are sized again on the route that they reach: one whose span cannot be read counts beneath none,
       // and a thickness that cannot be read is none.
       .passesOver = "a span or a thickness that cannot be read as the layers are sized again",
       .passingOverChangesModel = true,
       .sweep = kUnguarded,
       .allows = Seen([](HRESULT, const std::string& given, const std::string& pipe) {
         // If A does not count beneath B, or counts with no thickness, B measures 100 + 2 * 10 =
         // 120. If B has no thickness of its own it measures 140, the same as A. The pipe must
         // have lost both layers in each case.
         const std::string a = std::string(kRoute) + " | " + kA;
         const std::string bareA = std::string(kRoute) + " | " + kBareA;
         return pipe == kRoute &&
                IsAmong(given, {a + " | 3-2 (1000 0 0) (2000 0 0) 120", bareA + " | 3-2 (1000 0 0) (2000 0 0) 120",
                                a + " | 3-2 (1000 0 0) (2000 0 0) 140"});
       }),
       .givesWithoutFault = Shows(kScene, kRoute)},
      {.name = "SplitInsulationsAtNode",
       .build = OnScene({.operation =
                             [](Scene& s, std::ostream& out) {
                               const QOTListPtrQOTBaseUnknown insulations{s.a};
                               // The cut leaves the stretch between nodes 2 and 3 bare. A keeps
                               // 1-2, and a new insulation takes 3-4.
                               const int nodeA = 2;
                               const int nodeB = 3;
                               QOTCountedList created = Lending(s.valve);
                               const HRESULT result =
                                   s.route->SplitInsulationsAtNode(&insulations, &nodeA, &nodeB, &created);
                               // The created list holds only the new piece, which the scene does
                               // not know and therefore reads "new". A itself is shortened, not
                               // replaced.
                               out << s.Names(created);
                               return result;
                             },
                         .touched = "A"}),
       // An insulation whose ends cannot be read is not cut. The cut end is updated without a look at the result.
       .passesOver = "an insulation whose ends cannot be read, or an update of the cut end that fails",
       .passingOverChangesModel = true,
       .sweep = kUnguarded,
       .allows = Seen([](HRESULT result, const std::string& given, const std::string& pipe) {
         // S_FALSE tells the caller that nothing was cut, so the list has to be empty and the pipe
         // unchanged. Any other success must have produced the new piece.
         if (result == S_FALSE) return given.empty() && pipe == kScene;
         // A already spans 1-2, but its solid still reaches x = 3000 because the update of the cut
         // end failed. The new piece is correct all the same.
         return given == "new" && pipe == std::string(kRoute) + " | 1-2 (100 0 0) (3000 0 0) 140 | " + kB +
                                              " | 3-4 (2000 0 0) (3000 0 0) 140";
       }),
       .givesWithoutFault = Shows("new", std::string(kRoute) + " | 1-2 (100 0 0) (1000 0 0) 140 | " + kB +
                                             " | 3-4 (2000 0 0) (3000 0 0) 140")},
      {.name = "RelinkInsulationEnds",
       .build = OnScene({.prepare = [](Scene& s) { s.feature = EndPointOf(s.a, 2); },
                         .operation =
                             [](Scene& s, std::ostream&) {
                               // The same node is given for both indices, so A moves to N5
                               // whichever of the two the operation picks.
                               const int node = 5;
                               const QOTListPtrQOTBaseUnknown insulations{s.a};
                               const QOTListPtrQOTBaseUnknown endPoints{s.feature};
                               // A 0 marks the end point as the second end of A; its first end,
                               // with the set-back of 100, must stay where it is.
                               const QOTRawCollint atFirstEnd{0};
                               return s.route->RelinkInsulationEnds(&node, &node, &insulations, &endPoints,
                                                                    &atFirstEnd);
                             },
                         .touched = "A"}),
       // The split and the part are updated without a look at the results, so the solid may not have followed yet.
       .passesOver = "an update of the split or of the part that fails",
       .passingOverChangesModel = true,
       .sweep = kUnguarded,
       .allows = Seen([](HRESULT, const std::string& given, const std::string& pipe) {
         // Only the solid may lag behind. The span must read 1-5, as the new node is already
         // linked by then.
         return given.empty() && pipe == std::string(kRoute) + " | 1-5 (100 0 0) (3000 0 0) 140 | " + kB;
       }),
       .givesWithoutFault = Shows("", aToN5)},
      // The insulation route.
      {.name = "GetInsulationType",
       .build = OnScene({.operation = ReadOf(&QOTIRvxInsulationRoute::GetInsulationType)}),
       .sweep = kReadsAndLookups,
       .givesWithoutFault = Shows("Mineral wool", kScene)},
      {.name = "GetInsulationThickness",
       .build = OnScene({.operation = ReadOf(&QOTIRvxInsulationRoute::GetInsulationThickness)}),
       // What cannot be read is no thickness.
       .passesOver = "a thickness that cannot be read",
       .sweep = kReadsAndLookups,
       .allows = Seen([](HRESULT, const std::string& given, const std::string&) { return given == "0"; }),
       .givesWithoutFault = Shows("20", kScene)},
      {.name = "GetInsulationLength",
       .build = OnScene({.operation = ReadOf(&QOTIRvxInsulationRoute::GetInsulationLength)}),
       .failureOutputs = {"0"},
       .sweep = kReadsAndLookups,
       .givesWithoutFault = Shows("2900", kScene)},
      {.name = "GetNominalSize",
       .build = OnScene({.prepare =
                             [](Scene& s) {
                               // The scene gives its insulations no nominal size, so the row
                               // writes one of its own to have something to read.
                               SetAttributes(s.a, {{"V_NominalSize", Value::Text("DN100")}});
                             },
                         .operation = ReadOf(&QOTIRvxInsulationRoute::GetNominalSize)}),
       .sweep = kReadsAndLookups,
       .givesWithoutFault = Shows("DN100", kScene)},
      {.name = "GetGeomRoute",
       .build = OnScene({.operation =
                             [](Scene& s, std::ostream& out) {
                               // Comes in holding the geometric route of B. If the call left it
                               // alone, the text would be "other", which is accepted neither as a
                               // success nor as a failure.
                               QOTIWqmGeomRoute_var geometry(GeomRouteFeatureOf(s.b));
                               const HRESULT result = ViewOf(s.a)->GetGeomRoute(geometry);
                               out << (geometry == GeomRouteFeatureOf(s.a) ? "own" : geometry ? "other" : "null");
                               return result;
                             }}),
       .failureOutputs = {"null"},
       .sweep = kReadsAndLookups,
       .givesWithoutFault = Shows("own", kScene)},
      {.name = "GetGeomRoutePoint",
       .build = OnScene({.prepare = [](Scene& s) { GiveOwnPoints(s.a, 1); },
                         .operation =
                             [](Scene& s, std::ostream& out) {
                               QOTBaseUnknown_var point;
                               // The method takes a reference to a plain pointer; dereferencing
                               // Put() lets it write straight into the handle.
                               const HRESULT result = ViewOf(s.a)->GetGeomRoutePoint(1, *point.Put());
                               out << (point ? Rounded(GlobalPosition(point)) : "null");
                               return result;
                             }}),
       .failureOutputs = {"null"},
       .sweep = kReadsAndLookups,
       .givesWithoutFault = Shows("(0 0 0)", kScene)},
      {.name = "GetSectionThickness",
       .build = OnScene({.operation = ReadOf(&QOTIRvxInsulationRoute::GetSectionThickness)}),
       .failureOutputs = {"0"},
       .sweep = kReadsAndLookups,
       .givesWithoutFault = Shows("20", kScene)},
      {.name = "GetSectionOuterSize",
       .build = OnScene({.operation = ReadOf(&QOTIRvxInsulationRoute::GetSectionOuterSize, true)}),
       .failureOutputs = {"0"},
       .sweep = kReadsAndLookups,
       .givesWithoutFault = Shows("160", kScene)},
      {.name = "GetSpan",
       .build = OnScene({.operation =
                             [](Scene& s, std::ostream& out) {
                               // The answer keeps the direction in which B was laid, so 3 comes
                               // before 2 and a caller may not assume that the start is the lower
                               // node.
                               int start = 7;
                               int end = 7;
                               const HRESULT result = ViewOf(s.b)->GetSpan(start, end);
                               out << start << " " << end;
                               return result;
                             }}),
       .failureOutputs = {"0 0"},
       .sweep = kReadsAndLookups,
       .givesWithoutFault = Shows("3 2", kScene)},
      {.name = "GetNbGeomRoutePoints",
       .build = OnScene({.prepare = [](Scene& s) { GiveOwnPoints(s.a, 2); },
                         .operation =
                             [](Scene& s, std::ostream& out) {
                               // Two points were added, so the count is 2. It is 0 both after a
                               // failure and when the geometric route is passed over, and never
                               // the 7 it came in with.
                               int count = 7;
                               const HRESULT result = ViewOf(s.a)->GetNbGeomRoutePoints(count);
                               out << count;
                               return result;
                             }}),
       .failureOutputs = {"0"},
       // An insulation without a geometric route counts no points.
       .passesOver = "an insulation whose geometric route cannot be read",
       .sweep = kReadsAndLookups,
       .allows = Seen([](HRESULT, const std::string& given, const std::string&) { return given == "0"; }),
       .givesWithoutFault = Shows("2", kScene)},
      {.name = "GetEndPoints",
       .build = OnScene({.operation =
                             [](Scene& s, std::ostream& out) {
                               QOTBaseUnknown_var first;
                               QOTBaseUnknown_var second;
                               double position1 = 7;
                               double position2 = 7;
                               const HRESULT result =
                                   ViewOf(s.a)->GetEndPoints(first.Put(), second.Put(), &position1, &position2);
                               // Positions are written as they come, since they are in millimetres
                               // along the pipe already, unlike thicknesses. A starts at 100
                               // because of its set-back and ends at 3000, which is N4.
                               out << s.Name(first) << " " << s.Name(second) << " " << Rounded(position1) << " "
                                   << Rounded(position2);
                               return result;
                             }}),
       .failureOutputs = {"null null 0 0"},
       .sweep = kReadsAndLookups,
       .givesWithoutFault = Shows("A1 A2 100 3000", kScene)},
      {.name = "GetEnds",
       .build = OnScene({.operation =
                             [](Scene& s, std::ostream& out) {
                               // The nodes and the end points are different objects: N3 and N2
                               // belong to the route, B1 and B2 to the insulation. All six outputs
                               // have to be empty or 0 after a failure, even if some were found
                               // before the fault.
                               QOTBaseUnknown_var node1;
                               QOTBaseUnknown_var node2;
                               QOTBaseUnknown_var point1;
                               QOTBaseUnknown_var point2;
                               int index1 = 7;
                               int index2 = 7;
                               const HRESULT result = ViewOf(s.b)->GetEnds(node1.Put(), node2.Put(), &index1, &index2,
                                                                           point1.Put(), point2.Put());
                               out << s.Name(node1) << " " << s.Name(node2) << " " << index1 << " " << index2 << " "
                                   << s.Name(point1) << " " << s.Name(point2);
                               return result;
                             }}),
       .failureOutputs = {"null null 0 0 null null"},
       .sweep = kReadsAndLookups,
       .givesWithoutFault = Shows("N3 N2 3 2 B1 B2", kScene)},
      {.name = "RelinkEnd",
       .build = OnScene({.prepare =
                             [](Scene& s) {
                               // The end point is kept in a list, counted from 1, because the
                               // handle named feature is needed for the node.
                               s.points = {EndPointOf(s.a, 2)};
                               // Remembers the node that the end is measured from, before the
                               // operation exchanges it. The operation removes it once nothing
                               // uses it any more; the route itself keeps its five points.
                               QOTIPVQPointOnCurve_var(s.points[1])->GetReferencePoint(s.feature);
                             },
                         .operation =
                             [](Scene& s, std::ostream&) {
                               // Without a length the end goes to the new node itself, at x =
                               // 4000.
                               return ViewOf(s.a)->RelinkEnd(s.points[1], RoutePoint(s.pipe, 5), s.pipe, nullptr);
                             },
                         .effect = [](Scene& s) { return IsDeleted(s.feature) ? "old node gone" : "old node kept"; },
                         .touched = "A"}),
       // The split and the part are updated without a look at the results, so the solid may not have followed yet.
       // Whether the old node is used, and its removal, fail without a word.
       .passesOver = "an update that fails, or a look at the old node or its removal that fails",
       .passingOverChangesModel = true,
       .sweep = kUnguarded,
       .allows = Seen([](HRESULT, const std::string& given, const std::string& pipe) {
         // The two halves vary independently: the old node may stay behind whether or not the
         // solid has followed. The span has to be 1-5 in both pictures.
         return IsAmong(given, {"old node gone", "old node kept"}) &&
                IsAmong(pipe, {std::string(kRoute) + " | 1-5 (100 0 0) (3000 0 0) 140 | " + kB, aToN5Text()});
       }),
       .givesWithoutFault = Shows("old node gone", aToN5)},
      {.name = "RelinkEndAtALength",
       .build = OnScene({.prepare =
                             [](Scene& s) {
                               s.points = {EndPointOf(s.a, 2)};
                               QOTIPVQPointOnCurve_var(s.points[1])->GetReferencePoint(s.feature);
                             },
                         .operation =
                             [](Scene& s, std::ostream&) {
                               // Half a metre, so the end comes to rest 500 mm short of N5, at x =
                               // 3500, while the span still counts to node 5.
                               const double length = 0.5;
                               return ViewOf(s.a)->RelinkEnd(s.points[1], RoutePoint(s.pipe, 5), s.pipe, &length);
                             },
                         .effect = [](Scene& s) { return IsDeleted(s.feature) ? "old node gone" : "old node kept"; },
                         .touched = "A"}),
       // As without a length.
       .passesOver = "an update that fails, or a look at the old node or its removal that fails",
       .passingOverChangesModel = true,
       .sweep = kUnguarded,
       .allows = Seen([](HRESULT, const std::string& given, const std::string& pipe) {
         // The solid is either at its old end of 3000 or at the new one of 3500. Reaching 4000
         // would mean that the length was ignored, and is not accepted.
         return IsAmong(given, {"old node gone", "old node kept"}) &&
                IsAmong(pipe, {std::string(kRoute) + " | 1-5 (100 0 0) (3000 0 0) 140 | " + kB,
                               std::string(kRoute) + " | 1-5 (100 0 0) (3500 0 0) 140 | " + kB});
       }),
       .givesWithoutFault = Shows("old node gone", std::string(kRoute) + " | 1-5 (100 0 0) (3500 0 0) 140 | " + kB)},
      {.name = "RelinkAPlainEnd",
       .build = OnScene({.prepare =
                             [](Scene& s) {
                               // Has to come before the end point is fetched: afterwards the end
                               // of A is the node itself, with no reference point behind it. There
                               // is then no separate old node whose removal could be checked.
                               MakeEndsPlain(s);
                               s.feature = EndPointOf(s.a, 2);
                             },
                         .operation =
                             [](Scene& s, std::ostream&) {
                               return ViewOf(s.a)->RelinkEnd(s.feature, RoutePoint(s.pipe, 5), s.pipe, nullptr);
                             },
                         .touched = "A"}),
       // The split and the part are updated without a look at the results, so the solid may not have followed yet.
       .passesOver = "an update of the split or of the part that fails",
       .passingOverChangesModel = true,
       .sweep = kUnguarded,
       .allows = Seen([](HRESULT, const std::string& given, const std::string& pipe) {
         // The start reads (0 0 0) instead of (100 0 0), since making the ends plain dropped the
         // set-back. The far end may still be at N4, as the solid has not followed.
         return given.empty() && pipe == std::string(kRoute) + " | 1-5 (0 0 0) (3000 0 0) 140 | " + kB;
       }),
       .givesWithoutFault = Shows("", std::string(kRoute) + " | 1-5 (0 0 0) (4000 0 0) 140 | " + kB)},
      {.name = "ReimportCurve",
       .build = OnScene({.prepare =
                             [](Scene& s) {
                               // The curve is fetched before the pipe moves and before the
                               // operation replaces it, so that its removal can be checked. Only
                               // the pipe is updated, which leaves A on the old shape.
                               QOTIPVQPointOnCurve_var(EndPointOf(s.a, 1))->GetCurve(s.feature);
                               MovePoint(RoutePoint(s.pipe, 4), {3000, 0, 500});
                               Update(s.pipe);
                             },
                         .operation = [](Scene& s, std::ostream&) { return ViewOf(s.a)->ReimportCurve(s.pipe); },
                         .effect = [](Scene& s) { return IsDeleted(s.feature) ? "old curve gone" : "old curve kept"; },
                         .touched = "A"}),
       // The old curve is removed, and the insulation updated, without a look at the results.
       .passesOver = "a removal of the old curve, or an update of the insulation, that fails",
       .passingOverChangesModel = true,
       .sweep = kUnguarded,
       .allows = Seen([](HRESULT, const std::string& given, const std::string& pipe) {
         // B stands before A in both texts, as the picture lists A last once its curve has been
         // brought in again.
         const std::string moved = "(0 0 0)(1000 0 0)(2000 0 0)(3000 0 500)(4000 0 0) | " + std::string(kB);
         return IsAmong(given, {"old curve gone", "old curve kept"}) &&
                IsAmong(pipe, {moved + " | 1-4 (100 0 0) (3000 0 500) 140", moved + " | " + kA});
       }),
       .givesWithoutFault = Shows("old curve gone", "(0 0 0)(1000 0 0)(2000 0 0)(3000 0 500)(4000 0 0) | " +
                                                        std::string(kB) + " | 1-4 (100 0 0) (3000 0 500) 140")},
      {.name = "RecreateEndPoints",
       .build = OnScene({.prepare = MakeEndsPlain,
                         .operation =
                             [](Scene& s, std::ostream& out) {
                               // Both handles are empty, which the operation demands of its
                               // outputs.
                               QOTBaseUnknown_var first;
                               QOTBaseUnknown_var second;
                               const HRESULT result = ViewOf(s.a)->RecreateEndPoints(first.Put(), second.Put());
                               out << s.Name(first) << " " << s.Name(second);
                               // Keeps what the operation handed out, so that the effect can
                               // compare it with the limits in use. New points that were returned
                               // but not built into the split would read "not limits".
                               s.points = {QOTISpecObject_var(first), QOTISpecObject_var(second)};
                               return result;
                             },
                         .effect = [](Scene& s) -> std::string {
                           return s.points[1] == EndPointOf(s.a, 1) && s.points[2] == EndPointOf(s.a, 2) ? "limits"
                                                                                                         : "not limits";
                         },
                         .touched = "A"}),
       .failureOutputs = {"null null"},
       .sweep = kUnguarded,
       .givesWithoutFault = Shows("new new / limits", std::string(kRoute) + " | 1-4 (0 0 0) (3000 0 0) 140 | " + kB)},
      {.name = "GetNodeIndexOfAxis",
       .build = OnScene({.prepare =
                             [](Scene& s) {
                               // A short route in front of the valve. Its second point is
                               // connected to the valve's first port, which gives the list one
                               // point with a port to be found by.
                               s.other = AddRoute(s.root, {.points = {{4500, 0, 0}, {4800, 0, 0}}});
                               ConnectToPort(s.other, 2, s.valve, 1);
                               // Listed after the connection is made, and counted from 1, so the
                               // connected point is entry 2. That is the index the row expects in
                               // "1 2".
                               QOTIRvxRoute_var(s.other)->ListPoints(s.points);
                               QOTBaseUnknown_var port;
                               // The port that point 2 refers to is the axis system the operation
                               // is asked to look up.
                               QOTIWqmGeomPortPoint_var(s.points[2])->GetPortReference(port.Put());
                               s.feature = port;
                             },
                         .operation =
                             [](Scene& s, std::ostream& out) {
                               // Both outputs start out at 7. The failure text "0 -1" is what the
                               // operation gives for a node that it does not take for an axis
                               // system, too.
                               QOTBoolean isAxisSystem = 7;
                               int index = 7;
                               const HRESULT result =
                                   ViewOf(s.a)->GetNodeIndexOfAxis(s.feature, s.points, isAxisSystem, index);
                               out << int{isAxisSystem} << " " << index;
                               return result;
                             }}),
       .failureOutputs = {"0 -1"},
       .codes = {E_INVALIDARG},
       // A point whose port cannot be read is passed over, and so is a node that is not seen to be an axis system.
       .passesOver = "a point whose port cannot be read, or a node that is not seen to be an axis system",
       .sweep = kReadsAndLookups,
       .allows = Seen([](HRESULT, const std::string& given, const std::string&) {
         // "1 -1" means that the axis system was recognised but the point that refers to it could
         // not be read; "0 -1" means that it was not recognised.
         return IsAmong(given, {"1 -1", "0 -1"});
       }),
       .givesWithoutFault = Shows("1 2", kScene)},
      // The insulated part.
      {.name = "CheckNotAlreadyInsulated",
       .build = OnScene({.operation = [](Scene& s, std::ostream&) { return s.part->CheckNotAlreadyInsulated(0); }}),
       .codes = {E_FAIL, E_INVALIDARG},
       .sweep = kReadsAndLookups,
       .givesWithoutFault = Shows("", kScene)},
      {.name = "ComputeInsulationPorts",
       .build = OnScene({.operation =
                             [](Scene& s, std::ostream& out) {
                               // Each output holds something that it is to lose, as a caller's lists of an earlier
                               // analysis.
                               int count = 7;
                               QOTListValQOTBaseUnknown_var ports{s.valve};
                               QOTRawCollint stale{9};
                               // The list holds plain pointers to index lists. This first one
                               // points to a local, which the operation may drop from the list but
                               // must not delete.
                               QOTRawCollPV groups{&stale};
                               QOTListValQOTUnicodeString sizes{"stale"};
                               const HRESULT result = s.part->ComputeInsulationPorts(count, ports, groups, sizes);
                               out << count << " / " << s.Names(ports) << " /";
                               for (void* group : groups) {
                                 out << " " << Indices(*static_cast<QOTRawCollint*>(group));
                                 // Lists that the operation allocated belong to the caller and are
                                 // deleted here. The local one is spared, in case the operation
                                 // left it in.
                                 if (group != &stale) delete static_cast<QOTRawCollint*>(group);
                               }
                               out << " /";
                               // Both ports share the size "100", so they form the single group "1
                               // 2" and the size is given once, not for each port.
                               for (const QOTUnicodeString& size : sizes) out << " " << Text(size);
                               return result;
                             }}),
       .failureOutputs = {"0 /  / /"},
       .codes = {E_FAIL},
       .sweep = kReadsAndLookups,
       .givesWithoutFault = Shows("2 / V1 V2 / 1 2 / 100", kScene)},
      {.name = "CreateInsulationShape",
       .build = OnScene({.operation =
                             [](Scene& s, std::ostream&) {
                               // The thickness of 0.025 is in metres, so 25 mm lie around the
                               // valve. The four optional arguments at the end are left out.
                               return s.part->CreateInsulationShape(s.wrap, 2, 1, "Foam", 0.025, nullptr, nullptr,
                                                                    nullptr, nullptr);
                             },
                         .effect = [](Scene& s) { return ShapeOf(s.wrap); }}),
       .codes = {E_FAIL, E_INVALIDARG},
       // A box that cannot be read has no size.
       .passesOver = "a box that cannot be read",
       .passingOverChangesModel = true,
       .allows = Seen([](HRESULT, const std::string& given, const std::string& pipe) {
         // Without a box only the thickness is left, 25 to each side of the axis. The expected 225
         // is that 25 on top of 200, half of the valve's longest side of 400. The length along x
         // comes from the ports and is the same in both.
         return given == "1 (5000 -25 -25)(5400 25 25)" && pipe == kScene;
       }),
       .givesWithoutFault = Shows("1 (5000 -225 -225)(5400 225 225)", kScene)},
      {.name = "CreateInsulationShapeOfADuct",
       .build = OnScene(
           {.prepare =
                [](Scene& s) {
                  // Only the first port has a wall, so that one read could make the duct look as though it had none.
                  const auto port = [](const QOTMathPoint& origin, const QOTMathVector& direction, double wall) {
                    // Width, height and wall are given in metres, while the origin is in
                    // millimetres. The two ports differ in position, direction and wall only.
                    return PortSpec{origin,
                                    direction,
                                    QOTMathK,
                                    {{"V_EquivalentDiameter", Value::Text("400")},
                                     {"V_Width", Value::Length(0.4)},
                                     {"V_Height", Value::Length(0.2)},
                                     {"V_WallThickness", Value::Length(wall)}}};
                  };
                  // The wall of the first port is 1 mm, that of the second 0.
                  s.other = PlacePart(
                      s.root, {.discipline = kHvacDiscipline,
                               .ports = {port({6000, 0, 0}, -QOTMathI, 0.001), port({6600, 0, 0}, QOTMathI, 0)}});
                  s.second = AddInsulation(s.other);
                },
            .operation =
                [](Scene& s, std::ostream&) {
                  // The insulation has to go around the duct's outside, so half the width is 200 +
                  // 1 + 25 = 226 and half the height 100 + 1 + 25 = 126.
                  return QOTIRvxInsulated_var(s.other)->CreateInsulationShape(s.second, 1, 1, "Foam", 0.025, nullptr,
                                                                              nullptr, nullptr, nullptr);
                },
            .effect = [](Scene& s) { return ShapeOf(s.second); }}),
       .codes = {E_FAIL, E_INVALIDARG},
       // A section that cannot be read whole is none, as for a part of another kind: the duct, which has no box, is
       // then as thick as its insulation, but never swept as its inside alone.
       .passesOver = "a section that cannot be read whole",
       .passingOverChangesModel = true,
       .allows = Seen([](HRESULT, const std::string& given, const std::string& pipe) {
         // The section is dropped as a whole or used as a whole. A result of 225 by 125, in which
         // the wall alone was lost, is therefore not accepted.
         return given == "1 (6000 -25 -25)(6600 25 25)" && pipe == kScene;
       }),
       .givesWithoutFault = Shows("1 (6000 -226 -126)(6600 226 126)", kScene)},
      {.name = "RemovePartInsulation",
       .build = OnScene({.prepare =
                             [](Scene& s) {
                               // Gives W a shape first, so that there is an insulation to remove.
                               // The effect then asks whether W itself was deleted, because the
                               // pipe's picture says nothing about the valve.
                               s.part->CreateInsulationShape(s.wrap, 2, 1, "Foam", 0.025, nullptr, nullptr, nullptr,
                                                             nullptr);
                             },
                         .operation = [](Scene& s, std::ostream&) { return s.part->RemoveInsulations({}); },
                         .effect = [](Scene& s) { return IsDeleted(s.wrap) ? "gone" : "kept"; }}),
       .sweep = kUnguarded,
       .givesWithoutFault = Shows("gone", kScene)},

  };
}

class CallFailureTest : public testing::TestWithParam<FaultRow> {};

// The whole check is in PlayFaultRow, so a new operation needs a new row and no new test body.
TEST_P(CallFailureTest, FailsOrGivesWhatItGivesWithoutTheFault) { PlayFaultRow(GetParam()); }

// Each row becomes a test named after it, so that a single operation can be run by its name. The
// names have to differ from one another, as the test library refuses duplicates.
INSTANTIATE_TEST_SUITE_P(, CallFailureTest, testing::ValuesIn(Rows()),
                         [](const testing::TestParamInfo<FaultRow>& param) { return RowName(param.param.name); });

}  // namespace
}  // namespace test
