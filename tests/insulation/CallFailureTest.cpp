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
#include "tests/support/FaultSweep.h"

// Each operation of the insulation, on a small model of its own, with each call that it makes into the host failing in
// turn. It fails with a code of its own, or gives what it gives without the fault, or passes the failure over as it
// is meant to; and it loses nothing that it was not asked to change.
namespace test {
namespace {

/// Names what a scene holds, so that outputs read the same in every round, although each round has a model of its own.
class Names {
 public:
  void Add(QOTBaseUnknown* object, const std::string& name) { named_.emplace_back(object, name); }

  std::string Of(QOTBaseUnknown* object) const {
    if (!object) return "null";
    for (const auto& [known, name] : named_) {
      if (known == object) return name;
    }
    return "new";
  }

 private:
  std::vector<std::pair<QOTBaseUnknown_var, std::string>> named_;
};

/// A pipe of five nodes N1 to N5 along x, 1000 mm apart and 100 mm across, which carries two layers: A from N1 to N4,
/// 20 mm thick and set back 100 mm at N1, and B from N3 back to N2 over it, 10 mm thick. A valve V with an empty
/// insulation W stands beside it. Each scene is a model of its own.
struct Scene {
  Scene() {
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
    std::string text;
    for (QOTBaseUnknown* object : list) text += (text.empty() ? "" : " ") + Name(object);
    return text;
  }

