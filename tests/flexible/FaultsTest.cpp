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

bool RaisedThrough(const Outcome& faulted) { return faulted.result == kRaisedThrough; }

/// The geometry of a curve, without its outputs.
std::string_view ShapeIn(const Outcome& outcome) {
  return std::string_view(outcome.model).substr(0, outcome.model.rfind(')') + 1);
}

/// The solver's data falls back to defaults where it cannot be read, so a solve under a fault may give another shape;
/// but a solve that claims success has solved the cable to its length, one that fails leaves the standard curve, and a
/// failed update keeps the last result.
bool Solves(const Outcome& faulted, const Outcome& clean, std::string_view lastResult, std::string_view standard) {
  if (FAILED(faulted.result)) return ShapeIn(faulted) == lastResult;
  if (faulted.outputs.find("KRD_Succeeded") == std::string::npos) return ShapeIn(faulted) == standard;
  constexpr double kLength = 1.0;
  return ShapeIn(faulted) != standard && std::abs(std::stod(faulted.model) - std::stod(clean.model)) < kLength;
}

/// The same, where the solve may also have set its shape and then failed to give its outputs, or may not have
/// recorded its verdict.
bool SolvesAndTells(const Outcome& faulted, const Outcome& clean, std::string_view lastResult,
                    std::string_view standard) {
  const bool verdict = faulted.outputs.find("KRD_") != std::string::npos;
  return Solves(faulted, clean, lastResult, standard) ||
         (SUCCEEDED(faulted.result) && ShapeIn(faulted) == ShapeIn(clean) &&
          (!verdict || faulted.outputs.find("KRD_Failed") != std::string::npos));
}

/// A success whose outputs have as many words as those without the fault, each the same or the default.
bool EachIsAsOr(const Outcome& faulted, const Outcome& clean, const std::string& fallback) {
  std::istringstream given(faulted.outputs);
  std::istringstream expected(clean.outputs);
  std::string word;
  for (std::string other; expected >> other;) {
    if (!(given >> word) || (word != other && word != fallback)) return false;
  }
  return faulted.result == S_OK && !(given >> word);
}

/// The parameters of a curve raise the error of a null handle where the curve gives no attribute access, or an
/// attribute no value object.
const Sweep kAttributeReadsRaise{.kinds = {host::ArmedFault::kRead, host::ArmedFault::kLookup},
                                 .letsRaisedErrorsThrough = true,
                                 .alsoRaises = "NullHandle"};
const Sweep kAttributeWritesRaise{.letsRaisedErrorsThrough = true, .alsoRaises = "NullHandle"};

/// The categories of the warnings, in their order.
std::vector<std::string> CategoriesIn(const std::string& warnings) {
  std::vector<std::string> categories;
  std::istringstream words(warnings);
  for (std::string word; words >> word && word != "|";) categories.push_back(word.substr(0, word.find('/')));
  return categories;
}

/// A build under a fault keeps the last result when it fails, and otherwise builds what it builds without. Its
/// warnings may differ, for those of its checks read what they cannot read as 0, and a warning that cannot be recorded
/// is missing; but each stands where a warning of its category stands without the fault.
bool BuildsAsWithout(const Outcome& faulted, const Outcome& clean, const std::string& lastResult) {
  if (FAILED(faulted.result)) return faulted.model.starts_with(lastResult);
  const std::vector<std::string> all = CategoriesIn(clean.outputs);
  auto next = all.begin();
  for (const std::string& category : CategoriesIn(faulted.outputs)) {
    next = std::find(next, all.end(), category);
    if (next++ == all.end()) return false;
  }
  return faulted.model == clean.model;
}

class FlexibleFaultsTest : public HoseTest {
 protected:
  void ClearWarnings() { QOTIQuvBuildWarningsAccess_var(curve_)->ClearWarnings(); }

