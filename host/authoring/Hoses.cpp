/*
 * Builds and edits hoses, which are routes whose centre line is guided by a flexible curve.
 * AddHose sets up the route, the curve and its points; the other calls find that curve again
 * through the route and change or read it.
 */
#include "host/authoring/Hoses.h"

#include <cable/QOTQuvBuildWarnings.h>

#include "host/authoring/Products.h"
#include "host/authoring/Require.h"
#include "host/authoring/Routes.h"
#include "host/features/FeatureAttributes.h"
#include "host/features/Lines.h"
#include "host/features/Points.h"
#include "host/math/Math.h"

namespace host {
namespace {

// An ordinary route has no flexible curve as its guide and is refused here.
FlexCurve& RequireFlexCurve(const QOTBaseUnknown* hose) {
  return Require(As<FlexCurve>(RequireGeometry(hose).Centre().Guide()), "find the flexible curve");
}

Feature& AddDirection(Feature& father, const QOTMathVector& direction) {
  Container& container = *father.GetContainer();
  const auto component = [&](const char* name, double value) {
    return &container.Create<Parameter>(name, Value::Real(value));
  };
  return container.CreateUnder<Direction>(father, component("X", direction.x), component("Y", direction.y),
                                          component("Z", direction.z));
}

void Assign(FlexCurve& curve, const char* attribute, const Value& value) {
  Require(curve.Attribute(attribute)->Assign(value), "give the hose a value that is not finite");
}

}  // namespace

OccurrenceHandle AddHose(QOTBaseUnknown* father, const HoseSpec& spec) {
  const OccurrenceHandle hose =
      AddRoute(father, {.name = spec.name, .diameter = spec.diameter, .wallThickness = spec.wallThickness});
  GeomRoute& geometry = RequireGeometry(hose);
  Container& container = *geometry.GetContainer();
  // The route is laid without points of its own; the curve guides its centre and follows the size
  // of its section.
  auto& curve = container.CreateUnder<FlexCurve>(geometry, spec.settings);
  curve.SetName(spec.name);
  curve.Follow(geometry.GetSweep().Size());
  Require(geometry.Centre().SetGuide(&curve), "lay the hose along its curve");

  // Without a length the build method stays as the curve has it, and the length below is written
  // as 0.
  if (spec.length) Assign(curve, QOTKib::kBuildMethod, Value::Text(QOTKib::kByLength));
  // Lengths come in millimetres and are stored in metres: 2500 becomes 2.5. The slack is a plain
  // number and is not converted.
  Assign(curve, QOTKib::kLength, Value::Length(spec.length.value_or(0.0) / kMillimetresPerMetre));
  Assign(curve, QOTKib::kSlack, Value::Real(spec.slack));
  Assign(curve, QOTKib::kMinBendRadius, Value::Length(spec.minBendRadius / kMillimetresPerMetre));
  for (const auto& [position, direction] : spec.points) {
    CoordinatePoint& point = CoordinatePoint::At(container, position);
    point.FileUnder(curve);
    curve.Append(point);
    // The tangent is set by number, and the count names the point just appended, so this has to
    // follow Append.
    if (direction) curve.SetTangent(curve.Count(), &AddDirection(curve, *direction), kSameOrientation);
  }
  return hose;
}

QOTISpecObject_var FlexCurveOf(QOTBaseUnknown* hose) { return &RequireFlexCurve(hose); }

QOTISpecObject_var PassingPoint(QOTBaseUnknown* hose, int index) {
  QOTISpecObject_var point;
  Require(RequireFlexCurve(hose).GetPoint(point, index), "find the passing point");
  return point;
}

// Stores the rule on the passing point itself. The value is written as a plain number, without the
// conversion to metres that AddHose applies, and the point is marked so that the change is
// noticed.
void SetSpanRule(QOTBaseUnknown* hose, int index, const char* type, double value) {
  Feature& point = Require(As<Feature>(PassingPoint(hose, index)), "find the passing point");
  AttributeSet& extension = ExtensionOf(point, QOTKib::kPointExtension);
  extension.Define(QOTKib::kSegmentType, Value::Text(type));
  extension.Define(QOTKib::kSegmentLength, Value::Real(value));
  point.MarkDirty();
}

void SetCustomCurve(QOTBaseUnknown* hose, QOTBaseUnknown* curve) {
  FlexCurve& flexible = RequireFlexCurve(hose);
  // The curve is first taken through the hose's own container, and the call is refused if that
  // gives nothing.
  flexible.SetCustomCurve(&Require(flexible.GetContainer()->Own(curve), "find the custom curve"));
}

std::vector<std::string> BuildWarningsOf(QOTBaseUnknown* hose) {
  QOTIQuvBuildWarningsAccess::Warnings warnings;
  Require(QOTIQuvBuildWarningsAccess_var(&RequireFlexCurve(hose))->GetWarnings(warnings), "read the warnings");
  std::vector<std::string> texts;
  texts.reserve(warnings.size());
  for (const auto& warning : warnings) {
    const int criticity = warning->GetCriticity();
    // The rank is "OK" or "P" with the number, so a criticity of 2 ends the text in "/P2".
    const std::string rank = criticity == QOTQuvBuildWarnings::Criticity::OK ? "OK" : "P" + std::to_string(criticity);
    texts.push_back((warning->GetCategory() + "/" + warning->GetKey() + "/" + rank).Utf8());
  }
  return texts;
}

}  // namespace host
