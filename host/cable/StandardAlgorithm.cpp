/*
 * Computes the shape of a flexible curve from its passing points and a wanted length or slack, and
 * reports the length and slack reached. LayOut reads a rule for each span, solves the spans with a
 * length of their own one by one, and finds a single fullness for the rest. The stations of all
 * spans are then joined into one curve. Build runs the computation through QOTIFlexCurveBuild and
 * publishes the body that it leaves.
 */
#include <algorithm>
#include <memory>

#include <cable/QOTIFlexCurveBuild.h>

#include "host/cable/FlexCurve.h"
#include "host/cable/SlackSpan.h"
#include "host/math/Math.h"

// Slack counts from the plain curve: the cubics through the passing points along their tangents. A span may have a
// length or a slack of its own; the others share what is left of the curve's.
namespace host {
namespace {

// The rule at index i governs the span from passing point i to the next, counted from 0. The rule
// of the last point has no span and goes unused.
struct SpanRule {
  int type = kLocalSlack;
  double value = 0.0;

  /// Nothing for a span that takes its share.
  std::optional<double> LengthOf(const SlackSpan& span) const;
};

// A length of 200 with a slack of 5 percent becomes 210.
double WithSlack(double length, double percent) { return length * (1.0 + percent / 100.0); }

std::optional<double> SpanRule::LengthOf(const SlackSpan& span) const {
  if (type == kLocalLength) return value * kMillimetresPerMetre;
  // A local slack of exactly zero means that the span has no wish of its own, not that it must be
  // plain.
  if (type == kLocalSlack && value == 0.0) return std::nullopt;
  return WithSlack(span.LengthAt(SlackSpan::kPlain), type == kIgnoreSlack ? 0.0 : value);
}

/// One per passing point. Where the types are not to be had, only a negative value can be understood.
std::vector<SpanRule> RulesOf(FlexCurve& curve) {
  std::vector<SpanRule> rules(curve.Count());
  const QOTIFlexCurveInternalParameter_var parameters(&curve);
  QOTRawColldouble* handedOut = nullptr;
  if (!parameters || FAILED(parameters->GetSlackValues(handedOut))) return rules;
  // Takes over the list handed out, so that it is deleted on leaving the function.
  const std::unique_ptr<QOTRawColldouble> values(handedOut);
  QOTRawCollint types;
  QOTRawCollint* list = &types;
  const bool typed = SUCCEEDED(parameters->GetListOfSlackType(list));

  for (int i = 1; i <= curve.Count(); ++i) {
    if (typed) rules[i - 1] = {types[i], (*values)[i]};
    // A negative local slack is a request to ignore slack, whether or not the types could be read.
    // LengthOf then uses 0 in place of the negative value.
    if ((*values)[i] < 0.0 && rules[i - 1].type == kLocalSlack) rules[i - 1].type = kIgnoreSlack;
  }
  return rules;
}

/// A span that ignores the slack is straight, unless a tangent forbids it.
std::vector<SlackSpan> SpansOf(const FlexCurve& curve, const std::vector<SpanRule>& rules) {
  std::vector<Waypoint> waypoints;
  for (int i = 1; i <= curve.Count(); ++i) {
    const std::optional<QOTMathPoint> position = curve.PositionAt(i);
    if (!position) return {};
    waypoints.push_back({*position, curve.TangentAt(i)});
  }
  for (std::size_t i = 1; i < waypoints.size(); ++i) {
    for (Waypoint* end : {&waypoints[i - 1], &waypoints[i]}) {
      // A direction set for one span counts as a tangent for the next. Where two such spans meet
      // at a corner, the shared point keeps the direction of the first.
      if (rules[i - 1].type != kIgnoreSlack || end->tangent) continue;
      end->tangent = UnitOf(waypoints[i].position - waypoints[i - 1].position);
    }
  }
  return SpansThrough(std::move(waypoints));
}

struct Outcome {
  QotFlexCurveAlgoError error = kNoAlgoError;
  Ref<Curve> shape;
  double plainLength = 0.0;
};

// When a length is given it decides and slack is not used; otherwise slack stretches the spans
// that share.
Outcome LayOut(FlexCurve& curve, std::optional<double> length, double slack) {
  const std::vector<SpanRule> rules = RulesOf(curve);
  const std::vector<SlackSpan> spans = SpansOf(curve, rules);
  if (spans.empty()) return {kNoCurveFound};

  std::vector<SlackSpan> sharing;
  double plainLength = 0.0;
  double ownLengths = 0.0;
  double sharedLength = 0.0;
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const std::optional<double> own = rules[i].LengthOf(spans[i]);
    const double plain = spans[i].LengthAt(SlackSpan::kPlain);
    plainLength += plain;
    ownLengths += own.value_or(0.0);
    if (own) continue;
    sharing.push_back(spans[i]);
    sharedLength += WithSlack(plain, slack);
  }
  // Of a total of 1000 with 300 taken by spans of their own, the others must make up 700. Without
  // a total, plain lengths of 400 and 500 at 10 percent slack aim for 990.
  const std::optional<double> sharedFullness = FullnessFor(sharing, length ? *length - ownLengths : sharedLength);

