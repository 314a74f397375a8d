/*
 * Lets callers build a curve through points and cut an edge out of it, in two operators that share
 * one pattern: create, Run, then fetch the result. The interpolation copies its input into
 * waypoints, Run fits the spline, and CreateCurve wraps it as a FreeCurve. The edge operator
 * accepts just such a FreeCurve, since it needs the Curve inside to trim it. Fetching before Run
 * yields null.
 */
#include <geometry/QOTCurve.h>

#include "host/geometry/Quintic.h"

namespace host {
namespace {

/// Its parameter is the length along it.
class FreeCurve final : public Class<FreeCurve, Object, QOTCurve> {
 public:
  explicit FreeCurve(Curve& shape) : shape_(&shape) {}

  const Curve& Shape() const { return *shape_; }
  QOTCrvLimits GetLimits() override { return {0.0, shape_->Length()}; }

 private:
  Ref<Curve> shape_;
};

class QuinticInterpolation final : public QOTCrvQuinticInterpolation {
 public:
  explicit QuinticInterpolation(std::vector<Waypoint> waypoints) : waypoints_(std::move(waypoints)) {}

  void Run() override { shape_ = QuinticThrough(waypoints_); }
  QOTCurve_var CreateCurve(QOTGeoFactory* factory) override {
    // shape_ is also null after a Run whose waypoints QuinticThrough turned down, so callers must
    // check the curve.
    return factory && shape_ ? QOTMake<FreeCurve>(*shape_) : nullptr;
  }

 private:
  std::vector<Waypoint> waypoints_;
  Ref<Curve> shape_;
};

class EdgeOperator final : public QOTIPGMEdgeOperator {
 public:
  EdgeOperator(FreeCurve& curve, const QOTCrvLimits& limits) : curve_(&curve), limits_(limits) {}

  // The limits are lengths along the curve, matching what FreeCurve::GetLimits reports.
  void Run() override { edge_ = curve_->Shape().Trimmed(limits_.low, limits_.high); }
  QOTBody_var GetResult() override { return edge_; }

 private:
  Ref<FreeCurve> curve_;
  QOTCrvLimits limits_;
  Ref<Curve> edge_;
};

}  // namespace
}  // namespace host

QOTCrvQuinticInterpolation* QOTCreateCrvQuinticInterpolation(QOTSoftwareConfiguration* /*configuration*/,
                                                             const QOTMathSetOfPointsND& points,
                                                             const QOTMathSetOfPointsND& tangents,
                                                             const QOTRawCollint& tangentFlags, int /*skill*/) {
  const int count = points.GetPoints().Size();
  // The three lists are read in parallel by index, so they must be equally long.
  if (tangents.GetPoints().Size() != count || tangentFlags.Size() != count) return nullptr;

  std::vector<host::Waypoint> waypoints;
  for (int i = 1; i <= count; ++i) {
    const auto& [x, y, z] = points.GetPoints()[i];
    const auto& [dx, dy, dz] = tangents.GetPoints()[i];
    // A zero flag drops the tangent at that point and leaves the direction there to the spline.
    // The vector is then ignored, whatever it holds.
    waypoints.push_back({{x, y, z}, tangentFlags[i] != 0 ? std::optional(QOTMathVector{dx, dy, dz}) : std::nullopt});
  }
  return new host::QuinticInterpolation(std::move(waypoints));
}

void Remove(QOTCrvQuinticInterpolation* interpolation) { delete interpolation; }

QOTHandle<QOTIPGMEdgeOperator> QOTPGMCreateEdgeOperator(QOTGeoFactory* factory, const QOTTopData& /*data*/,
                                                        QOTCurve* curve, const QOTCrvLimits& limits) {
  // A curve of another class gives null here, even if it has the same shape.
  auto* known = host::As<host::FreeCurve>(curve);
  return factory && known ? QOTMake<host::EdgeOperator>(*known, limits) : nullptr;
}
