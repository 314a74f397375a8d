#include <iomanip>
#include <memory>
#include <sstream>

#include <cable/QOTIKRDCableSimulation.h>
#include <cable/QOTIRvxKRDCableServices.h>
#include <features/QOTIPVQFactory.h>

#include "host/authoring/Parts.h"
#include "host/cable/SimulationDomain.h"
#include "host/cable/Warnings.h"
#include "host/features/FeatureAttributes.h"
#include "host/routing/Ports.h"
#include "tests/flexible/Hoses.h"
#include "tests/support/FaultTable.h"

namespace test {
namespace {

/// As in "1 2.5 -3 ", each number to a tenth of a micrometre.
template <class Numbers>
std::string Listed(const Numbers& numbers) {
  std::ostringstream text;
  for (const auto number : numbers) text << std::round(number * 1e4) / 1e4 + 0.0 << ' ';
  return text.str();
}

std::string Listed(const QOTListValQOTMathVector* vectors) {
  std::string text;
  for (const QOTMathVector& v : vectors ? *vectors : QOTListValQOTMathVector{})
    text += Listed(std::vector{v.x, v.y, v.z});
  return text;
}

/// Takes over an array of so many numbers.
template <class T>
std::string Taken(T* array, int count) {
  const std::unique_ptr<T[]> owned(array);
  return array ? Listed(std::vector<T>(array, array + count)) : "none";
}

std::string Joined(const TextList& texts) {
  std::string joined;
  for (const std::string& text : texts) joined += text + ' ';
  return joined;
}

/// Where the outputs of a row end, and the shape of its curve begins, which the row's judgement reads apart.
constexpr std::string_view kShapeMark = " @ ";

std::string WithShape(const std::string& outputs, const std::string& shape) {
  return outputs + std::string(kShapeMark) + shape;
}

std::string_view OutputsIn(std::string_view given) { return given.substr(0, given.rfind(kShapeMark)); }
std::string_view ShapeIn(std::string_view given) { return given.substr(given.rfind(kShapeMark) + kShapeMark.size()); }

/// The geometry of a curve, without its outputs.
std::string_view GeometryIn(std::string_view given) {
  const std::string_view shape = ShapeIn(given);
  return shape.substr(0, shape.rfind(')') + 1);
}

/// The first number of a text.
double LeadingNumber(std::string_view text) { return std::stod(std::string(text)); }

/// The solver's data falls back to defaults where it cannot be read, so a solve under a fault may give another shape;
/// but a solve that claims success has solved the cable to its length, one that fails leaves the standard curve, and a
/// failed update keeps the last result.
bool Solves(HRESULT result, std::string_view given, std::string_view clean, std::string_view lastResult,
            std::string_view standard) {
  if (FAILED(result)) return GeometryIn(given) == lastResult;
  if (OutputsIn(given).find("KRD_Succeeded") == std::string_view::npos) return GeometryIn(given) == standard;
  constexpr double kLength = 1.0;
  return GeometryIn(given) != standard &&
         std::abs(LeadingNumber(ShapeIn(given)) - LeadingNumber(ShapeIn(clean))) < kLength;
}

/// The same, where the solve may also have set its shape and then failed to give its outputs, or may not have
/// recorded its verdict.
bool SolvesAndTells(HRESULT result, std::string_view given, std::string_view clean, std::string_view lastResult,
                    std::string_view standard) {
  const std::string_view outputs = OutputsIn(given);
  const bool verdict = outputs.find("KRD_") != std::string_view::npos;
  return Solves(result, given, clean, lastResult, standard) ||
         (SUCCEEDED(result) && GeometryIn(given) == GeometryIn(clean) &&
          (!verdict || outputs.find("KRD_Failed") != std::string_view::npos));
}

/// A success whose outputs have as many words as those without the fault, each the same or the default.
bool EachIsAsOr(HRESULT result, const std::string& given, const std::string& clean, const std::string& fallback) {
  std::istringstream faulted(given);
  std::istringstream expected(clean);
  std::string word;
  for (std::string other; expected >> other;) {
    if (!(faulted >> word) || (word != other && word != fallback)) return false;
  }
  return result == S_OK && !(faulted >> word);
}

/// Whether the result and the outputs are one of these.
bool IsAmong(HRESULT result, const std::string& given, const std::vector<std::pair<HRESULT, std::string>>& outcomes) {
  return std::ranges::count(outcomes, std::pair{result, given}) > 0;
}

/// The parameters of a curve raise the error of a null handle where the curve gives no attribute access, or an
/// attribute no value object.
const Sweep kAttributeReadsRaise{.kinds = {host::ArmedFault::kRead, host::ArmedFault::kLookup},
                                 .letsRaisedErrorsThrough = true,
                                 .alsoRaises = "NullHandle"};
const Sweep kAttributeWritesRaise{.letsRaisedErrorsThrough = true, .alsoRaises = "NullHandle"};

/// The categories of the warnings, in their order.
std::vector<std::string> CategoriesIn(std::string_view warnings) {
  std::vector<std::string> categories;
  std::istringstream words{std::string(warnings)};
  for (std::string word; words >> word && word != "|";) categories.push_back(word.substr(0, word.find('/')));
  return categories;
}

/// A build under a fault keeps the last result when it fails, and otherwise builds what it builds without. Its
/// warnings may differ, for those of its checks read what they cannot read as 0, and a warning that cannot be recorded
/// is missing; but each stands where a warning of its category stands without the fault.
bool BuildsAsWithout(HRESULT result, std::string_view given, std::string_view clean, std::string_view lastResult) {
  if (FAILED(result)) return ShapeIn(given).starts_with(lastResult);
  const std::vector<std::string> all = CategoriesIn(OutputsIn(clean));
  auto next = all.begin();
  for (const std::string& category : CategoriesIn(OutputsIn(given))) {
    next = std::find(next, all.end(), category);
    if (next++ == all.end()) return false;
  }
  return ShapeIn(given) == ShapeIn(clean);
}

/// A hose on the model of a case.
struct HoseCase : Hose {
  explicit HoseCase(QOTBaseUnknown* root) : Hose(root) {}

