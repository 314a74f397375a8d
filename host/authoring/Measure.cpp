#include "host/authoring/Measure.h"

#include "host/authoring/Products.h"
#include "host/authoring/Require.h"

namespace host {
namespace {

Feature& RequireFeature(const QOTBaseUnknown* feature) { return Require(As<Feature>(feature), "find the feature"); }

/// Without a product, the feature is placed by the first occurrence of its part.
template <class BodyClass>
Ref<BodyClass> GlobalResult(Feature& feature, const QOTBaseUnknown* product = nullptr) {
  Occurrence* occurrence = OccurrenceOf(product ? product : OwnerOf(&feature));
  const Ref<Body> placed = Require(feature.Result(), "read a feature that has no result")
                               .Transformed(occurrence ? occurrence->Absolute() : QOTMathTransformation());
  return &Require(As<BodyClass>(placed), "read a result of another kind");
}

QOTMathPoint GlobalPositionIn(Feature& feature, const QOTBaseUnknown* product) {
  const std::optional<QOTMathPoint> position = PositionIn(GlobalResult<Body>(feature, product));
  return Require(position ? &*position : nullptr, "read the position of what is no point");
}

}  // namespace

QOTMathPoint GlobalPosition(QOTBaseUnknown* feature) { return GlobalPositionIn(RequireFeature(feature), nullptr); }
QOTMathAxis GlobalFrame(QOTBaseUnknown* axisSystem) {
  return GlobalResult<FrameBody>(RequireFeature(axisSystem))->Get();
}
Ref<Curve> GlobalCurve(QOTBaseUnknown* feature) { return GlobalResult<Curve>(RequireFeature(feature)); }
Ref<Solid> GlobalSolid(QOTBaseUnknown* feature) { return GlobalResult<Solid>(RequireFeature(feature)); }

std::vector<QOTMathPoint> GlobalPoints(QOTBaseUnknown* route) {
  const CentreCurve& centre = RequireGeometry(route).Centre();
  std::vector<QOTMathPoint> points;
  for (int index = 1; index <= centre.Count(); ++index) {
    points.push_back(GlobalPositionIn(RequireFeature(centre.PointAt(index)), route));
  }
  return points;
}

Ref<Curve> CentreLineOf(QOTBaseUnknown* route) { return GlobalResult<Curve>(RequireGeometry(route).Centre(), route); }

Ref<SweptSolid> SweepOf(QOTBaseUnknown* route) {
  return GlobalResult<SweptSolid>(RequireGeometry(route).GetSweep(), route);
}

bool IsShown(QOTBaseUnknown* feature) { return RequireFeature(feature).IsShown(); }
QOTVisPropertiesValues AppearanceOf(QOTBaseUnknown* feature) { return RequireFeature(feature).Appearance(); }
bool IsDeleted(QOTBaseUnknown* object) { return Require(As<Node>(object), "find the object").IsDeleted(); }

std::vector<QOTISpecObject_var> ShownFeaturesOf(QOTBaseUnknown* product) {
  std::vector<QOTISpecObject_var> shown;
  for (const Ref<Node>& node : RequireReference(product).GetContainer().Contents()) {
    auto* feature = As<Feature>(node);
    const Body* result = feature && feature->IsShown() ? feature->Result() : nullptr;
    if (result && !As<DirectionBody>(result)) shown.emplace_back(feature);
  }
  return shown;
}

int ContentCount(QOTBaseUnknown* product) {
  return static_cast<int>(Require(ReferenceOf(product), "find the product").GetContainer().Contents().size());
}

}  // namespace host