  /// The shape of the curve and its outputs.
  std::string Result() {
    std::ostringstream text;
    text << std::fixed << std::setprecision(2) << Shape()->Length() << ' ' << Middle() << ' '
         << Attribute(QOTKib::kOutputLength).Number() << ' ' << Attribute(QOTKib::kBendRadiusCheck).Number();
    return text.str();
  }
};

TEST_F(FlexibleFaultsTest, EachOperationFailsWithItsCodeOrPassesTheFaultOver) {
  const ScopedVariable reveal(kReveal);
  const ScopedVariable edition(kEdition);
  SweepEach({
      {"Build by the standard algorithm",
       [&](const Attempt& attempt) {
         EXPECT_EQ(Build({.length = 1100, .minBendRadius = 600}), S_OK);
         Attribute(QOTKib::kLength).SetRealValue(1.2);
         TheFlexReport() = {};
         ClearWarnings();
         const HRESULT result = attempt([&] { return UpdateCurve(); });
         return Outcome{result, Joined(Warnings()) + "| " + TheFlexReport().messages[{"Hose", 0}], Result()};
       },
       [](const Outcome& faulted, const Outcome& clean) {
         // What cannot be read counts as 0: a smallest bend radius of 0 is too small.
         const std::string message = faulted.outputs.substr(faulted.outputs.find('|'));
         return BuildsAsWithout(faulted, clean, "1100.00 (500.00, 0.00, -201.93)") &&
                (clean.outputs.ends_with(message) ||
                 message == "| The bend radius 0 is below 0.6: change the length." || FAILED(faulted.result));
       }},
      {"Build from a custom curve",
       [&](const Attempt& attempt) {
         EXPECT_EQ(Build({.length = 1100}), S_OK);
         const QOTIPVQFactory_var shapes(ContainerOf(hose_));
         SetCustomCurve(hose_, shapes->CreateLinePointPoint(AddPoint(hose_, {0, 0, 0}), AddPoint(hose_, {1000, 0, 0})));
         ClearWarnings();
         const HRESULT result = attempt([&] { return UpdateCurve(); });
         return Outcome{result, Joined(Warnings()), Result()};
       },
       [](const Outcome& faulted, const Outcome& clean) {
         // A curve that cannot be seen as a feature has no custom curve, and one without a result keeps the last.
         const bool built = BuildsAsWithout(faulted, clean, "1100.00 (500.00, 0.00, -201.93)");
         const bool standard = faulted.outputs.find("ExternalCurve") == std::string::npos &&
                               faulted.model == "1100.00 (500.00, 0.00, -201.93) 1.10 0.00";
         const bool notSet =
             faulted.outputs == clean.outputs && faulted.model == "1100.00 (500.00, 0.00, -201.93) 1.00 0.00";
         return built || (SUCCEEDED(faulted.result) && (standard || notSet));
       }},
      {"Build with one passing point",
       [&](const Attempt& attempt) {
         Add({.points = {{{0, 0, 0}}}});
         constexpr HRESULT kRaisedTheUpdateError = 2;
         const HRESULT result = attempt([&] {
           try {
             return QOTIBuild_var(curve_)->Build();
           } catch (const QOTRaisedError&) {
             if (QOTError::QOTGetLastError()->GetMsgId() == "InjectedFault") throw;
             return kRaisedTheUpdateError;
           }
         });
         const QOTHandle<QOTMfErrUpdate> error = QOTIUpdateError_var(curve_)->GetUpdateError();
         return Outcome{result, error ? error->GetNLSDiagnostic().Utf8() : ""};
       },
       [](const Outcome& faulted, const Outcome& clean) {
         // Without its name the message names nothing; without the interface the curve does not carry the error; a
         // curve that cannot be counted raises nothing, and fails its standard build.
         return RaisedThrough(faulted) || faulted.result == E_FAIL ||
                (faulted.result == clean.result &&
                 (faulted.outputs.empty() || faulted.outputs == " needs at least two passing points."));
       },
       kUnguarded},
      {"Solve of a curve from before the per-point data",
       [&](const Attempt& attempt) {
         EXPECT_EQ(Build({.points = {{{0, 0, 0}, QOTMathJ}, {{500, 0, 0}}},
                          .length = 550,
                          .settings = {.algorithm = kSolver, .version = 2089, .refinement = 1}}),
                   S_OK);
         Attribute(QOTKib::kLength).SetRealValue(0.6);
         ClearWarnings();
         const HRESULT result = attempt([&] { return UpdateCurve(); });
         return Outcome{result, Joined(Warnings()), Result()};
       },
       [](const Outcome& faulted, const Outcome& clean) {
         return SolvesAndTells(faulted, clean, "550.23 (234.17, 70.58, -0.17)", "600.00 (226.30, 118.61, -0.02)");
       }},
      {"ComputePointData",
       [&](const Attempt& attempt) {
         Add({.points = {{{0, 0, 0}, QOTMathJ}, {{300, 0, 0}}, {{310, 0, 0}}, {{600, 0, 0}}},
              .settings = {.version = 2141}});
         SetSpanRule(hose_, 2, "LocalSlack", -1);
         EXPECT_EQ(UpdateCurve(), S_OK);
         const QOTIRvxKRDCableServices_var services(curve_);
         const HRESULT result = attempt([&] { return services->ComputePointData(); });
         std::string data;
         if (const QOTRawCollint* types = services->GetPointTypes()) data += Listed(*types);
         data += "| " + Listed(services->GetTangents()) + "| " + Listed(services->GetOrientationVectors()) + "| ";
         if (const QOTListPtrQOTListOfDouble* triples = services->GetPointCoordinates()) {
           for (const QOTRawColldouble* triple : *triples) data += Listed(*triple);
         }
         data += "| ";
         if (const QOTRawColldouble* positions = services->GetCurvePositions()) data += Listed(*positions);
         return Outcome{result, data};
       },
       [](const Outcome& faulted, const Outcome& clean) {
         // Point 2 holds its span without slack, and point 3, 10 mm on, hangs from it. The first point leaves along
         // its direction, turned into the cable; the reference vector (0, 600, 0) of the chord along x is parallel to
         // that direction, and (1, 0, 0) to the chord tangent of point 2, so the others turn by (2, 1, -1).
         const auto data = [](const char* types, const char* tangents, const char* orientations,
                              const char* coordinates, const char* positions) {
           return std::string(types) + "| " + tangents + "| " + orientations + "| " + coordinates + "| " + positions;
         };
         constexpr char kTypes[] = "1 2 6 1 ";
         constexpr char kTangents[] = "0 1 0 10 0 0 0 0 0 0 0 0 ";
         constexpr char kOrientations[] = "-1 0 0 2 1 -1 2 1 -1 2 1 -1 ";
         constexpr char kCoordinates[] = "0 0 0 300 0 0 310 0 0 600 0 0 ";
         constexpr char kPositions[] = "0 330.609 340.609 630.609 ";
         constexpr char kNone[] = "0 0 0 0 0 0 0 0 0 0 0 0 ";
         constexpr char kFirstAlone[] = "0 1 0 0 0 0 0 0 0 0 0 0 ";
         if (clean.outputs != data(kTypes, kTangents, kOrientations, kCoordinates, kPositions)) return false;
         return IsOneOf(
             faulted,
             {// A slack that cannot be read is 0, so no span is without slack.
              {S_OK, data("1 1 1 1 ", kFirstAlone, kOrientations, kCoordinates, kPositions)},
              // A version that cannot be read is older than the code 6.
              {S_OK, data("1 2 -1 1 ", kTangents, kOrientations, kCoordinates, kPositions)},
              // Without its alignment the first point leaves along -x, turned into the cable.
              {S_OK,
               data(kTypes, "-1 0 0 10 0 0 0 0 0 0 0 0 ", "0 -1 0 2 1 -1 2 1 -1 2 1 -1 ", kCoordinates, kPositions)},
              // Without the direction read for its tangent, the first point does not start the search.
              {S_OK, data(kTypes, kTangents, "-1 0 0 0 600 0 0 600 0 0 600 0 ", kCoordinates, kPositions)},
              // Without the direction read for its flag, it is not a directed point, and keeps its raw tangent.
              {S_OK, data(kTypes, kTangents, "2 1 -1 2 1 -1 2 1 -1 2 1 -1 ", kCoordinates, kPositions)},
              // A point that the spline does not give has no slack, no body and no place: it repeats the one before.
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
       },
       kReadsAndLookups},
  });
}

TEST_F(FlexibleFaultsTest, WhatTheSolverAndThePlatformReadFailsOrFallsBackToItsDefaults) {
  // The cable of three points, whose per-point data the solve has computed.
  const auto definition = [&] {
    Add({.points = {{{0, 0, 0}}, {{300, 0, 0}}, {{500, 0, 0}}}, .length = 600, .diameter = 10, .wallThickness = 2});
    EXPECT_EQ(UpdateCurve(), S_OK);
    QOTIRvxKRDCableServices_var(curve_)->ComputePointData();
    return QOTIKRDCableDefinition_var(curve_);
  };
  const auto count = [&](HRESULT (QOTIKRDCableDefinition::*get)(int*)) {
    return [=](const Attempt& attempt) {
      const QOTIKRDCableDefinition_var cable = definition();
      int counted = -1;
      const HRESULT result = attempt([&] { return (*cable.*get)(&counted); });
      return Outcome{result, std::to_string(counted)};
    };
  };
  const auto parameter = [&](auto call) {
    return [=, this](const Attempt& attempt) {
      Add({.length = 1200, .slack = 5, .minBendRadius = 40});
      Attribute(QOTKib::kBendRadiusCheck).SetIntegerValue(103);
      const QOTIFlexCurveParameter_var parameters(curve_);
      std::string outputs;
      const HRESULT result = attempt([&] { return call(*parameters, outputs); });
      return Outcome{
          result, outputs,
          Listed(std::vector{Attribute(QOTKib::kOutputLength).Number(), Attribute(QOTKib::kOutputSlack).Number(),
                             Attribute(QOTKib::kBendRadiusCheck).Number()})};
    };
  };
  // Three points, of which the last stands on a port that has its own slack.
  const auto slackOfPoints = [&](auto call) {
    return [=, this](const Attempt& attempt) {
      Add({.points = std::vector<HosePoint>(2)});
      Feature& port = *As<Feature>(AddPoint(hose_, {}));
      As<FlexCurve>(curve_)->Append(port.GetContainer()->Create<PortPoint>(&port));
      ExtensionOf(port, QOTKib::kPointExtension).Define(QOTKib::kSegmentType, Value::Text("LocalLength"));
      ExtensionOf(port, QOTKib::kPointExtension).Define(QOTKib::kSegmentLength, Value::Real(0.3));
      SetSpanRule(hose_, 1, "LocalSlack", -1);
      SetSpanRule(hose_, 2, "LocalSlack", 4);
      const ScopedVariable negativeSlack("LA_HDV_FlexManagNegLocSlack");
      const QOTIFlexCurveInternalParameter_var parameters(curve_);
      std::string outputs;
      const HRESULT result = attempt([&] {
        const auto [called, given] = call(*parameters);
        outputs = given;
        return called;
      });
      return Outcome{result, outputs};
    };
  };
  // What cannot be read is not written.
  const auto readsOrNot = [](const Outcome& faulted, const Outcome& clean) {
    return RaisedThrough(faulted) || (faulted.result == E_FAIL && faulted.model == clean.model &&
                                      (faulted.outputs == "untouched" || faulted.outputs.empty()));
  };
  const auto writesOrNot = [](const Outcome& faulted, const Outcome& clean) {
    return RaisedThrough(faulted) || (faulted.result == E_FAIL && faulted.model != clean.model);
  };

  SweepEach({
      {"GetNodeCount", count(&QOTIKRDCableDefinition::GetNodeCount),
       [](const Outcome& faulted, const Outcome&) {
         return RaisedThrough(faulted) || faulted == Outcome{S_OK, "-1"};
       },
       kReadsAndLookups},
      {"GetElementCount", count(&QOTIKRDCableDefinition::GetElementCount),
       [](const Outcome& faulted, const Outcome&) {
         return RaisedThrough(faulted) || faulted == Outcome{S_OK, "-1"};
       },
       kReadsAndLookups},
      {"GetNodeCoordinates",
       [&](const Attempt& attempt) {
         // A straight cable from (1 m, 0, 0) along the direction of its first point, with spans of 100 and 50 mm.
         EXPECT_EQ(Build({.points = {{{1000, 0, 0}, -QOTMathJ}, {{1000, -100, 0}}, {{1000, -150, 0}}}, .length = 150}),
                   S_OK);
         const QOTIKRDCableDefinition_var cable(curve_);
         double* nodes = nullptr;
         const HRESULT result = attempt([&] { return cable->GetNodeCoordinates(&nodes); });
         return Outcome{result, Taken(nodes, 9)};
       },
       [](const Outcome& faulted, const Outcome& clean) {
         // Without the span lengths there are no nodes. A first point that cannot be read lies at the origin; without
         // the direction of the first point the cable lies downward, and without its alignment along -x.
         return clean.outputs == "1 0 0 1 -0.1 0 1 -0.15 0 " &&
                (RaisedThrough(faulted) || IsOneOf(faulted, {{S_OK, "none"},
                                                             {S_OK, "0 0 0 0 -0.1 0 0 -0.15 0 "},
                                                             {S_OK, "1 0 0 1 0 -0.1 1 0 -0.15 "},
                                                             {S_OK, "1 0 0 0.9 0 0 0.85 0 0 "}}));
       },
       kReadsAndLookups},
      {"GetElementConnectivity",
       [&](const Attempt& attempt) {
         const QOTIKRDCableDefinition_var cable = definition();
         // The pairs come from the count of elements, which the same fault leaves as it leaves theirs: so it tells how
         // many there are to read.
         int elements = 0;
         attempt([&] { return cable->GetElementCount(&elements); });
         int* pairs = nullptr;
         const HRESULT result = attempt([&] { return cable->GetElementConnectivity(&pairs); });
         return Outcome{result, std::to_string(elements) + " | " + Taken(pairs, 2 * elements)};
       },
       [](const Outcome& faulted, const Outcome& clean) {
         // Element k joins nodes k and k + 1; a curve whose points cannot be counted has no element, and so an empty
         // array of pairs.
         return clean.outputs == "2 | 1 2 2 3 " &&
                (faulted == Outcome{S_OK, "0 | "} || faulted == Outcome{kRaisedThrough, "0 | none"});
       },
       kReadsAndLookups},
      {"GetElementOrientations",
       [&](const Attempt& attempt) {
         const QOTIKRDCableDefinition_var cable = definition();
         double* vectors = nullptr;
         const HRESULT result = attempt([&] { return cable->GetElementOrientations(&vectors); });
         // Those of the first two elements, which either rule gives.
         return Outcome{result, Taken(vectors, 6)};
       },
       [](const Outcome& faulted, const Outcome& clean) {
         // Each element turns by the reference vector of the chord along x. A version that cannot be read is the
         // oldest, which turns every element alike; a newer one without its point data has no orientations.
         return clean == Outcome{S_OK, "0 500 0 0 500 0 "} &&
                IsOneOf(faulted, {{S_OK, "0 1 0 0 1 0 "}, {S_OK, "none"}, {kRaisedThrough, "none"}});
       },
       kReadsAndLookups},
      {"GetCrossSections",
       [&](const Attempt& attempt) {
         const QOTIKRDCableDefinition_var cable = definition();
         int sections = -1;
         int* numbers = nullptr;
         double* radii = nullptr;
         double* second = nullptr;
         const HRESULT result = attempt([&] { return cable->GetCrossSections(&sections, &numbers, &radii, &second); });
         return Outcome{result, std::to_string(sections) + " | " + Taken(numbers, sections) + "| " +
                                    Taken(radii, sections) + "| " + Taken(second, sections)};
       },
       [](const Outcome& faulted, const Outcome&) {
         // Without the section, or one of its sizes, the sizes are 0.
         return RaisedThrough(faulted) || IsOneOf(faulted, {{S_OK, "0 | | | "},
                                                            {S_OK, "2 | 1 2 | 0 0 | 0 0 "},
                                                            {S_OK, "2 | 1 2 | 0.005 0.005 | 0.005 0.005 "},
                                                            {S_OK, "2 | 1 2 | 0 0 | 0.001 0.001 "}});
       },
       kReadsAndLookups},
      {"GetMaterial",
       [&](const Attempt& attempt) {
         MaterialLibrary library;
         Material& material = library.Add("Rubber");
         AddSimulationDomain(material, {2e9, 0.25, 900, 1e-5});
         const QOTIKRDCableDefinition_var cable = definition();
         ApplyMaterial(hose_, material);
         QOTIQuvBuildWarningsAccess_var(curve_)->ClearWarnings();
         bool uniform = false;
         double* values[6] = {};
         const HRESULT result = attempt([&] {
           return cable->GetMaterial(&uniform, values, values + 1, values + 2, values + 3, values + 4, values + 5);
         });
         std::string outputs;
         for (double* value : values) outputs += Taken(value, 1);
         return Outcome{result, outputs + "| " + Joined(Warnings())};
       },
       [](const Outcome& faulted, const Outcome&) {
         // A material that cannot be found leaves the built-in values, and so does one without a usable domain;
         // a domain that cannot be read whole is incomplete. A warning that cannot be recorded is missing.
         const std::string builtIn = Listed(std::vector{4e9, 4e8, 14285714286.0, 0.4, 1200.0, 8e-5}) + "| ";
         return RaisedThrough(faulted) ||
                IsOneOf(faulted, {{S_OK, builtIn + "Material/No_Material/P2 "},
                                  {S_OK, builtIn + "Material/MaterialNotTaken/OK "},
                                  {S_OK, builtIn},
                                  {S_OK, Listed(std::vector{2e9, 2e9, 8e8, 0.25, 900.0, 1e-5}) + "| "}}) ||
                (faulted.result == E_FAIL && faulted.outputs.ends_with("| Material/Incomplete_Material/P1 "));
       },
       kReadsAndLookups},
      {"GetBendRadius", parameter([](QOTIFlexCurveParameter& parameters, std::string& outputs) {
         double radius = -1;
         QOTBoolean applies = 0;
         const HRESULT result = parameters.GetBendRadius(&radius, &applies);
         outputs = radius == -1 ? "untouched" : Listed(std::vector{radius, 1.0 * applies});
         return result;
       }),
       readsOrNot, kAttributeReadsRaise},
      {"GetBuildMethod", parameter([](QOTIFlexCurveParameter& parameters, std::string& outputs) {
         QOTUnicodeString method = "untouched";
         const HRESULT result = parameters.GetBuildMethod(method);
         outputs = method.Utf8();
         return result;
       }),
       readsOrNot, kAttributeReadsRaise},
      {"GetSlack", parameter([](QOTIFlexCurveParameter& parameters, std::string& outputs) {
         double slack = -1;
         const HRESULT result = parameters.GetSlack(&slack);
         outputs = slack == -1 ? "untouched" : Listed(std::vector{slack});
         return result;
       }),
       readsOrNot, kAttributeReadsRaise},
      {"GetLength", parameter([](QOTIFlexCurveParameter& parameters, std::string& outputs) {
         double length = -1;
         const HRESULT result = parameters.GetLength(&length);
         outputs = length == -1 ? "untouched" : Listed(std::vector{length});
         return result;
       }),
       readsOrNot, kAttributeReadsRaise},
      {"GetAlgoError", parameter([](QOTIFlexCurveParameter& parameters, std::string& outputs) {
         auto error = static_cast<QotFlexCurveAlgoError>(-1);
         int code = -1;
         const HRESULT result = parameters.GetAlgoError(error, code);
         outputs = Listed(std::vector<int>{error, code});
         return result;
       }),
       [](const Outcome& faulted, const Outcome& clean) {
         // Without the attribute both are 0.
         return RaisedThrough(faulted) ||
                (faulted.result == E_FAIL && faulted.outputs == "0 0 " && faulted.model == clean.model);
       },
       kAttributeReadsRaise},
      {"SetOutputLength",
       parameter([](QOTIFlexCurveParameter& parameters, std::string&) { return parameters.SetOutputLength(1.25); }),
       writesOrNot, kAttributeWritesRaise},
      {"SetOutputSlack",
       parameter([](QOTIFlexCurveParameter& parameters, std::string&) { return parameters.SetOutputSlack(4.5); }),
       writesOrNot, kAttributeWritesRaise},
      {"SetAlgoError", parameter([](QOTIFlexCurveParameter& parameters, std::string&) {
         return parameters.SetAlgoError(kLengthNotMet, 0);
       }),
       writesOrNot, kAttributeWritesRaise},
      {"AddWarning",
       [&](const Attempt& attempt) {
         Add({});
         const QOTIQuvBuildWarningsAccess_var warnings(curve_);
         warnings->ClearWarnings();
         const HRESULT result = attempt([&] {
           return warnings->AddWarning(QOTQuvBuildWarnings::Category::Length, QOTQuvBuildWarnings::kCatalog,
                                       QOTQuvBuildWarnings::Length::LengthOK, QOTQuvBuildWarnings::Criticity::OK);
         });
         return Outcome{result, Joined(Warnings())};
       },
       // A warning that cannot be made is not recorded.
       [](const Outcome& faulted, const Outcome&) {
         return RaisedThrough(faulted) || faulted == Outcome{E_FAIL, ""};
       },
       {.kinds = {host::ArmedFault::kRead}, .letsRaisedErrorsThrough = true}},
      {"GetSlackValues", slackOfPoints([](QOTIFlexCurveInternalParameter& parameters) {
         QOTRawColldouble* values = nullptr;
         const HRESULT result = parameters.GetSlackValues(values);
         const std::unique_ptr<QOTRawColldouble> owned(values);
         return std::pair(result, values ? Listed(*values) : "none");
       }),
       // No list comes out of a failure; a value that cannot be read, or whose extension cannot be found, is 0.
       [](const Outcome& faulted, const Outcome& clean) {
         return RaisedThrough(faulted) || faulted == Outcome{E_FAIL, "none"} || EachIsAsOr(faulted, clean, "0");
       },
       kReadsAndLookups},
      {"GetListOfSlackType", slackOfPoints([](QOTIFlexCurveInternalParameter& parameters) {
         QOTRawCollint types{7};
         QOTRawCollint* list = &types;
         const HRESULT result = parameters.GetListOfSlackType(list);
         return std::pair(result, Listed(types));
       }),
       // The types of the points before the failure stay; a point whose extension cannot be found has none.
       [](const Outcome& faulted, const Outcome& clean) {
         return FailsPartWay(faulted, clean, {E_FAIL}) || EachIsAsOr(faulted, clean, "1");
       },
       kReadsAndLookups},
  });
}

}  // namespace
}  // namespace test