  void ClearWarnings() { QOTIQuvBuildWarningsAccess_var(curve_)->ClearWarnings(); }

  /// The shape of the curve and its outputs.
  std::string Result() {
    std::ostringstream text;
    text << std::fixed << std::setprecision(2) << Shape()->Length() << ' ' << Middle() << ' '
         << Attribute(QOTKib::kOutputLength).Number() << ' ' << Attribute(QOTKib::kBendRadiusCheck).Number();
    return text.str();
  }

  /// The outputs of an update: its warnings, and the shape that it leaves.
  std::function<std::string()> Updated(std::string besides = "") {
    return [this, besides] { return WithShape(Joined(Warnings()) + besides, Result()); };
  }
};

/// A row whose judgement of what the operation may give holds what its failures leave too.
FaultRow Judging(FaultRow row) {
  row.leaves = row.allows;
  return row;
}

/// A build changes the curve and its outputs, and what it may change of them its row's judgement holds.
std::string NothingElse() { return {}; }

constexpr char kLastResult[] = "1100.00 (500.00, 0.00, -201.93)";

const FaultRow kBuildRows[] = {
    Judging({.name = "Build by the standard algorithm",
             .build =
                 [](FaultCase& c) {
                   HoseCase& h = c.Make<HoseCase>();
                   EXPECT_EQ(h.Build({.length = 1100, .minBendRadius = 600}), S_OK);
                   h.Attribute(QOTKib::kLength).SetRealValue(1.2);
                   TheFlexReport() = {};
                   h.ClearWarnings();
                   c.operation = [&h] { return h.UpdateCurve(); };
                   c.outputs = [&h] {
                     return WithShape(Joined(h.Warnings()) + "| " + TheFlexReport().messages[{"Hose", 0}], h.Result());
                   };
                   c.kept = NothingElse;
                 },
             .passesOver = "a check's read, which counts as 0, or a warning that cannot be recorded",
             .allows =
                 [](HRESULT result, const std::string& given, const std::string& clean) {
                   // What cannot be read counts as 0: a smallest bend radius of 0 is too small.
                   const std::string_view outputs = OutputsIn(given);
                   const std::string_view message = outputs.substr(outputs.find('|'));
                   return BuildsAsWithout(result, given, clean, kLastResult) &&
                          (OutputsIn(clean).ends_with(message) ||
                           message == "| The bend radius 0 is below 0.6: change the length." || FAILED(result));
                 }}),
    Judging(
        {.name = "Build from a custom curve",
         .build =
             [](FaultCase& c) {
               HoseCase& h = c.Make<HoseCase>();
               EXPECT_EQ(h.Build({.length = 1100}), S_OK);
               const QOTIPVQFactory_var shapes(ContainerOf(h.hose_));
               SetCustomCurve(h.hose_, shapes->CreateLinePointPoint(AddPoint(h.hose_, {0, 0, 0}),
                                                                    AddPoint(h.hose_, {1000, 0, 0})));
               h.ClearWarnings();
               c.operation = [&h] { return h.UpdateCurve(); };
               c.outputs = h.Updated();
               c.kept = NothingElse;
             },
         .passesOver = "a curve that cannot be seen as a feature, or an output that cannot be set",
         .passingOverChangesModel = true,
         // The check of the custom curve's ends fails where its warning cannot be recorded.
         .failingSteps = {{"the warnings of the check of the custom curve's ends", host::ArmedFault::kLookup, {17}}},
         .allows =
             [](HRESULT result, const std::string& given, const std::string& clean) {
               // A curve that cannot be seen as a feature has no custom curve, and one without a result keeps the
               // last.
               const bool built = BuildsAsWithout(result, given, clean, kLastResult);
               const bool standard = OutputsIn(given).find("ExternalCurve") == std::string_view::npos &&
                                     ShapeIn(given) == "1100.00 (500.00, 0.00, -201.93) 1.10 0.00";
               const bool notSet = OutputsIn(given) == OutputsIn(clean) &&
                                   ShapeIn(given) == "1100.00 (500.00, 0.00, -201.93) 1.00 0.00";
               return built || (SUCCEEDED(result) && (standard || notSet));
             }}),
    Judging({.name = "Build with one passing point",
             .build =
                 [](FaultCase& c) {
                   HoseCase& h = c.Make<HoseCase>();
                   h.Add({.points = {{{0, 0, 0}}}});
                   HRESULT& result = c.Hold(kRaisedThrough);
                   c.operation = [&h, &result] {
                     constexpr HRESULT kRaisedTheUpdateError = 2;
                     try {
                       return result = QOTIBuild_var(h.curve_)->Build();
                     } catch (const QOTRaisedError&) {
                       if (QOTError::QOTGetLastError()->GetMsgId() == "InjectedFault") throw;
                       return result = kRaisedTheUpdateError;
                     }
                   };
                   c.outputs = [&h, &result] {
                     const QOTHandle<QOTMfErrUpdate> error = QOTIUpdateError_var(h.curve_)->GetUpdateError();
                     return std::to_string(result) + " |" + (error ? error->GetNLSDiagnostic().Utf8() : "");
                   };
                   c.kept = NothingElse;
                 },
             .passesOver = "the curve's name, or the interface that carries its error",
             .sweep = kUnguarded,
             .allows =
                 [](HRESULT result, const std::string& given, const std::string& clean) {
                   // Without its name the message names nothing; without the interface the curve does not carry the
                   // error; a curve that cannot be counted raises nothing, and fails its standard build.
                   const std::string code = clean.substr(0, clean.find('|') + 1);
                   return result == kRaisedThrough || result == E_FAIL || given == code ||
                          given == code + " needs at least two passing points.";
                 }}),
    Judging({.name = "Solve of a curve from before the per-point data",
             .build =
                 [](FaultCase& c) {
                   HoseCase& h = c.Make<HoseCase>();
                   EXPECT_EQ(h.Build({.points = {{{0, 0, 0}, QOTMathJ}, {{500, 0, 0}}},
                                      .length = 550,
                                      .settings = {.algorithm = kSolver, .version = 2089, .refinement = 1}}),
                             S_OK);
                   h.Attribute(QOTKib::kLength).SetRealValue(0.6);
                   h.ClearWarnings();
                   c.operation = [&h] { return h.UpdateCurve(); };
                   c.outputs = h.Updated();
                   c.kept = NothingElse;
                 },
             .passesOver = "the solver's data that cannot be read, which falls back to its defaults",
             .passingOverChangesModel = true,
             .allows =
                 [](HRESULT result, const std::string& given, const std::string& clean) {
                   return SolvesAndTells(result, given, clean, "550.23 (234.17, 70.58, -0.17)",
                                         "600.00 (226.30, 118.61, -0.02)");
                 }}),
    // Point 2 holds its span without slack, and point 3, 10 mm on, hangs from it. The first point leaves along its
    // direction, turned into the cable; the reference vector (0, 600, 0) of the chord along x is parallel to that
    // direction, and (1, 0, 0) to the chord tangent of point 2, so the others turn by (2, 1, -1).
    Judging(
        {.name = "ComputePointData",
         .build =
             [](FaultCase& c) {
               HoseCase& h = c.Make<HoseCase>();
               h.Add({.points = {{{0, 0, 0}, QOTMathJ}, {{300, 0, 0}}, {{310, 0, 0}}, {{600, 0, 0}}},
                      .settings = {.version = 2141}});
               SetSpanRule(h.hose_, 2, "LocalSlack", -1);
               EXPECT_EQ(h.UpdateCurve(), S_OK);
               const QOTIRvxKRDCableServices_var services(h.curve_);
               c.operation = [services] { return services->ComputePointData(); };
               c.outputs = [services] {
                 std::string data;
                 if (const QOTRawCollint* types = services->GetPointTypes()) data += Listed(*types);
                 data +=
                     "| " + Listed(services->GetTangents()) + "| " + Listed(services->GetOrientationVectors()) + "| ";
                 if (const QOTListPtrQOTListOfDouble* triples = services->GetPointCoordinates()) {
                   for (const QOTRawColldouble* triple : *triples) data += Listed(*triple);
                 }
                 data += "| ";
                 if (const QOTRawColldouble* positions = services->GetCurvePositions()) data += Listed(*positions);
                 return data;
               };
             },
         .codes = {E_FAIL, E_INVALIDARG},
         .passesOver = "what cannot be read of the points, which falls back to its defaults",
         .sweep = kReadsAndLookups,
         .withoutFault =
             "1 2 6 1 | 0 1 0 10 0 0 0 0 0 0 0 0 | -1 0 0 2 1 -1 2 1 -1 2 1 -1 | 0 0 0 300 0 0 310 0 0 600 0 0 | "
             "0 330.609 340.609 630.609 ",
         .allows =
             [](HRESULT result, const std::string& given, const std::string&) {
               const auto data = [](const char* types, const char* tangents, const char* orientations,
                                    const char* coordinates, const char* positions) {
                 return std::string(types) + "| " + tangents + "| " + orientations + "| " + coordinates + "| " +
                        positions;
               };
               constexpr char kTypes[] = "1 2 6 1 ";
               constexpr char kTangents[] = "0 1 0 10 0 0 0 0 0 0 0 0 ";
               constexpr char kOrientations[] = "-1 0 0 2 1 -1 2 1 -1 2 1 -1 ";
               constexpr char kCoordinates[] = "0 0 0 300 0 0 310 0 0 600 0 0 ";
               constexpr char kPositions[] = "0 330.609 340.609 630.609 ";
               constexpr char kNone[] = "0 0 0 0 0 0 0 0 0 0 0 0 ";
               constexpr char kFirstAlone[] = "0 1 0 0 0 0 0 0 0 0 0 0 ";
               return IsAmong(
                   result, given,
                   {// A slack that cannot be read is 0, so no span is without slack.
                    {S_OK, data("1 1 1 1 ", kFirstAlone, kOrientations, kCoordinates, kPositions)},
                    // A version that cannot be read is older than the code 6.
                    {S_OK, data("1 2 -1 1 ", kTangents, kOrientations, kCoordinates, kPositions)},
                    // Without its alignment the first point leaves along -x, turned into the cable.
                    {S_OK, data(kTypes, "-1 0 0 10 0 0 0 0 0 0 0 0 ", "0 -1 0 2 1 -1 2 1 -1 2 1 -1 ", kCoordinates,
                                kPositions)},
                    // Without the direction read for its tangent, the first point does not start the search.
                    {S_OK, data(kTypes, kTangents, "-1 0 0 0 600 0 0 600 0 0 600 0 ", kCoordinates, kPositions)},
                    // Without the direction read for its flag, it is not a directed point, and keeps its raw tangent.
                    {S_OK, data(kTypes, kTangents, "2 1 -1 2 1 -1 2 1 -1 2 1 -1 ", kCoordinates, kPositions)},
                    // A point that the spline does not give has no slack, no body and no place: it repeats the one
                    // before.
                    {S_OK, data("1 1 1 1 ", kFirstAlone, kNone, "0 0 0 0 0 0 310 0 0 600 0 0 ", "0 340.609 630.609 ")},
                    // A point without a body has no tangent, and keeps the whole curve from its second pass and its
                    // orientations; without its place it repeats the one before, and has no position.
                    {S_OK, data(kTypes, kNone, kNone, kCoordinates, "330.609 340.609 630.609 ")},
                    // So does a body that cannot be read, but the point keeps its place and its position.
                    {S_OK, data(kTypes, kNone, kNone, kCoordinates, kPositions)},
                    {S_OK, data(kTypes, kFirstAlone, kNone, kCoordinates, kPositions)},
                    {S_OK, data(kTypes, kFirstAlone, kNone, "0 0 0 300 0 0 300 0 0 600 0 0 ", "0 330.609 630.609 ")},
                    {S_OK, data(kTypes, kFirstAlone, kNone, "0 0 0 300 0 0 310 0 0 310 0 0 ", "0 330.609 340.609 ")},
                    // A position that is not found leaves none; the last query gives the result.
                    {S_OK, data(kTypes, kTangents, kOrientations, kCoordinates, "330.609 340.609 630.609 ")},
                    {S_OK, data(kTypes, kTangents, kOrientations, kCoordinates, "0 340.609 630.609 ")},
                    {S_OK, data(kTypes, kTangents, kOrientations, kCoordinates, "0 330.609 630.609 ")},
                    {E_FAIL, data(kTypes, kTangents, kOrientations, kCoordinates, "0 330.609 340.609 ")},
                    {E_INVALIDARG, data(kTypes, kTangents, kOrientations, kCoordinates, "0 330.609 340.609 ")},
                    // A curve that is no spline has no data, and one whose points cannot be counted fails.
                    {S_OK, "| | | | "},
                    {E_FAIL, "| | | | "},
                    {kRaisedThrough, "| | | | "}});
             }}),
};

class FlexibleBuildFaultsTest : public testing::TestWithParam<FaultRow> {};

TEST_P(FlexibleBuildFaultsTest, FailsWithItsCodeOrPassesTheFaultOver) {
  const ScopedVariable reveal(kReveal);
  const ScopedVariable edition(kEdition);
  PlayFaultRow(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Flexible, FlexibleBuildFaultsTest, testing::ValuesIn(kBuildRows),
                         [](const testing::TestParamInfo<FaultRow>& param) { return RowName(param.param.name); });

/// The cable of three points, whose per-point data the solve has computed.
QOTIKRDCableDefinition_var Definition(HoseCase& h) {
  h.Add({.points = {{{0, 0, 0}}, {{300, 0, 0}}, {{500, 0, 0}}}, .length = 600, .diameter = 10, .wallThickness = 2});
  EXPECT_EQ(h.UpdateCurve(), S_OK);
  QOTIRvxKRDCableServices_var(h.curve_)->ComputePointData();
  return QOTIKRDCableDefinition_var(h.curve_);
}

/// A row of a read of the cable's definition: the read keeps what it gives in what the case holds, which its outputs
/// tell, and lets a raised error through.
template <class Held>
FaultRow OfTheDefinition(FaultRow row, std::function<HRESULT(QOTIKRDCableDefinition& cable, Held& held)> read,
                         std::function<std::string(Held& held)> outputs) {
  row.build = [read, outputs](FaultCase& c) {
    const QOTIKRDCableDefinition_var cable = Definition(c.Make<HoseCase>());
    Held& held = c.Hold(Held());
    c.operation = [cable, read, &held] { return read(*cable, held); };
    c.outputs = [outputs, &held] { return outputs(held); };
  };
  row.sweep = kReadsAndLookups;
  return Judging(row);
}

FaultRow Count(const char* name, HRESULT (QOTIKRDCableDefinition::*get)(int*)) {
  return OfTheDefinition<int>(
      {.name = name,
       .passesOver = "a curve whose points cannot be counted, which leaves the count as it was",
       .allows = [](HRESULT result, const std::string& given,
                    const std::string&) { return result == kRaisedThrough || (result == S_OK && given == "-1"); }},
      [get](QOTIKRDCableDefinition& cable, int& counted) {
        counted = -1;
        return (cable.*get)(&counted);
      },
      [](int& counted) { return std::to_string(counted); });
}

/// Arrays that a read gives, with their sizes.
struct Arrays {
  int count = -1;
  int* numbers = nullptr;
  double* first = nullptr;
  double* second = nullptr;
};

/// A row of the curve's parameters, on a hose of its own: what they write, and the outputs of the curve.
FaultRow OfTheParameters(FaultRow row, std::function<HRESULT(QOTIFlexCurveParameter&, std::string&)> call) {
  row.build = [call](FaultCase& c) {
    HoseCase& h = c.Make<HoseCase>();
    h.Add({.length = 1200, .slack = 5, .minBendRadius = 40});
    h.Attribute(QOTKib::kBendRadiusCheck).SetIntegerValue(103);
    const QOTIFlexCurveParameter_var parameters(h.curve_);
    std::string& outputs = c.Hold(std::string());
    c.operation = [parameters, call, &outputs] { return call(*parameters, outputs); };
    // The outputs of the curve, which a description of the model would build, and so set anew.
    const auto curveOutputs = [&h] {
      return Listed(std::vector{h.Attribute(QOTKib::kOutputLength).Number(), h.Attribute(QOTKib::kOutputSlack).Number(),
                                h.Attribute(QOTKib::kBendRadiusCheck).Number()});
    };
    c.outputs = [curveOutputs, &outputs] { return WithShape(outputs, curveOutputs()); };
    c.kept = curveOutputs;
  };
  return Judging(row);
}

/// What cannot be read is not written.
bool ReadsOrNot(HRESULT result, const std::string& given, const std::string& clean) {
  return result == kRaisedThrough || (result == E_FAIL && ShapeIn(given) == ShapeIn(clean) &&
                                      (OutputsIn(given) == "untouched" || OutputsIn(given).empty()));
}

bool WritesOrNot(HRESULT result, const std::string& given, const std::string& clean) {
  return result == kRaisedThrough || (result == E_FAIL && ShapeIn(given) != ShapeIn(clean));
}

/// Three points, of which the last stands on a port that has its own slack.
FaultRow OfTheSlacks(FaultRow row,
                     std::function<std::pair<HRESULT, std::string>(QOTIFlexCurveInternalParameter&)> call) {
  row.build = [call](FaultCase& c) {
    HoseCase& h = c.Make<HoseCase>();
    h.Add({.points = std::vector<HosePoint>(2)});
    Feature& port = *As<Feature>(AddPoint(h.hose_, {}));
    As<FlexCurve>(h.curve_)->Append(port.GetContainer()->Create<PortPoint>(&port));
    ExtensionOf(port, QOTKib::kPointExtension).Define(QOTKib::kSegmentType, Value::Text("LocalLength"));
    ExtensionOf(port, QOTKib::kPointExtension).Define(QOTKib::kSegmentLength, Value::Real(0.3));
    SetSpanRule(h.hose_, 1, "LocalSlack", -1);
    SetSpanRule(h.hose_, 2, "LocalSlack", 4);
    const QOTIFlexCurveInternalParameter_var parameters(h.curve_);
    std::string& outputs = c.Hold(std::string());
    c.operation = [parameters, call, &outputs] {
      const ScopedVariable negativeSlack("LA_HDV_FlexManagNegLocSlack");
      const auto [called, given] = call(*parameters);
      outputs = given;
      return called;
    };
    c.outputs = [&outputs] { return outputs; };
  };
  row.sweep = kReadsAndLookups;
  return Judging(row);
}

const FaultRow kReadRows[] = {
    Count("GetNodeCount", &QOTIKRDCableDefinition::GetNodeCount),
    Count("GetElementCount", &QOTIKRDCableDefinition::GetElementCount),
    // A straight cable from (1 m, 0, 0) along the direction of its first point, with spans of 100 and 50 mm.
    Judging({.name = "GetNodeCoordinates",
             .build =
                 [](FaultCase& c) {
                   HoseCase& h = c.Make<HoseCase>();
                   EXPECT_EQ(h.Build({.points = {{{1000, 0, 0}, -QOTMathJ}, {{1000, -100, 0}}, {{1000, -150, 0}}},
                                      .length = 150}),
                             S_OK);
                   const QOTIKRDCableDefinition_var cable(h.curve_);
                   std::string& nodes = c.Hold(std::string());
                   c.operation = [cable, &nodes] {
                     double* coordinates = nullptr;
                     const HRESULT result = cable->GetNodeCoordinates(&coordinates);
                     nodes = Taken(coordinates, 9);
                     return result;
                   };
                   c.outputs = [&nodes] { return nodes; };
                 },
             .passesOver = "a span, a first point or its direction that cannot be read",
             .sweep = kReadsAndLookups,
             .withoutFault = "1 0 0 1 -0.1 0 1 -0.15 0 ",
             .allows =
                 [](HRESULT result, const std::string& given, const std::string&) {
                   // Without the span lengths there are no nodes. A first point that cannot be read lies at the origin;
                   // without the direction of the first point the cable lies downward, and without its alignment along
                   // -x.
                   return result == kRaisedThrough || IsAmong(result, given,
                                                              {{S_OK, "none"},
                                                               {S_OK, "0 0 0 0 -0.1 0 0 -0.15 0 "},
                                                               {S_OK, "1 0 0 1 0 -0.1 1 0 -0.15 "},
                                                               {S_OK, "1 0 0 0.9 0 0 0.85 0 0 "}});
                 }}),
    // The pairs come from the count of elements, which the same fault leaves as it leaves theirs: so it tells how many
    // there are to read. Element k joins nodes k and k + 1; a curve whose points cannot be counted has no element, and
    // so an empty array of pairs.
    OfTheDefinition<Arrays>(
        {.name = "GetElementConnectivity",
         .passesOver = "a curve whose points cannot be counted",
         .withoutFault = "2 | 1 2 2 3 ",
         .allows =
             [](HRESULT result, const std::string& given, const std::string&) {
               return IsAmong(result, given, {{S_OK, "0 | "}, {kRaisedThrough, "0 | none"}});
             }},
        [](QOTIKRDCableDefinition& cable, Arrays& elements) {
          elements.count = 0;
          UnderTheSameFault([&] { return cable.GetElementCount(&elements.count); });
          return cable.GetElementConnectivity(&elements.numbers);
        },
        [](Arrays& elements) {
          return std::to_string(elements.count) + " | " + Taken(elements.numbers, 2 * elements.count);
        }),
    // Each element turns by the reference vector of the chord along x. A version that cannot be read is the oldest,
    // which turns every element alike; a newer one without its point data has no orientations. Those of the first two
    // elements, which either rule gives.
    OfTheDefinition<Arrays>(
        {.name = "GetElementOrientations",
         .passesOver = "a version or point data that cannot be read",
         .withoutFault = "0 500 0 0 500 0 ",
         .allows =
             [](HRESULT result, const std::string& given, const std::string&) {
               return IsAmong(result, given, {{S_OK, "0 1 0 0 1 0 "}, {S_OK, "none"}, {kRaisedThrough, "none"}});
             }},
        [](QOTIKRDCableDefinition& cable, Arrays& vectors) { return cable.GetElementOrientations(&vectors.first); },
        [](Arrays& vectors) { return Taken(vectors.first, 6); }),
    // Without the section, or one of its sizes, the sizes are 0.
    OfTheDefinition<Arrays>(
        {.name = "GetCrossSections",
         .passesOver = "a section or a size that cannot be read",
         .allows =
             [](HRESULT result, const std::string& given, const std::string&) {
               return result == kRaisedThrough || IsAmong(result, given,
                                                          {{S_OK, "0 | | | "},
                                                           {S_OK, "2 | 1 2 | 0 0 | 0 0 "},
                                                           {S_OK, "2 | 1 2 | 0.005 0.005 | 0.005 0.005 "},
                                                           {S_OK, "2 | 1 2 | 0 0 | 0.001 0.001 "}});
             }},
        [](QOTIKRDCableDefinition& cable, Arrays& sections) {
          return cable.GetCrossSections(&sections.count, &sections.numbers, &sections.first, &sections.second);
        },
        [](Arrays& sections) {
          return std::to_string(sections.count) + " | " + Taken(sections.numbers, sections.count) + "| " +
                 Taken(sections.first, sections.count) + "| " + Taken(sections.second, sections.count);
        }),
    // A material that cannot be found leaves the built-in values, and so does one without a usable domain; a domain
    // that cannot be read whole is incomplete. A warning that cannot be recorded is missing.
    Judging({.name = "GetMaterial",
             .build =
                 [](FaultCase& c) {
                   MaterialLibrary& library = *c.Hold(std::make_shared<MaterialLibrary>());
                   Material& material = library.Add("Rubber");
                   AddSimulationDomain(material, {2e9, 0.25, 900, 1e-5});
                   HoseCase& h = c.Make<HoseCase>();
                   const QOTIKRDCableDefinition_var cable = Definition(h);
                   ApplyMaterial(h.hose_, material);
                   h.ClearWarnings();
                   std::string& outputs = c.Hold(std::string());
                   c.operation = [cable, &outputs] {
                     bool uniform = false;
                     double* values[6] = {};
                     const HRESULT result = cable->GetMaterial(&uniform, values, values + 1, values + 2, values + 3,
                                                               values + 4, values + 5);
                     outputs.clear();
                     for (double* value : values) outputs += Taken(value, 1);
                     return result;
                   };
                   c.outputs = [&h, &outputs] { return outputs + "| " + Joined(h.Warnings()); };
                 },
             .passesOver = "a material or a domain that cannot be had",
             .sweep = kReadsAndLookups,
             .allows =
                 [](HRESULT result, const std::string& given, const std::string&) {
                   const std::string builtIn = Listed(std::vector{4e9, 4e8, 14285714286.0, 0.4, 1200.0, 8e-5}) + "| ";
                   return result == kRaisedThrough ||
                          IsAmong(result, given,
                                  {{S_OK, builtIn + "Material/No_Material/P2 "},
                                   {S_OK, builtIn + "Material/MaterialNotTaken/OK "},
                                   {S_OK, builtIn},
                                   {S_OK, Listed(std::vector{2e9, 2e9, 8e8, 0.25, 900.0, 1e-5}) + "| "}}) ||
                          (result == E_FAIL && given.ends_with("| Material/Incomplete_Material/P1 "));
                 }}),
    OfTheParameters({.name = "GetBendRadius", .sweep = kAttributeReadsRaise, .allows = ReadsOrNot},
                    [](QOTIFlexCurveParameter& parameters, std::string& outputs) {
                      double radius = -1;
                      QOTBoolean applies = 0;
                      const HRESULT result = parameters.GetBendRadius(&radius, &applies);
                      outputs = radius == -1 ? "untouched" : Listed(std::vector{radius, 1.0 * applies});
                      return result;
                    }),
    OfTheParameters({.name = "GetBuildMethod", .sweep = kAttributeReadsRaise, .allows = ReadsOrNot},
                    [](QOTIFlexCurveParameter& parameters, std::string& outputs) {
                      QOTUnicodeString method = "untouched";
                      const HRESULT result = parameters.GetBuildMethod(method);
                      outputs = method.Utf8();
                      return result;
                    }),
    OfTheParameters({.name = "GetSlack", .sweep = kAttributeReadsRaise, .allows = ReadsOrNot},
                    [](QOTIFlexCurveParameter& parameters, std::string& outputs) {
                      double slack = -1;
                      const HRESULT result = parameters.GetSlack(&slack);
                      outputs = slack == -1 ? "untouched" : Listed(std::vector{slack});
                      return result;
                    }),
    OfTheParameters({.name = "GetLength", .sweep = kAttributeReadsRaise, .allows = ReadsOrNot},
                    [](QOTIFlexCurveParameter& parameters, std::string& outputs) {
                      double length = -1;
                      const HRESULT result = parameters.GetLength(&length);
                      outputs = length == -1 ? "untouched" : Listed(std::vector{length});
                      return result;
                    }),
    // Without the attribute both are 0.
    OfTheParameters({.name = "GetAlgoError",
                     .sweep = kAttributeReadsRaise,
                     .allows =
                         [](HRESULT result, const std::string& given, const std::string& clean) {
                           return result == kRaisedThrough ||
                                  (result == E_FAIL && OutputsIn(given) == "0 0 " && ShapeIn(given) == ShapeIn(clean));
                         }},
                    [](QOTIFlexCurveParameter& parameters, std::string& outputs) {
                      auto error = static_cast<QotFlexCurveAlgoError>(-1);
                      int code = -1;
                      const HRESULT result = parameters.GetAlgoError(error, code);
                      outputs = Listed(std::vector<int>{error, code});
                      return result;
                    }),
    OfTheParameters({.name = "SetOutputLength", .sweep = kAttributeWritesRaise, .allows = WritesOrNot},
                    [](QOTIFlexCurveParameter& parameters, std::string&) { return parameters.SetOutputLength(1.25); }),
    OfTheParameters({.name = "SetOutputSlack", .sweep = kAttributeWritesRaise, .allows = WritesOrNot},
                    [](QOTIFlexCurveParameter& parameters, std::string&) { return parameters.SetOutputSlack(4.5); }),
    OfTheParameters(
        {.name = "SetAlgoError", .sweep = kAttributeWritesRaise, .allows = WritesOrNot},
        [](QOTIFlexCurveParameter& parameters, std::string&) { return parameters.SetAlgoError(kLengthNotMet, 0); }),
    // A warning that cannot be made is not recorded.
    Judging(
        {.name = "AddWarning",
         .build =
             [](FaultCase& c) {
               HoseCase& h = c.Make<HoseCase>();
               h.Add({});
               const QOTIQuvBuildWarningsAccess_var warnings(h.curve_);
               warnings->ClearWarnings();
               c.operation = [warnings] {
                 return warnings->AddWarning(QOTQuvBuildWarnings::Category::Length, QOTQuvBuildWarnings::kCatalog,
                                             QOTQuvBuildWarnings::Length::LengthOK, QOTQuvBuildWarnings::Criticity::OK);
               };
               c.outputs = [&h] { return Joined(h.Warnings()); };
             },
         .sweep = {.kinds = {host::ArmedFault::kRead}, .letsRaisedErrorsThrough = true},
         .allows = [](HRESULT result, const std::string& given,
                      const std::string&) { return result == kRaisedThrough || (result == E_FAIL && given.empty()); }}),
    // No list comes out of a failure; a value that cannot be read, or whose extension cannot be found, is 0.
    OfTheSlacks({.name = "GetSlackValues",
                 .passesOver = "a value that cannot be read, or whose extension cannot be found",
                 .allows =
                     [](HRESULT result, const std::string& given, const std::string& clean) {
                       return result == kRaisedThrough || (result == E_FAIL && given == "none") ||
                              EachIsAsOr(result, given, clean, "0");
                     }},
                [](QOTIFlexCurveInternalParameter& parameters) {
                  QOTRawColldouble* values = nullptr;
                  const HRESULT result = parameters.GetSlackValues(values);
                  const std::unique_ptr<QOTRawColldouble> owned(values);
                  return std::pair(result, values ? Listed(*values) : "none");
                }),
    // The types of the points before the failure stay; a point whose extension cannot be found has none.
    OfTheSlacks({.name = "GetListOfSlackType",
                 .passesOver = "a point whose extension cannot be found",
                 .failsPartWay = true,
                 .allows = [](HRESULT result, const std::string& given,
                              const std::string& clean) { return EachIsAsOr(result, given, clean, "1"); }},
                [](QOTIFlexCurveInternalParameter& parameters) {
                  QOTRawCollint types{7};
                  QOTRawCollint* list = &types;
                  const HRESULT result = parameters.GetListOfSlackType(list);
                  return std::pair(result, Listed(types));
                }),
};

class FlexibleReadFaultsTest : public testing::TestWithParam<FaultRow> {};

TEST_P(FlexibleReadFaultsTest, FailsOrFallsBackToItsDefaults) { PlayFaultRow(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Flexible, FlexibleReadFaultsTest, testing::ValuesIn(kReadRows),
                         [](const testing::TestParamInfo<FaultRow>& param) { return RowName(param.param.name); });

}  // namespace
}  // namespace test
