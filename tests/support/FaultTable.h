#pragma once

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/FaultSweep.h"
#include "tests/support/Fixture.h"

// A table of operations swept over the host's failing edits, reads and lookups. A `FaultRow` builds its operation on
// a model of its own, or on a scene of its own on that model, and is held to the rules of its fields: a failure gives
// one of its codes, the outputs that it leaves and what it keeps; a success gives the outputs and the model of the run
// without a fault, or what the row lets it give where it passes a failure over, listed or worked out by a judgement of
// the row's own.
namespace test {

/// The description of a model, as two runs compare it. Describing builds what has not been built, and a feature that
/// fails to build raises its error: the text then tells that.
inline std::string ModelText(QOTBaseUnknown* root) {
  try {
    return DescribeModel(root);
  } catch (const QOTRaisedError&) {
    const QOTHandle<QOTError> error = QOTError::QOTGetLastError();
    const std::string text = "a model whose description raises " + (error ? error->GetMsgId().Utf8() : "");
    QOTError::QOTCleanLastError();
    return text;
  }
}

/// One operation on a small model of its own, made anew for each round of a sweep.
struct FaultCase {
  FaultCase() { TheModule(); }
  FaultCase(const FaultCase&) = delete;
  FaultCase& operator=(const FaultCase&) = delete;

  QOTBaseUnknown* Root() const { return model.Root(); }

  /// Keeps an output of the operation, or what it works on, for as long as the case lives.
  template <class T>
  T& Hold(T value) {
    auto held = std::make_shared<T>(std::move(value));
    held_.push_back(held);
    return *held;
  }

  /// Builds a scene of the row's own on the case's model, from its root and the arguments, and keeps it for as long as
  /// the case lives.
  template <class Scene, class... Arguments>
  Scene& Make(Arguments&&... arguments) {
    auto made = std::make_shared<Scene>(Root(), std::forward<Arguments>(arguments)...);
    held_.push_back(made);
    return *made;
  }

  const Model model;
  std::function<HRESULT()> operation;
  /// The operation's outputs, as text.
  std::function<std::string()> outputs = [] { return std::string(); };
  /// What must be as it was after any failure: what the operation was not asked to change. By default the whole
  /// model; a row whose operation edits says what it keeps.
  std::function<std::string()> kept = [this] { return ModelText(model.Root()); };
  /// What the operation gives when it passes a failure over, for a row that lets it: by default its outputs.
  std::function<std::string()> given;

 private:
  std::vector<std::shared_ptr<void>> held_;
};

/// A step of an operation whose failure the operation passes over, and still succeeds, as its description lets it: the
/// calls into the host, of one kind and by their number, whose failure that step passes over, giving other than the run
/// without a fault. Nowhere else may a success differ from that run, and at each of these calls it must.
struct PassedOverStep {
  const char* step;
  FaultKind kind;
  std::vector<int> calls;
  /// The outputs that it may then give; none: those of the run without a fault.
  std::vector<std::string> gives = {};
};

/// A step whose failure the operation reports, where passing it over would leave a success that looks like the run
/// without a fault: the calls, of one kind and by their number, at which the operation must fail.
struct FailingStep {
  const char* step;
  FaultKind kind;
  std::vector<int> calls;
  /// The codes that it then fails with, and the outputs that it then leaves, where they are its own; none: the row's.
  std::vector<HRESULT> codes = {};
  std::vector<std::string> leaves = {};
};

/// A row of a table of operations swept over the host's failing edits, reads and lookups.
struct FaultRow {
  static constexpr int kAnyNumber = -1;

