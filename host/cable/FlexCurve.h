#pragma once

#include <deque>
#include <list>
#include <optional>
#include <vector>

#include <cable/QOTRvxFlexCurveServices.h>
#include <features/QOTIPVQSpline.h>

#include "host/features/BuiltFeature.h"

namespace host {

/// What a flexible curve stores beside its points and its attributes.
struct FlexSettings {
  QOTRvxFlexCurveServices::Algorithm algorithm = QOTRvxFlexCurveServices::kStandardAlgorithm;
  short version = 2150;
  int refinement = 3;
  int materialIndex = 0;
  double temperature = 273.0;
  std::vector<Box> obstacles;
  double clearance = 0.0;  ///< Between the obstacles and the outside of the cable.
};

/// A curve through passing points that has a given length or slack. Indices are 1-based.
class FlexCurve final : public Class<FlexCurve, BuiltFeature, QOTIPVQSpline> {
 public:
  explicit FlexCurve(FlexSettings settings);
  const char* IsA() const override { return QOTKib::kFlexCurveType; }

  const FlexSettings& Settings() const { return settings_; }
  /// One of the attributes that QOTKib names for a curve; else null.
  Parameter* Attribute(const QOTUnicodeString& name);
  /// Has the curve built again when the node changes.
  void Follow(Node& input) { followed_.emplace_back(*this, &input, Link::kSource); }
  Feature* CustomCurve() const { return customCurve_.Get(); }
  void SetCustomCurve(Feature* curve) { customCurve_.Set(curve); }

  void Append(Feature& point) { passages_.emplace_back(*this).point.Set(&point); }
  /// `element` is a direction, or a curve to which this one is tangent.
  void SetTangent(int index, Feature* element, QOTPVQOrientation orientation);
  int Count() const { return static_cast<int>(passages_.size()); }
  std::optional<QOTMathPoint> PositionAt(int index) const;
  /// The unit tangent that is imposed there.
  std::optional<QOTMathVector> TangentAt(int index) const;

  HRESULT GetNbPoints(int& count) override;
  HRESULT GetPoint(QOTISpecObject_var& point, int index) override;
  HRESULT GetTangentType(TangentType& type, int index) override;
  HRESULT GetDirection(QOTIPVQDirection_var& direction, int index) override;
  HRESULT GetTangencySupport(QOTISpecObject_var& support, int index) override;
  HRESULT GetTangentOrientation(QOTPVQOrientation& orientation, int index) override;

 private:
  struct Passage {
    explicit Passage(Node& owner) : point(owner), direction(owner), support(owner) {}

    LinkTo<Feature> point;
    LinkTo<Feature> direction;
    LinkTo<Feature> support;
    QOTPVQOrientation orientation = kSameOrientation;
  };

  bool HasIndex(int index) const { return index >= 1 && index <= Count(); }

  FlexSettings settings_;
  std::deque<Passage> passages_;
  LinkTo<Feature> customCurve_{*this};
  std::list<Link> followed_;
};

}  // namespace host