  const Model model = (TheModule(), Model());
  const OccurrenceHandle pipe = AddRoute(
      model.Root(), {.points = {{0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}, {3000, 0, 0}, {4000, 0, 0}}, .diameter = 100});
  const OccurrenceHandle a = Insulate(pipe, {1, 4, 20, 100});
  const OccurrenceHandle b = Insulate(pipe, {3, 2, 10});
  const QOTIRvxInsulatedRoute_var route{pipe};
  const QOTIRvxInsulated_var facade{pipe};
  const OccurrenceHandle valve =
      PlacePart(model.Root(), {.ports = {{{5000, 0, 0}, -QOTMathI, QOTMathK, {{"V_NominalSize", Value::Text("100")}}},
                                         {{5400, 0, 0}, QOTMathI, QOTMathK, {{"V_NominalSize", Value::Text("100")}}}},
                               .body = {{{5000, -75, -75}, {5400, 75, 75}}}});
  const OccurrenceHandle wrap = AddInsulation(valve);
  const QOTIRvxInsulated_var part{valve};
  ::test::Names names;
  /// What a row makes for its operation.
  OccurrenceHandle other;
  OccurrenceHandle second;
  QOTISpecObject_var feature;
  QOTListValQOTISpecObject_var points;
  std::unique_ptr<Record> record;
};

struct Row {
  const char* name;
  /// What the operation needs beyond the scene, made before anything is measured.
  std::function<void(Scene&)> prepare;
  /// Runs the operation and writes what its outputs hold.
  std::function<HRESULT(Scene&, std::ostream& outputs)> operation;
  /// What else the operation did, read afterwards.
  std::function<std::string(Scene&)> effect;
  /// The outputs and the effect of a run without a fault.
  std::string expected;
  /// The picture of the pipe after that run.
  std::string pipe = "";
  /// The codes of the operation's own failures.
  std::vector<HRESULT> failures = {E_FAIL};
  /// What the outputs hold after a failure.
  std::vector<std::string> reset = {""};
  /// The insulations that a failure may have changed before it came, and may even have removed.
  std::string touched = "";
  bool letsRaisedErrorsThrough = false;
  /// For the failures that the operation passes over: whether the outputs, the effect and the picture of the pipe
  /// are what it then gives.
  std::function<bool(HRESULT result, const std::string& given, const std::string& pipe)> passedOver = {};
  /// Whether the operation changes the model, and so makes edits that can fail.
  bool edits = true;
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

std::string Text(const QOTUnicodeString& text) { return text.Utf8(); }
std::string Millimetres(double metres) { return Rounded(1000 * metres); }

std::string RoutePicture(QOTBaseUnknown* route) {
  std::string text;
  for (const QOTMathPoint& point : GlobalPoints(route)) text += Rounded(point);
  return text;
}

/// Of a part's insulation: how many solids are shown, and the box of all of them.
std::string ShapeOf(QOTBaseUnknown* insulation) {
  int solids = 0;
  Box box;
  for (const QOTISpecObject_var& feature : ShownFeaturesOf(insulation)) {
    if (!As<Solid>(QOTEngTopoServices::GetSpecBody(feature))) continue;
    box.Add(GlobalSolid(feature)->Bounds());
    ++solids;
  }
  return std::to_string(solids) + (solids == 0 ? "" : " " + Rounded(box.low) + Rounded(box.high));
}

std::string AttributesOf(QOTBaseUnknown* insulation) {
  const QOTIRvxInsulationRoute_var view(insulation);
  QOTUnicodeString type;
  double thickness = 0;
  view->GetInsulationType(type);
  view->GetInsulationThickness(thickness);
  return Text(type) + " " + Millimetres(thickness);
}

std::string RadiiOf(const Scene& scene) {
  std::string radii;
  for (QOTBaseUnknown* insulation : {scene.a.Get(), scene.b.Get()}) {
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

bool IsOneOf(const std::string& given, const std::vector<std::string>& allowed) {
  return std::ranges::count(allowed, given) > 0;
}

/// Each picture that a route may show, when each of its layers may be any one of its choices.
std::vector<std::string> EachOf(const std::string& route, const std::vector<std::vector<std::string>>& layers) {
  std::vector<std::string> pictures{route};
  for (const std::vector<std::string>& choices : layers) {
    std::vector<std::string> longer;
    for (const std::string& picture : pictures) {
      for (const std::string& layer : choices) longer.push_back(picture + " | " + layer);
    }
    pictures = longer;
  }
  return pictures;
}

constexpr char kRoute[] = "(0 0 0)(1000 0 0)(2000 0 0)(3000 0 0)(4000 0 0)";
constexpr char kA[] = "1-4 (100 0 0) (3000 0 0) 140";
constexpr char kB[] = "3-2 (1000 0 0) (2000 0 0) 160";
/// A sized again for no thickness of its own, as when its thickness cannot be read.
constexpr char kBareA[] = "1-4 (100 0 0) (3000 0 0) 100";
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
  return [=](Scene& s, std::ostream& out) {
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
  for (int i = 0; i < count; ++i) own->AddPoint(AddPoint(insulation, {}), QOTIWqmGeomRoute::kLast, true);
}

QOTIRvxInsulationRoute_var ViewOf(QOTBaseUnknown* insulation) { return insulation; }

using Reading = HRESULT (QOTIRvxInsulationRoute::*)(double&);
using Naming = HRESULT (QOTIRvxInsulationRoute::*)(QOTUnicodeString&);

/// Reads a length of A, or of B, in millimetres, into an output that comes in holding something.
std::function<HRESULT(Scene&, std::ostream&)> ReadOf(Reading read, bool ofB = false) {
  return [=](Scene& s, std::ostream& out) {
    double value = 7;
    const HRESULT result = (*ViewOf(ofB ? s.b : s.a).*read)(value);
    out << Millimetres(value);
    return result;
  };
}

std::function<HRESULT(Scene&, std::ostream&)> ReadOf(Naming read) {
  return [=](Scene& s, std::ostream& out) {
    QOTUnicodeString text = "stale";
    const HRESULT result = (*ViewOf(s.a).*read)(text);
    out << Text(text);
    return result;
  };
}

/// Makes A's ends its nodes themselves.
void MakeEndsPlain(Scene& s) {
  QOTListValQOTBaseUnknown_var users;
  QOTIStructureAnalyse_var(EndPointOf(s.a, 1))->ListUsers("QOTIPVQSplit", users);
  const QOTIPVQSplit_var split = users[1];
  for (const auto limit : {QOTIPVQSplit::kFirstLimit, QOTIPVQSplit::kSecondLimit}) {
    QOTISpecObject_var node;
    QOTIPVQPointOnCurve_var(EndPointOf(s.a, limit))->GetReferencePoint(node);
    split->SetLimit(node, limit);
  }
  Update(s.a);
}

/// A row of an operation that only reads, from the scene as it is.
Row Query(Row row) {
  row.pipe = kScene;
  row.letsRaisedErrorsThrough = true;
  row.edits = false;
  return row;
}

std::string aToN5Text() { return std::string(kRoute) + " | 1-5 (100 0 0) (4000 0 0) 140 | " + kB; }

std::vector<Row> Rows() {
  const std::string aToN5 = std::string(kRoute) + " | 1-5 (100 0 0) (4000 0 0) 140 | " + kB;
  return {
      // The facade, and the insulated route.
      Query({.name = "CheckSpanOverlap",
             .operation =
                 [](Scene& s, std::ostream& out) {
                   int verdict = 7;
                   const HRESULT result = s.facade->CheckSpanOverlap(3, 2, &verdict);
                   out << verdict;
                   return result;
                 },
             .expected = "0",
             .failures = {E_FAIL, E_INVALIDARG},
             .reset = {"0", "-1"}}),
      {.name = "InsulateSpan",
       .prepare = [](Scene& s) { s.other = AddInsulation(s.pipe); },
       .operation = [](Scene& s, std::ostream&) { return s.facade->InsulateSpan(s.other, 2, 3, "Foam", 0.02); },
       .effect = [](Scene& s) { return AttributesOf(s.other); },
       .expected = "Foam 20",
       .pipe = kScene + " | 2-3 (1000 0 0) (2000 0 0) 200",
       .failures = {E_FAIL, E_INVALIDARG},
       // The attributes are written without a look at the results. A layer whose span cannot be read does not count
       // beneath the new one.
       .passedOver =
           [](HRESULT, const std::string& given, const std::string& pipe) {
             return (IsOneOf(given, {" 20", "Foam 0"}) && pipe == kScene + " | 2-3 (1000 0 0) (2000 0 0) 200") ||
                    (given == "Foam 20" && IsOneOf(pipe, EachOf(kScene, {{"2-3 (1000 0 0) (2000 0 0) 160",
                                                                          "2-3 (1000 0 0) (2000 0 0) 180"}})));
           }},
      {.name = "InsulateSpanOfAHose",
       .prepare =
           [](Scene& s) {
             s.other =
                 AddRoute(s.model.Root(),
                          {.points = {{0, 0, 900}, {1000, 0, 900}, {2000, 0, 900}, {3000, 0, 900}}, .flexible = true});
             s.second = AddInsulation(s.other);
           },
       .operation =
           [](Scene& s, std::ostream&) {
             const ScopedVariable migrated(QOTOrzNewFlexMigration::kVariable);
             return QOTIRvxInsulated_var(s.other)->InsulateSpan(s.second, 2, 3, "Foam", 0.02);
           },
       .effect = [](Scene& s) { return PictureOf(s.other); },
       .expected = "(0 0 900)(1000 0 900)(2000 0 900)(3000 0 900) | 2-3 (1000 0 900) (2000 0 900) 140",
       .pipe = kScene,
       .failures = {E_FAIL, E_INVALIDARG},
       // The attributes are written without a look at the results.
       .passedOver =
           [](HRESULT, const std::string& given, const std::string& pipe) {
             return given == "(0 0 900)(1000 0 900)(2000 0 900)(3000 0 900) | 2-3 (1000 0 900) (2000 0 900) 140" &&
                    pipe == kScene;
           }},
      {.name = "RemoveOneInsulation",
       .operation = [](Scene& s, std::ostream&) { return s.facade->RemoveInsulations({s.b}); },
       .pipe = std::string(kRoute) + " | " + kA,
       .touched = "B",
       .letsRaisedErrorsThrough = true,
       // The layer that is left is sized again: a thickness that cannot be read is none.
       .passedOver =
           [](HRESULT, const std::string& given, const std::string& pipe) {
             return given.empty() && pipe == std::string(kRoute) + " | " + kBareA;
           }},
      {.name = "RemoveAllInsulations",
       .operation = [](Scene& s, std::ostream&) { return s.facade->RemoveInsulations({}); },
       .pipe = kRoute,
       .touched = "AB",
       .letsRaisedErrorsThrough = true},
      {.name = "SetInsulationAttributes",
       .operation = [](Scene& s, std::ostream&) { return s.facade->SetInsulationAttributes(s.a, "Foam", 0.03); },
       .effect = [](Scene& s) { return AttributesOf(s.a); },
       .expected = "Foam 30",
       .pipe = std::string(kRoute) + " | 1-4 (100 0 0) (3000 0 0) 160 | 3-2 (1000 0 0) (2000 0 0) 180",
       .touched = "AB",
       .letsRaisedErrorsThrough = true,
       .passedOver = [](HRESULT, const std::string& given,
                        const std::string& pipe) { return given == "Foam 30" && IsOneOf(pipe, kResized); }},
      {.name = "SetInsulationType",
       .operation = [](Scene& s, std::ostream&) { return s.facade->SetInsulationType(s.a, "Foam"); },
       .effect = [](Scene& s) { return AttributesOf(s.a); },
       .expected = "Foam 20",
       .pipe = kScene,
       .letsRaisedErrorsThrough = true},
      {.name = "SetInsulationThickness",
       .operation = [](Scene& s, std::ostream&) { return s.facade->SetInsulationThickness(s.a, 0.03); },
       .effect = [](Scene& s) { return AttributesOf(s.a); },
       .expected = "Mineral wool 30",
       .pipe = kScene,
       .letsRaisedErrorsThrough = true},
      {.name = "ResizeInsulationLayers",
       .prepare =
           [](Scene& s) {
             SetAttributes(s.a, {{"V_InsulationThickness", Value::Length(0.03)}});
           },
       .operation = [](Scene& s, std::ostream&) { return s.facade->ResizeInsulationLayers(); },
       .pipe = std::string(kRoute) + " | 1-4 (100 0 0) (3000 0 0) 160 | 3-2 (1000 0 0) (2000 0 0) 180",
       .touched = "AB",
       .passedOver = [](HRESULT, const std::string& given,
                        const std::string& pipe) { return given.empty() && IsOneOf(pipe, kResized); }},
      Query(
          {.name = "GetLayerThicknessOnSpan",
           .operation =
               [](Scene& s, std::ostream& out) {
                 double sum = 7;
                 int count = 7;
                 const HRESULT result = s.route->GetLayerThicknessOnSpan(2, 3, &sum, &count);
                 out << Millimetres(sum) << " " << count;
                 return result;
               },
           .expected = "30 2",
           // A layer whose span cannot be read is not counted, and one whose thickness cannot be read counts for none.
           .passedOver =
               [](HRESULT, const std::string& given, const std::string&) {
                 return IsOneOf(given, {"10 1", "20 1", "0 0", "10 2", "20 2"});
               }}),
      Query({.name = "GetInsulationsContainingSpan",
             .operation =
                 [](Scene& s, std::ostream& out) {
                   QOTCountedList insulations = Lending(s.valve);
                   const HRESULT result = s.route->GetInsulationsContainingSpan(3, 2, insulations, nullptr);
                   out << s.Names(insulations);
                   return result;
                 },
             .expected = "A B",
             .failures = {E_INVALIDARG, E_FAIL},
             .passedOver =
                 [](HRESULT, const std::string& given, const std::string&) {
                   return IsOneOf(given, {"A", "B"});
                 }}),
      Query({.name = "GetInsulationsContainingSpanBeneath",
             .operation =
                 [](Scene& s, std::ostream& out) {
                   QOTCountedList insulations = Lending(s.valve);
                   const HRESULT result = s.route->GetInsulationsContainingSpan(2, 3, insulations, s.b);
                   out << s.Names(insulations);
                   return result;
                 },
             .expected = "A",
             .failures = {E_INVALIDARG, E_FAIL},
             // Without the reference's size, nothing is smaller.
             .passedOver = [](HRESULT, const std::string& given, const std::string&) { return given.empty(); }}),
      {.name = "SyncInsulationSweepParameters",
       .prepare = [](Scene& s) { QOTIWqmGeomRoute_var(GeomRouteFeatureOf(s.pipe))->SetDefaultBendRadius(150); },
       .operation = [](Scene& s, std::ostream&) { return s.route->SyncInsulationSweepParameters(); },
       .effect = RadiiOf,
       .expected = "150 150",
       .pipe = kScene,
       .failures = {E_FAIL, E_INVALIDARG},
       .touched = "AB",
       // An insulation whose geometric route cannot be read is left as it was.
       .passedOver =
           [](HRESULT, const std::string& given, const std::string& pipe) {
             return pipe == kScene && IsOneOf(given, {"0 150", "150 0"});
           }},
      {.name = "UpdateAllInsulations",
       .prepare =
           [](Scene& s) {
             MovePoint(RoutePoint(s.pipe, 4), {3000, 0, 500});
             Update(s.pipe);
           },
       .operation = [](Scene& s, std::ostream&) { return s.route->UpdateAllInsulations(); },
       .pipe =
           "(0 0 0)(1000 0 0)(2000 0 0)(3000 0 500)(4000 0 0) | 1-4 (100 0 0) (3000 0 500) 140 | " + std::string(kB),
       .touched = "AB",
       .letsRaisedErrorsThrough = true,
       // The results of the updates are not looked at: an insulation may keep its last shape.
       .passedOver =
           [](HRESULT, const std::string& given, const std::string& pipe) {
             return given.empty() &&
                    pipe == "(0 0 0)(1000 0 0)(2000 0 0)(3000 0 500)(4000 0 0) | " + std::string(kA) + " | " + kB;
           }},
      Query({.name = "GetInsulationsAtPoint",
             .operation =
                 [](Scene& s, std::ostream& out) {
                   bool found = true;
                   QOTCountedList insulations = Lending(s.valve);
                   const HRESULT result = s.route->GetInsulationsAtPoint({1500, 0, 0}, s.pipe, &found, &insulations);
                   out << (found ? "found" : "none") << " " << s.Names(insulations);
                   return result;
                 },
             .expected = "found A B",
             .failures = {E_FAIL, E_INVALIDARG},
             .reset = {"none "}}),
      Query({.name = "GetInsulationsAtNode",
             .operation = LookUp(&QOTIRvxInsulatedRoute::GetInsulationsAtNode, 2),
             .expected = "found A B",
             .failures = {E_FAIL, E_INVALIDARG},
             .reset = {"none "}}),
      Query({.name = "GetInsulationsAtTheNodeItself",
             .operation = LookUp(&QOTIRvxInsulatedRoute::GetInsulationsAtNode, 3, true),
             .expected = "found A B",
             .failures = {E_FAIL, E_INVALIDARG},
             .reset = {"none "}}),
      Query({.name = "GetInsulationsPassingPoint",
             .operation = LookUp(&QOTIRvxInsulatedRoute::GetInsulationsPassingPoint, 2),
             .expected = "found A",
             .failures = {E_FAIL, E_INVALIDARG},
             .reset = {"none "}}),
      Query({.name = "GetInsulationsEndingAtNode",
             .operation =
                 [](Scene& s, std::ostream& out) {
                   const int node = 2;
                   bool found = true;
                   QOTCountedList insulations = Lending(s.valve);
                   QOTCountedList endPoints = Lending(s.valve);
                   QOTRawCollint atFirstEnd{7};
                   const HRESULT result = s.route->GetInsulationsEndingAtNode(&node, nullptr, &found, &insulations,
                                                                              &endPoints, &atFirstEnd);
                   out << (found ? "found" : "none") << " " << s.Names(insulations) << " / " << s.Names(endPoints)
                       << " / " << Indices(atFirstEnd);
                   return result;
                 },
             .expected = "found B / B2 / 0",
             .failures = {E_FAIL, E_INVALIDARG},
             .reset = {"none  /  / "}}),
      Query({.name = "CheckNodeIsInsulationEnd",
             .operation = [](Scene& s, std::ostream&) { return s.route->CheckNodeIsInsulationEnd(5); }}),
      Query({.name = "GetInsulationInfo",
             .operation =
                 [](Scene& s, std::ostream& out) {
                   QOTListValQOTBaseUnknown_var insulations{s.valve};
                   QOTListValQOTBaseUnknown_var points1{s.valve};
                   QOTListValQOTBaseUnknown_var points2{s.valve};
                   QOTRawCollint indices1{7};
                   QOTRawCollint indices2{7};
                   QOTListValQOTMathPoint positions1{{7, 7, 7}};
                   QOTListValQOTMathPoint positions2{{7, 7, 7}};
                   const HRESULT result = s.route->GetInsulationInfo(insulations, 0, 0, &points1, &points2, &indices1,
                                                                     &indices2, &positions1, &positions2);
                   out << s.Names(insulations) << " / " << s.Names(points1) << " / " << s.Names(points2) << " / "
                       << Indices(indices1) << " / " << Indices(indices2) << " / " << Positions(positions1) << " / "
                       << Positions(positions2);
                   return result;
                 },
             .expected = "A B / A1 B1 / A2 B2 / 1 3 / 4 2 / (0 0 0)(2000 0 0) / (3000 0 0)(1000 0 0)",
             .failures = {E_FAIL, E_INVALIDARG},
             .reset = {" /  /  /  /  /  / "}}),
      Query({.name = "GetInsulationsCoveringNode",
             .operation =
                 [](Scene& s, std::ostream& out) {
                   OwnedList list;
                   const HRESULT result = s.route->GetInsulationsCoveringNode(3, list.Out());
                   out << (list.IsGiven() ? "" : "no list ") << s.Names(list.Take());
                   return result;
                 },
             .expected = "A B",
             // An insulation whose span cannot be read is passed over.
             .passedOver =
                 [](HRESULT, const std::string& given, const std::string&) {
                   return IsOneOf(given, {"A", "B"});
                 }}),
      {.name = "RelinkInsulationsAtRouteEnd",
       .prepare = [](Scene& s) { GiveOwnPoints(s.a, 4); },
       .operation = [](Scene& s, std::ostream&) { return s.route->RelinkInsulationsAtRouteEnd(-1, 0, nullptr); },
       .effect = [](Scene& s) { return RoutePicture(s.a); },
       .expected = "(0 0 0)(0 0 0)(0 0 0)(4000 0 0)",
       .pipe = kScene,
       .touched = "A",
       // An insulation whose own points, span, geometric route or part cannot be read is left as it was.
       .passedOver = [](HRESULT, const std::string& given,
                        const std::string& pipe) { return given == "(0 0 0)(0 0 0)(0 0 0)(0 0 0)" && pipe == kScene; }},
      {.name = "MoveInsulationEndsToNode",
       .operation = [](Scene& s, std::ostream&) { return s.route->MoveInsulationEndsToNode(RoutePoint(s.pipe, 5), 4); },
       .pipe = aToN5,
       .failures = {E_FAIL, E_INVALIDARG},
       .touched = "A",
       // The split and the part are updated without a look at the results, so the solid may not have followed yet.
       .passedOver =
           [](HRESULT, const std::string& given, const std::string& pipe) {
             return given.empty() && pipe == std::string(kRoute) + " | 1-5 (100 0 0) (3000 0 0) 140 | " + kB;
           }},
      {.name = "ReattachInsulationsAfterEdit",
       .prepare =
           [](Scene& s) {
             s.record = std::make_unique<Record>(s.route);
             s.other = AddRoute(s.model.Root(),
                                {.points = {{0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}, {3000, 0, 0}, {4000, 0, 0}}});
           },
       .operation =
           [](Scene& s, std::ostream&) {
             return s.record->ReattachTo(s.other, true, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5});
           },
       .effect = [](Scene& s) { return PictureOf(s.other); },
       .expected = kScene,
       .pipe = kRoute,
       .touched = "AB",
       .letsRaisedErrorsThrough = true,
       // The layers are sized again on the route that they reach: one whose span cannot be read counts beneath none,
       // and a thickness that cannot be read is none.
       .passedOver =
           [](HRESULT, const std::string& given, const std::string& pipe) {
             const std::string a = std::string(kRoute) + " | " + kA;
             const std::string bareA = std::string(kRoute) + " | " + kBareA;
             return pipe == kRoute &&
                    IsOneOf(given, {a + " | 3-2 (1000 0 0) (2000 0 0) 120", bareA + " | 3-2 (1000 0 0) (2000 0 0) 120",
                                    a + " | 3-2 (1000 0 0) (2000 0 0) 140"});
           }},
      {.name = "SplitInsulationsAtNode",
       .operation =
           [](Scene& s, std::ostream& out) {
             const QOTListPtrQOTBaseUnknown insulations{s.a};
             const int nodeA = 2;
             const int nodeB = 3;
             QOTCountedList created = Lending(s.valve);
             const HRESULT result = s.route->SplitInsulationsAtNode(&insulations, &nodeA, &nodeB, &created);
             out << s.Names(created);
             return result;
           },
       .expected = "new",
       .pipe = std::string(kRoute) + " | 1-2 (100 0 0) (1000 0 0) 140 | " + kB + " | 3-4 (2000 0 0) (3000 0 0) 140",
       .touched = "A",
       .letsRaisedErrorsThrough = true,
       // An insulation whose ends cannot be read is not cut. The cut end is updated without a look at the result.
       .passedOver =
           [](HRESULT result, const std::string& given, const std::string& pipe) {
             if (result == S_FALSE) return given.empty() && pipe == kScene;
             return given == "new" && pipe == std::string(kRoute) + " | 1-2 (100 0 0) (3000 0 0) 140 | " + kB +
                                                  " | 3-4 (2000 0 0) (3000 0 0) 140";
           }},
      {.name = "RelinkInsulationEnds",
       .prepare = [](Scene& s) { s.feature = EndPointOf(s.a, 2); },
       .operation =
           [](Scene& s, std::ostream&) {
             const int node = 5;
             const QOTListPtrQOTBaseUnknown insulations{s.a};
             const QOTListPtrQOTBaseUnknown endPoints{s.feature};
             const QOTRawCollint atFirstEnd{0};
             return s.route->RelinkInsulationEnds(&node, &node, &insulations, &endPoints, &atFirstEnd);
           },
       .pipe = aToN5,
       .touched = "A",
       .letsRaisedErrorsThrough = true,
       // The split and the part are updated without a look at the results, so the solid may not have followed yet.
       .passedOver =
           [](HRESULT, const std::string& given, const std::string& pipe) {
             return given.empty() && pipe == std::string(kRoute) + " | 1-5 (100 0 0) (3000 0 0) 140 | " + kB;
           }},

      // The insulation route.
      Query({.name = "GetInsulationType",
             .operation = ReadOf(&QOTIRvxInsulationRoute::GetInsulationType),
             .expected = "Mineral wool"}),
      Query({.name = "GetInsulationThickness",
             .operation = ReadOf(&QOTIRvxInsulationRoute::GetInsulationThickness),
             .expected = "20",
             // What cannot be read is no thickness.
             .passedOver = [](HRESULT, const std::string& given, const std::string&) { return given == "0"; }}),
      Query({.name = "GetInsulationLength",
             .operation = ReadOf(&QOTIRvxInsulationRoute::GetInsulationLength),
             .expected = "2900",
             .reset = {"0"}}),
      Query({.name = "GetNominalSize",
             .prepare =
                 [](Scene& s) {
                   SetAttributes(s.a, {{"V_NominalSize", Value::Text("DN100")}});
                 },
             .operation = ReadOf(&QOTIRvxInsulationRoute::GetNominalSize),
             .expected = "DN100"}),
      Query({.name = "GetGeomRoute",
             .operation =
                 [](Scene& s, std::ostream& out) {
                   QOTIWqmGeomRoute_var geometry(GeomRouteFeatureOf(s.b));
                   const HRESULT result = ViewOf(s.a)->GetGeomRoute(geometry);
                   out << (geometry == GeomRouteFeatureOf(s.a) ? "own" : geometry ? "other" : "null");
                   return result;
                 },
             .expected = "own",
             .reset = {"null"}}),
      Query({.name = "GetGeomRoutePoint",
             .prepare = [](Scene& s) { GiveOwnPoints(s.a, 1); },
             .operation =
                 [](Scene& s, std::ostream& out) {
                   QOTBaseUnknown_var point;
                   const HRESULT result = ViewOf(s.a)->GetGeomRoutePoint(1, *point.Put());
                   out << (point ? Rounded(GlobalPosition(point)) : "null");
                   return result;
                 },
             .expected = "(0 0 0)",
             .reset = {"null"}}),
      Query({.name = "GetSectionThickness",
             .operation = ReadOf(&QOTIRvxInsulationRoute::GetSectionThickness),
             .expected = "20",
             .reset = {"0"}}),
      Query({.name = "GetSectionOuterSize",
             .operation = ReadOf(&QOTIRvxInsulationRoute::GetSectionOuterSize, true),
             .expected = "160",
             .reset = {"0"}}),
      Query({.name = "GetSpan",
             .operation =
                 [](Scene& s, std::ostream& out) {
                   int start = 7;
                   int end = 7;
                   const HRESULT result = ViewOf(s.b)->GetSpan(start, end);
                   out << start << " " << end;
                   return result;
                 },
             .expected = "3 2",
             .reset = {"0 0"}}),
      Query({.name = "GetNbGeomRoutePoints",
             .prepare = [](Scene& s) { GiveOwnPoints(s.a, 2); },
             .operation =
                 [](Scene& s, std::ostream& out) {
                   int count = 7;
                   const HRESULT result = ViewOf(s.a)->GetNbGeomRoutePoints(count);
                   out << count;
                   return result;
                 },
             .expected = "2",
             .reset = {"0"},
             // An insulation without a geometric route counts no points.
             .passedOver = [](HRESULT, const std::string& given, const std::string&) { return given == "0"; }}),
      Query({.name = "GetEndPoints",
             .operation =
                 [](Scene& s, std::ostream& out) {
                   QOTBaseUnknown_var first;
                   QOTBaseUnknown_var second;
                   double position1 = 7;
                   double position2 = 7;
                   const HRESULT result = ViewOf(s.a)->GetEndPoints(first.Put(), second.Put(), &position1, &position2);
                   out << s.Name(first) << " " << s.Name(second) << " " << Rounded(position1) << " "
                       << Rounded(position2);
                   return result;
                 },
             .expected = "A1 A2 100 3000",
             .reset = {"null null 0 0"}}),
      Query({.name = "GetEnds",
             .operation =
                 [](Scene& s, std::ostream& out) {
                   QOTBaseUnknown_var node1;
                   QOTBaseUnknown_var node2;
                   QOTBaseUnknown_var point1;
                   QOTBaseUnknown_var point2;
                   int index1 = 7;
                   int index2 = 7;
                   const HRESULT result =
                       ViewOf(s.b)->GetEnds(node1.Put(), node2.Put(), &index1, &index2, point1.Put(), point2.Put());
                   out << s.Name(node1) << " " << s.Name(node2) << " " << index1 << " " << index2 << " "
                       << s.Name(point1) << " " << s.Name(point2);
                   return result;
                 },
             .expected = "N3 N2 3 2 B1 B2",
             .reset = {"null null 0 0 null null"}}),
      {.name = "RelinkEnd",
       .prepare =
           [](Scene& s) {
             s.points = {EndPointOf(s.a, 2)};
             QOTIPVQPointOnCurve_var(s.points[1])->GetReferencePoint(s.feature);
           },
       .operation =
           [](Scene& s, std::ostream&) {
             return ViewOf(s.a)->RelinkEnd(s.points[1], RoutePoint(s.pipe, 5), s.pipe, nullptr);
           },
       .effect = [](Scene& s) { return IsDeleted(s.feature) ? "old node gone" : "old node kept"; },
       .expected = "old node gone",
       .pipe = aToN5,
       .touched = "A",
       .letsRaisedErrorsThrough = true,
       // The split and the part are updated without a look at the results, so the solid may not have followed yet.
       // Whether the old node is used, and its removal, fail without a word.
       .passedOver =
           [](HRESULT, const std::string& given, const std::string& pipe) {
             return IsOneOf(given, {"old node gone", "old node kept"}) &&
                    IsOneOf(pipe, {std::string(kRoute) + " | 1-5 (100 0 0) (3000 0 0) 140 | " + kB, aToN5Text()});
           }},
      {.name = "RelinkEndAtALength",
       .prepare =
           [](Scene& s) {
             s.points = {EndPointOf(s.a, 2)};
             QOTIPVQPointOnCurve_var(s.points[1])->GetReferencePoint(s.feature);
           },
       .operation =
           [](Scene& s, std::ostream&) {
             const double length = 0.5;
             return ViewOf(s.a)->RelinkEnd(s.points[1], RoutePoint(s.pipe, 5), s.pipe, &length);
           },
       .effect = [](Scene& s) { return IsDeleted(s.feature) ? "old node gone" : "old node kept"; },
       .expected = "old node gone",
       .pipe = std::string(kRoute) + " | 1-5 (100 0 0) (3500 0 0) 140 | " + kB,
       .touched = "A",
       .letsRaisedErrorsThrough = true,
       // As without a length.
       .passedOver =
           [](HRESULT, const std::string& given, const std::string& pipe) {
             return IsOneOf(given, {"old node gone", "old node kept"}) &&
                    IsOneOf(pipe, {std::string(kRoute) + " | 1-5 (100 0 0) (3000 0 0) 140 | " + kB,
                                   std::string(kRoute) + " | 1-5 (100 0 0) (3500 0 0) 140 | " + kB});
           }},
      {.name = "RelinkAPlainEnd",
       .prepare =
           [](Scene& s) {
             MakeEndsPlain(s);
             s.feature = EndPointOf(s.a, 2);
           },
       .operation =
           [](Scene& s, std::ostream&) {
             return ViewOf(s.a)->RelinkEnd(s.feature, RoutePoint(s.pipe, 5), s.pipe, nullptr);
           },
       .pipe = std::string(kRoute) + " | 1-5 (0 0 0) (4000 0 0) 140 | " + kB,
       .touched = "A",
       .letsRaisedErrorsThrough = true,
       // The split and the part are updated without a look at the results, so the solid may not have followed yet.
       .passedOver =
           [](HRESULT, const std::string& given, const std::string& pipe) {
             return given.empty() && pipe == std::string(kRoute) + " | 1-5 (0 0 0) (3000 0 0) 140 | " + kB;
           }},
      {.name = "ReimportCurve",
       .prepare =
           [](Scene& s) {
             QOTIPVQPointOnCurve_var(EndPointOf(s.a, 1))->GetCurve(s.feature);
             MovePoint(RoutePoint(s.pipe, 4), {3000, 0, 500});
             Update(s.pipe);
           },
       .operation = [](Scene& s, std::ostream&) { return ViewOf(s.a)->ReimportCurve(s.pipe); },
       .effect = [](Scene& s) { return IsDeleted(s.feature) ? "old curve gone" : "old curve kept"; },
       .expected = "old curve gone",
       // The insulation now follows a newer import of the route's curve, and so is listed after the other; and it
       // follows the route's point that had moved.
       .pipe = "(0 0 0)(1000 0 0)(2000 0 0)(3000 0 500)(4000 0 0) | " + std::string(kB) +
               " | 1-4 (100 0 0) (3000 0 500) 140",
       .touched = "A",
       .letsRaisedErrorsThrough = true,
       // The old curve is removed, and the insulation updated, without a look at the results.
       .passedOver =
           [](HRESULT, const std::string& given, const std::string& pipe) {
             const std::string moved = "(0 0 0)(1000 0 0)(2000 0 0)(3000 0 500)(4000 0 0) | " + std::string(kB);
             return IsOneOf(given, {"old curve gone", "old curve kept"}) &&
                    IsOneOf(pipe, {moved + " | 1-4 (100 0 0) (3000 0 500) 140", moved + " | " + kA});
           }},
      {.name = "RecreateEndPoints",
       .prepare = MakeEndsPlain,
       .operation =
           [](Scene& s, std::ostream& out) {
             QOTBaseUnknown_var first;
             QOTBaseUnknown_var second;
             const HRESULT result = ViewOf(s.a)->RecreateEndPoints(first.Put(), second.Put());
             out << s.Name(first) << " " << s.Name(second);
             s.points = {QOTISpecObject_var(first), QOTISpecObject_var(second)};
             return result;
           },
       .effect = [](Scene& s) -> std::string {
         return s.points[1] == EndPointOf(s.a, 1) && s.points[2] == EndPointOf(s.a, 2) ? "limits" : "not limits";
       },
       .expected = "new new / limits",
       .pipe = std::string(kRoute) + " | 1-4 (0 0 0) (3000 0 0) 140 | " + kB,
       .reset = {"null null"},
       .touched = "A",
       .letsRaisedErrorsThrough = true},
      Query(
          {.name = "GetNodeIndexOfAxis",
           .prepare =
               [](Scene& s) {
                 s.other = AddRoute(s.model.Root(), {.points = {{4500, 0, 0}, {4800, 0, 0}}});
                 ConnectToPort(s.other, 2, s.valve, 1);
                 QOTIRvxRoute_var(s.other)->ListPoints(s.points);
                 QOTBaseUnknown_var port;
                 QOTIWqmGeomPortPoint_var(s.points[2])->GetPortReference(port.Put());
                 s.feature = port;
               },
           .operation =
               [](Scene& s, std::ostream& out) {
                 QOTBoolean isAxisSystem = 7;
                 int index = 7;
                 const HRESULT result = ViewOf(s.a)->GetNodeIndexOfAxis(s.feature, s.points, isAxisSystem, index);
                 out << int{isAxisSystem} << " " << index;
                 return result;
               },
           .expected = "1 2",
           .failures = {E_INVALIDARG},
           .reset = {"0 -1"},
           // A point whose port cannot be read is passed over, and so is a node that is not seen to be an axis system.
           .passedOver =
               [](HRESULT, const std::string& given, const std::string&) {
                 return IsOneOf(given, {"1 -1", "0 -1"});
               }}),

      // The insulated part.
      Query({.name = "CheckNotAlreadyInsulated",
             .operation = [](Scene& s, std::ostream&) { return s.part->CheckNotAlreadyInsulated(0); },
             .failures = {E_FAIL, E_INVALIDARG}}),
      Query({.name = "ComputeInsulationPorts",
             .operation =
                 [](Scene& s, std::ostream& out) {
                   // Each output holds something that it is to lose, as a caller's lists of an earlier analysis.
                   int count = 7;
                   QOTListValQOTBaseUnknown_var ports{s.valve};
                   QOTRawCollint stale{9};
                   QOTRawCollPV groups{&stale};
                   QOTListValQOTUnicodeString sizes{"stale"};
                   const HRESULT result = s.part->ComputeInsulationPorts(count, ports, groups, sizes);
                   out << count << " / " << s.Names(ports) << " /";
                   for (void* group : groups) {
                     out << " " << Indices(*static_cast<QOTRawCollint*>(group));
                     if (group != &stale) delete static_cast<QOTRawCollint*>(group);
                   }
                   out << " /";
                   for (const QOTUnicodeString& size : sizes) out << " " << Text(size);
                   return result;
                 },
             .expected = "2 / V1 V2 / 1 2 / 100",
             .failures = {E_FAIL},
             .reset = {"0 /  / /"}}),
      {.name = "CreateInsulationShape",
       .operation =
           [](Scene& s, std::ostream&) {
             return s.part->CreateInsulationShape(s.wrap, 2, 1, "Foam", 0.025, nullptr, nullptr, nullptr, nullptr);
           },
       .effect = [](Scene& s) { return ShapeOf(s.wrap); },
       .expected = "1 (5000 -225 -225)(5400 225 225)",
       .pipe = kScene,
       .failures = {E_FAIL, E_INVALIDARG},
       // A box that cannot be read has no size.
       .passedOver = [](HRESULT, const std::string& given,
                        const std::string& pipe) { return given == "1 (5000 -25 -25)(5400 25 25)" && pipe == kScene; }},
      {.name = "CreateInsulationShapeOfADuct",
       .prepare =
           [](Scene& s) {
             // Only the first port has a wall, so that one read could make the duct look as though it had none.
             const auto port = [](const QOTMathPoint& origin, const QOTMathVector& direction, double wall) {
               return PortSpec{origin,
                               direction,
                               QOTMathK,
                               {{"V_EquivalentDiameter", Value::Text("400")},
                                {"V_Width", Value::Length(0.4)},
                                {"V_Height", Value::Length(0.2)},
                                {"V_WallThickness", Value::Length(wall)}}};
             };
             s.other = PlacePart(s.model.Root(),
                                 {.discipline = kHvacDiscipline,
                                  .ports = {port({6000, 0, 0}, -QOTMathI, 0.001), port({6600, 0, 0}, QOTMathI, 0)}});
             s.second = AddInsulation(s.other);
           },
       .operation =
           [](Scene& s, std::ostream&) {
             return QOTIRvxInsulated_var(s.other)->CreateInsulationShape(s.second, 1, 1, "Foam", 0.025, nullptr,
                                                                         nullptr, nullptr, nullptr);
           },
       .effect = [](Scene& s) { return ShapeOf(s.second); },
       // The section of the ports with their walls, 402 by 202, and the insulation around it.
       .expected = "1 (6000 -226 -126)(6600 226 126)",
       .pipe = kScene,
       .failures = {E_FAIL, E_INVALIDARG},
       // A section that cannot be read whole is none, as for a part of another kind: the duct, which has no box, is
       // then as thick as its insulation, but never swept as its inside alone.
       .passedOver = [](HRESULT, const std::string& given,
                        const std::string& pipe) { return given == "1 (6000 -25 -25)(6600 25 25)" && pipe == kScene; }},
      {.name = "RemovePartInsulation",
       .prepare =
           [](Scene& s) {
             s.part->CreateInsulationShape(s.wrap, 2, 1, "Foam", 0.025, nullptr, nullptr, nullptr, nullptr);
           },
       .operation = [](Scene& s, std::ostream&) { return s.part->RemoveInsulations({}); },
       .effect = [](Scene& s) { return IsDeleted(s.wrap) ? "gone" : "kept"; },
       .expected = "gone",
       .pipe = kScene,
       .letsRaisedErrorsThrough = true},
  };
}

class CallFailureTest : public testing::TestWithParam<Row> {};

/// The outputs of an operation that succeeded, and what else it did.
std::string Given(const Row& row, Scene& scene, const std::string& outputs) {
  if (!row.effect) return outputs;
  return outputs + (outputs.empty() ? "" : " / ") + row.effect(scene);
}

TEST_P(CallFailureTest, FailsOrGivesWhatItGivesWithoutTheFault) {
  const Row& row = GetParam();
  {
    Scene scene;
    if (row.prepare) row.prepare(scene);
    std::ostringstream outputs;
    ASSERT_EQ(row.operation(scene, outputs), S_OK);
    EXPECT_EQ(Given(row, scene, outputs.str()), row.expected);
    EXPECT_EQ(PictureOf(scene.pipe), row.pipe);
  }

  SweepFaults(
      [&](const Attempt& attempt) {
        Scene scene;
        if (row.prepare) row.prepare(scene);
        const std::string route = RoutePicture(scene.pipe);
        const std::array layers{std::tuple{'A', scene.a, LayerOf(scene.a)}, std::tuple{'B', scene.b, LayerOf(scene.b)}};
        std::ostringstream outputs;
        const HRESULT result = attempt([&] { return row.operation(scene, outputs); });
        if (SUCCEEDED(result) && result != kRaisedThrough) {
          const std::string given = Given(row, scene, outputs.str());
          const std::string pipe = PictureOf(scene.pipe);
          if (given == row.expected && pipe == row.pipe) return;
          EXPECT_TRUE(row.passedOver && row.passedOver(result, given, pipe))
              << result << " gives " << given << "\nand leaves " << pipe;
          return;
        }

        EXPECT_TRUE(std::ranges::count(row.failures, result) || result == kRaisedThrough) << result;
        if (result == kRaisedThrough) {
          // The fault's own error, not one of a handle that the operation used although a lookup found nothing.
          EXPECT_EQ(QOTError::QOTGetLastError()->GetMsgId(), "InjectedFault");
        }
        if (result != kRaisedThrough) {
          EXPECT_TRUE(IsOneOf(outputs.str(), row.reset)) << "gives " << outputs.str();
        }
        // What was not to change is all there.
        EXPECT_EQ(RoutePicture(scene.pipe), route);
        const Objects listed = InsulationsOn(scene.pipe);
        for (const auto& [name, insulation, layer] : layers) {
          if (row.touched.find(name) != std::string::npos) continue;
          EXPECT_TRUE(std::ranges::count(listed, QOTBaseUnknown_var(insulation))) << name << " is gone";
          EXPECT_EQ(LayerOf(insulation), layer) << name;
        }
      },
      {.kinds = row.edits ? Sweep().kinds : std::vector{ArmedFault::kRead, ArmedFault::kLookup},
       .letsRaisedErrorsThrough = row.letsRaisedErrorsThrough});
}

INSTANTIATE_TEST_SUITE_P(, CallFailureTest, testing::ValuesIn(Rows()), [](const auto& row) { return row.param.name; });

}  // namespace
}  // namespace test