  const char* name;
  std::function<void(FaultCase&)> build;
  /// The outputs after a failure: as the conventions reset them, or as far as the operation got, where it fills them
  /// before a step that can fail.
  std::vector<std::string> failureOutputs = {""};
  /// The codes that the operation fails with.
  std::vector<HRESULT> codes = {E_FAIL};
  /// The failures that the operation passes over, and still succeeds; what the case's `given` then says is one of
  /// `gives`, which the run without a fault gives too. Without them, a success gives exactly the model and the outputs
  /// of that run.
  const char* passesOver = nullptr;
  std::vector<std::string> gives;
  /// The kinds of fault that the operation passes over: by default every kind.
  std::vector<FaultKind> passedOverBy = {host::ArmedFault::kEdit, host::ArmedFault::kRead, host::ArmedFault::kLookup};
  /// How many calls of each kind in `passedOverBy` the operation passes over, giving other than the run without a
  /// fault, where the row knows them all: by default any number.
  int passedOverCalls = kAnyNumber;
  /// How many calls of each swept kind make the operation fail with one of its codes, where it names the few whose
  /// failure it reports and passes the others over: by default any number.
  int failingCalls = kAnyNumber;
  /// Whether what the operation gives when it passes a failure over is itself a model other than that of the run
  /// without a fault, as where it leaves out an edit: then `kept` alone holds the model.
  bool passingOverChangesModel = false;
  /// Whether what the operation gives when it passes a failure over may change what a failure keeps, as where it sizes
  /// again what it leaves: then what it gives alone holds that.
  bool passingOverChangesKept = false;
  /// Whether the operation succeeds whatever fails below it, passing every failure over.
  bool neverFails = false;
  Sweep sweep;
  /// The steps whose failure the operation passes over, leaving a model of its own: `kept` alone holds it then.
  std::vector<PassedOverStep> steps = {};
  /// Whether a failure at a fault that comes before the operation's first edit leaves the whole model as it was.
  bool keepsModelOnEarlyFailure = false;
  std::vector<FailingStep> failingSteps = {};
  /// The outputs of the run without a fault, which then gives S_OK, where the row knows them.
  std::optional<std::string> withoutFault = std::nullopt;
  /// Whether the run without a fault gives S_OK, and not another success, where the row does not know its outputs.
  bool givesOkWithoutFault = false;
  /// Whether the outputs after a failure hold what was handed out before it, in place of `failureOutputs`: each part,
  /// where they are parts that "|" divides, begins that of the run without a fault. This holds after a raised error
  /// too.
  bool failsPartWay = false;
  /// Whether a raised error that comes through leaves the outputs that a failure leaves.
  bool raisedErrorsLeaveFailureOutputs = false;
  /// For a row that works out what the operation may give when it passes a failure over, where it cannot list it:
  /// whether the result and what the case's `given` says are what the operation may then give, told what the run
  /// without a fault gave. It stands for `gives`.
  std::function<bool(HRESULT result, const std::string& given, const std::string& clean)> allows = {};
  /// For a row that works out what a failure leaves, where it cannot list it: whether the result, which may be a raised
  /// error, and the outputs are what the operation may leave, told the outputs of the run without a fault. It stands
  /// for `failureOutputs`.
  std::function<bool(HRESULT result, const std::string& outputs, const std::string& clean)> leaves = {};
  /// What the case's `given` says after the run without a fault, which then gives S_OK, where the row knows it.
  std::optional<std::string> givesWithoutFault = std::nullopt;
};

/// For an operation that edits nothing, and lets the platform error through as it touches no geometry.
inline const Sweep kReadsAndLookups{.kinds = {host::ArmedFault::kRead, host::ArmedFault::kLookup},
                                    .letsRaisedErrorsThrough = true};
/// For one that edits, and lets the platform error through.
inline const Sweep kUnguarded{.letsRaisedErrorsThrough = true};

inline std::ostream& operator<<(std::ostream& out, const FaultRow& row) { return out << row.name; }

/// A row's name as the name of a test: letters and digits, and "_" for any other.
inline std::string RowName(std::string_view name) {
  std::string text(name);
  std::ranges::replace_if(
      text, [](char c) { return std::isalnum(static_cast<unsigned char>(c)) == 0; }, '_');
  return text;
}

/// Text of a few values, for the outputs of a row.
template <class... Values>
std::string Texts(const Values&... values) {
  std::ostringstream out;
  ((out << values << ' '), ...);
  return out.str();
}

/// The first line in which two texts differ.
inline std::string FirstDifference(const std::string& actual, const std::string& expected) {
  std::istringstream a(actual);
  std::istringstream b(expected);
  std::string lineA;
  std::string lineB;
  std::string differences;
  int shown = 0;
  for (int line = 1; shown < 3; ++line) {
    const bool moreA = static_cast<bool>(std::getline(a, lineA));
    const bool moreB = static_cast<bool>(std::getline(b, lineB));
    if (!moreA && !moreB) break;
    if (!moreA || !moreB || lineA != lineB) {
      differences += "at line " + std::to_string(line) + ":\n  " + (moreA ? lineA : "(end)") + "\nis not\n  " +
                     (moreB ? lineB : "(end)") + "\n";
      ++shown;
    }
  }
  return differences.empty() ? "no difference" : differences;
}

/// Whether each part of the outputs, where they are parts that "|" divides, begins that of the whole.
inline bool BeginsOutputs(std::string_view part, std::string_view whole) {
  for (;;) {
    const std::size_t partEnd = part.find('|');
    const std::size_t wholeEnd = whole.find('|');
    if (!whole.substr(0, wholeEnd).starts_with(part.substr(0, partEnd))) return false;
    if (partEnd == std::string_view::npos || wholeEnd == std::string_view::npos) return partEnd == wholeEnd;
    part.remove_prefix(partEnd + 1);
    whole.remove_prefix(wholeEnd + 1);
  }
}

/// Plays the row without a fault, then with each fault in turn. A failure gives one of the row's codes, reset outputs
/// (or what the row's `leaves` lets it leave) and a model that keeps what the operation was not asked to change; a
/// success gives the outputs and the model of the run without a fault, or, where the row lets a failure pass, what the
/// row says that it gives (or what its `allows` lets it give), and keeps what a failure keeps, and the model of the run
/// without a fault unless passing over changes it. At a step that the row
/// names, a success may leave a model of its own, and must; at a step whose failure it reports, it fails.
inline void PlayFaultRow(const FaultRow& row) {
  SCOPED_TRACE(row.name);
  std::string outputs;
  std::string model;
  std::string gives;
  HRESULT succeeded = S_OK;
  {
    FaultCase clean;
    row.build(clean);
    // What a round under a fault measures before the operation, this one measures too, as measuring may build.
    clean.kept();
    if (row.keepsModelOnEarlyFailure) ModelText(clean.model.Root());
    const HRESULT result = clean.operation();
    ASSERT_TRUE(SUCCEEDED(result)) << "without a fault";
    succeeded = result;
    outputs = clean.outputs();
    if (row.withoutFault || row.givesOkWithoutFault) {
      EXPECT_EQ(result, S_OK) << "without a fault";
    }
    if (row.withoutFault) {
      EXPECT_EQ(outputs, *row.withoutFault) << "without a fault";
    }
    model = ModelText(clean.model.Root());
    gives = clean.given ? clean.given() : outputs;
    if (row.givesWithoutFault) {
      EXPECT_EQ(result, S_OK) << "without a fault";
      EXPECT_EQ(gives, *row.givesWithoutFault) << "without a fault";
    }
    if (row.passesOver && !row.allows) {
      EXPECT_NE(std::find(row.gives.begin(), row.gives.end(), gives), row.gives.end()) << "without a fault: " << gives;
    }
  }
  int failures = 0;
  for (const FaultKind kind : row.sweep.kinds) {
    SCOPED_TRACE(kind == host::ArmedFault::kEdit ? "edits" : kind == host::ArmedFault::kRead ? "reads" : "lookups");
    const bool passesOver =
        row.passesOver && std::find(row.passedOverBy.begin(), row.passedOverBy.end(), kind) != row.passedOverBy.end();
    Sweep sweep = row.sweep;
    sweep.kinds = {kind};
    int passedOver = 0;
    int failed = 0;
    std::vector<std::vector<int>> passedOverAtStep(row.steps.size());
    SweepFaults(
        [&](const Attempt& attempt) {
          FaultCase faulted;
          row.build(faulted);
          const std::string kept = faulted.kept();
          const std::string untouched = row.keepsModelOnEarlyFailure ? ModelText(faulted.model.Root()) : "";
          const HRESULT result = attempt(faulted.operation);
          const std::string given = faulted.outputs();
          // What it keeps is measured before the model is described, which may build what the operation left unbuilt.
          const std::string keptAfter = faulted.kept();
          const std::string after = ModelText(faulted.model.Root());
          const FailingStep* failingStep = nullptr;
          for (const FailingStep& step : row.failingSteps) {
            if (step.kind == kind && std::ranges::find(step.calls, LastAttempt().call) != step.calls.end()) {
              EXPECT_TRUE(FAILED(result)) << "a success, though " << step.step << " failed";
              failingStep = &step;
            }
          }
          const std::vector<HRESULT>& codes =
              failingStep && !failingStep->codes.empty() ? failingStep->codes : row.codes;
          const std::vector<std::string>& failureOutputs =
              failingStep && !failingStep->leaves.empty() ? failingStep->leaves : row.failureOutputs;
          if (SUCCEEDED(result)) {
            // A row that judges what it gives holds a success to the code of the run without a fault too.
            const bool sameCode = !row.allows || result == succeeded;
            if (given == outputs && after == model && sameCode) return;
            const int call = LastAttempt().call;
            const auto step = std::ranges::find_if(row.steps, [&](const PassedOverStep& each) {
              return each.kind == kind && std::ranges::find(each.calls, call) != each.calls.end();
            });
            if (step != row.steps.end()) {
              std::vector<int>& calls = passedOverAtStep[step - row.steps.begin()];
              if (std::ranges::find(calls, call) == calls.end()) calls.push_back(call);
              if (step->gives.empty()) {
                EXPECT_EQ(given, outputs) << "when it passes over " << step->step;
              } else {
                EXPECT_NE(std::ranges::find(step->gives, given), step->gives.end())
                    << given << " when it passes over " << step->step;
              }
              EXPECT_EQ(keptAfter, kept) << "what it keeps: " << FirstDifference(keptAfter, kept);
              return;
            }
            ASSERT_TRUE(passesOver) << "a success that differs from the run without a fault: "
                                    << FirstDifference(given + "\n" + after, outputs + "\n" + model);
            ++passedOver;
            const std::string faultedGives = faulted.given ? faulted.given() : given;
            if (row.allows) {
              EXPECT_TRUE((faultedGives == gives && sameCode) || row.allows(result, faultedGives, gives))
                  << result << " gives " << faultedGives << " when it passes over " << row.passesOver;
            } else {
              EXPECT_NE(std::find(row.gives.begin(), row.gives.end(), faultedGives), row.gives.end())
                  << faultedGives << " when it passes over " << row.passesOver;
            }
            if (!row.passingOverChangesModel) {
              EXPECT_EQ(after, model) << "the model, when it passes over " << row.passesOver << ": "
                                      << FirstDifference(after, model);
            }
          } else {
            ++failures;
            if (result != kRaisedThrough) {
              ++failed;
              EXPECT_NE(std::find(codes.begin(), codes.end(), result), codes.end()) << result;
            }
            if (row.failsPartWay) {
              EXPECT_TRUE(BeginsOutputs(given, outputs)) << given << " does not begin " << outputs;
            } else if (row.leaves) {
              EXPECT_TRUE(row.leaves(result, given, outputs)) << result << " leaves " << given;
            } else if (result != kRaisedThrough || row.raisedErrorsLeaveFailureOutputs) {
              EXPECT_NE(std::find(failureOutputs.begin(), failureOutputs.end(), given), failureOutputs.end()) << given;
            }
            if (row.keepsModelOnEarlyFailure && LastAttempt().beforeAnyEdit) {
              EXPECT_EQ(after, untouched)
                  << "the model, after a failure before any edit: " << FirstDifference(after, untouched);
            }
          }
          if (FAILED(result) || !row.passingOverChangesKept) {
            EXPECT_EQ(keptAfter, kept) << "what it keeps: " << FirstDifference(keptAfter, kept);
          }
        },
        sweep);
    // A sweep stops at the first check that fails, and has then counted only part of the calls.
    if (testing::Test::HasFailure()) return;
    if (passesOver && row.passedOverCalls != FaultRow::kAnyNumber) {
      EXPECT_EQ(passedOver, row.passedOverCalls) << "calls passed over by " << row.passesOver;
    }
    if (row.failingCalls != FaultRow::kAnyNumber) {
      EXPECT_EQ(failed, row.failingCalls) << "calls that fail it";
    }
    for (std::size_t index = 0; index < row.steps.size(); ++index) {
      const PassedOverStep& step = row.steps[index];
      if (step.kind != kind) continue;
      std::vector<int> calls = passedOverAtStep[index];
      std::ranges::sort(calls);
      EXPECT_EQ(calls, step.calls) << "the calls passed over by " << step.step;
    }
  }
  if (!row.neverFails) {
    EXPECT_GT(failures, 0) << "no fault made the operation fail";
  }
}

/// Runs the operation directly.
inline HRESULT Unarmed(const std::function<HRESULT()>& operation) { return operation(); }

/// Plays a scenario of a shape of its own once without a fault, then under each fault of the sweep. The scenario gives
/// the model that a success leaves, or nothing after a failure. Each success under a fault leaves the model of the run
/// without it, but at the calls of the steps named, at each of which it leaves a model of its own.
inline void SweepAgainstCleanModel(const std::function<std::optional<std::string>(const Attempt&)>& scenario,
                                   const std::vector<PassedOverStep>& steps = {}, const Sweep& sweep = {}) {
  const std::optional<std::string> clean = scenario(Unarmed);
  ASSERT_TRUE(clean) << "without a fault";
  std::vector<std::vector<int>> passedOverAtStep(steps.size());
  SweepFaults(
      [&](const Attempt& attempt) {
        const std::optional<std::string> model = scenario(attempt);
        if (!model || *model == *clean) return;
        const LastFault& fault = LastAttempt();
        const auto step = std::ranges::find_if(steps, [&](const PassedOverStep& each) {
          return each.kind == fault.kind && std::ranges::find(each.calls, fault.call) != each.calls.end();
        });
        ASSERT_NE(step, steps.end()) << "a success that differs from the run without a fault: "
                                     << FirstDifference(*model, *clean);
        std::vector<int>& calls = passedOverAtStep[step - steps.begin()];
        if (std::ranges::find(calls, fault.call) == calls.end()) calls.push_back(fault.call);
      },
      sweep);
  // A sweep stops at the first check that fails, and has then counted only part of the calls.
  if (testing::Test::HasFailure()) return;
  for (std::size_t index = 0; index < steps.size(); ++index) {
    std::vector<int> calls = passedOverAtStep[index];
    std::ranges::sort(calls);
    EXPECT_EQ(calls, steps[index].calls) << "the calls passed over by " << steps[index].step;
  }
}

}  // namespace test
