#pragma once

#include <array>

#include <geometry/QOTGeoFactory.h>

struct QOTCrvLimits {
  double low = 0.0;
  double high = 0.0;
};

/// A curve that is not yet a body.
QOT_DECLARE_INTERFACE(QOTCurve);
class QOTCurve : public QOTInterface<IID_QOTCurve> {
 public:
  virtual QOTCrvLimits GetLimits() = 0;
};

/// Points or vectors. The host knows only those of three dimensions.
class QOTMathSetOfPointsND {
 public:
  using Point = std::array<double, 3>;

  void AddPoint(const Point& point) { points_.Append(point); }
  const QOTList<Point>& GetPoints() const { return points_; }

 private:
  QOTList<Point> points_;
};

class QOTCrvQuinticInterpolation {
 public:
  virtual ~QOTCrvQuinticInterpolation() = default;
  virtual void Run() = 0;
  /// Null before Run, and when no curve passes the points.
  virtual QOTCurve_var CreateCurve(QOTGeoFactory* factory) = 0;
};

/// Takes one tangent and one flag per point; a tangent is imposed where its flag is set. Null when the counts differ.
/// The host has one algorithm, whatever the configuration and the skill.
QOTCrvQuinticInterpolation* QOTCreateCrvQuinticInterpolation(QOTSoftwareConfiguration* configuration,
                                                             const QOTMathSetOfPointsND& points,
                                                             const QOTMathSetOfPointsND& tangents,
                                                             const QOTRawCollint& tangentFlags, int skill);
void Remove(QOTCrvQuinticInterpolation* interpolation);

class QOTIPGMEdgeOperator : public QOTComponent {
 public:
  virtual void Run() = 0;
  /// Null before Run, and when nothing of the curve lies within the limits.
  virtual QOTBody_var GetResult() = 0;
};

/// Null without a factory or a curve.
QOTHandle<QOTIPGMEdgeOperator> QOTPGMCreateEdgeOperator(QOTGeoFactory* factory, const QOTTopData& data, QOTCurve* curve,
                                                        const QOTCrvLimits& limits);