  std::vector<Curve::Station> stations;
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const std::optional<double> own = rules[i].LengthOf(spans[i]);
    const std::optional<double> fullness = own ? FullnessFor({spans[i]}, *own) : sharedFullness;
    // The shared fullness is checked even if every span has its own length. The search then runs
    // over no spans and succeeds only if the own lengths already make up the total, so 900 out of
    // 1000 is reported as not met.
    if (!fullness || !sharedFullness) return {kLengthNotMet};
    // A point between two spans goes in twice, as the end of one and the start of the next, since
    // its derivative may differ with their fullness.
    std::ranges::copy(spans[i].StationsAt(*fullness), std::back_inserter(stations));
  }
  Ref<Curve> shape = Curve::Through(stations);
  return {shape ? kNoAlgoError : kNoCurveFound, std::move(shape), plainLength};
}

Outcome LayOut(FlexCurve& curve, QOTIFlexCurveParameter& parameters) {
  QOTUnicodeString method;
  double length = 0.0;
  double slack = 0.0;
  if (FAILED(parameters.GetBuildMethod(method)) || FAILED(parameters.GetLength(&length)) ||
      FAILED(parameters.GetSlack(&slack))) {
    return {kNoCurveFound};
  }
  // Any method other than by length is treated as by slack.
  const bool byLength = method == QOTKib::kByLength;
  return LayOut(curve, byLength ? std::optional(length * kMillimetresPerMetre) : std::nullopt, slack);
}

}  // namespace
}  // namespace host

int QOTFlexCurveBuildAdapter::ComputeFlexibleCurveBody(QOTBody_var& body) {
  body = nullptr;
  auto* curve = host::As<host::FlexCurve>(this);
  const QOTIFlexCurveParameter_var parameters(this);
  if (!curve || !parameters) return kNoCurveFound;

  const auto [error, shape, plainLength] = host::LayOut(*curve, *parameters);
  // Noted before the shape is checked, so that a failure is recorded on the parameters as well.
  const HRESULT noted = parameters->SetAlgoError(error, error);
  if (!shape) return error;
  if (FAILED(noted) || FAILED(parameters->SetOutputLength(shape->Length() / host::kMillimetresPerMetre)) ||
      FAILED(parameters->SetOutputSlack(100.0 * (shape->Length() / plainLength - 1.0)))) {
    return kNoCurveFound;
  }
  // Set only once all the outputs are written; on every earlier return the body stays null.
  body = shape;
  return kNoAlgoError;
}

HRESULT QOTFlexBuildAdapter::Build() {
  auto* curve = host::As<host::FlexCurve>(this);
  const QOTIFlexCurveBuild_var computation(this);
  if (!curve || !computation) return E_FAIL;

  QOTBody_var body;
  computation->ComputeFlexibleCurveBody(body);
  // Publish comes first in the condition and so runs even when the computation left no body; Build
  // still reports failure then.
  return SUCCEEDED(curve->Publish(host::As<host::Body>(body))) && body ? S_OK : E_FAIL;
}
