#include <deque>

#include "host/features/ShapeFactory.h"
#include "host/geometry/Curve.h"
#include "host/math/Math.h"
#include "host/runtime/FaultPoint.h"

namespace host {
namespace {

class Polyline final : public Class<Polyline, Feature> {
 public:
  const char* IsA() const override { return "Polyline"; }
  void Add(Feature* point, Parameter* radius) { vertices_.emplace_back(*this, point, radius); }

 private:
  struct Vertex {
    Vertex(Node& owner, Feature* corner, Parameter* fillet) : point(owner, corner), radius(owner, fillet) {}
    LinkTo<Feature> point;
    LinkTo<Parameter> radius;
  };

  Ref<Body> Build() override {
    std::vector<Curve::Corner> corners;
    for (const Vertex& vertex : vertices_) {
      const std::optional<QOTMathPoint> position = PositionOf(vertex.point.Get());
      if (!position) return nullptr;
      corners.push_back({*position, vertex.radius ? vertex.radius->Number() : 0.0});
    }
    return Curve::Filleted(corners);
  }

  std::deque<Vertex> vertices_;
};

/// A cubic from each passing point to the next. Its speed at a point is the chord times the tension there.
class Spline final : public Class<Spline, Feature, QOTIPVQSpline> {
 public:
  const char* IsA() const override { return "Spline"; }

  HRESULT GetNbPoints(int& count) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    count = static_cast<int>(knots_.size());
    return IsDeleted() ? E_FAIL : S_OK;
  }
  HRESULT GetPoint(QOTISpecObject_var& point, int index) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return Has(index) ? GetInput(knots_[index - 1].point, point) : E_INVALIDARG;
  }
  HRESULT AddPoint(const QOTISpecObject_var& point) override {
    if (!MayEdit() || !GetContainer()->Own(point)) return E_FAIL;
    knots_.emplace_back(*this, As<Feature>(point));
    return S_OK;
  }
  HRESULT SetPointDirection(int index, const QOTIPVQDirection_var& direction) override {
    return Has(index) ? SetInput(knots_[index - 1].direction, direction) : E_INVALIDARG;
  }
  HRESULT SetPointTension(int index, const QOTILmvParm_var& tension) override {
    return Has(index) ? SetInput(knots_[index - 1].tension, tension) : E_INVALIDARG;
  }
  HRESULT SetSplineOption(Option option) override { return SetValue(option_, option); }

 private:
  struct Knot {
    Knot(Node& owner, Feature* passing) : point(owner, passing), direction(owner), tension(owner) {}
    LinkTo<Feature> point;
    LinkTo<Feature> direction;
    LinkTo<Parameter> tension;
  };

  bool Has(int index) const { return index >= 1 && index <= std::ssize(knots_); }

  /// The tangent is as long as the tension. Without a direction it runs from the point before to the point after.
  std::optional<Curve::Station> StationAt(std::size_t i) const {
    const Knot& knot = knots_[i];
    const std::optional<QOTMathPoint> position = PositionOf(knot.point.Get());
    const std::optional<QOTMathPoint> before = PositionOf(knots_[i == 0 ? 0 : i - 1].point.Get());
    const std::optional<QOTMathPoint> after = PositionOf(knots_[std::min(i + 1, knots_.size() - 1)].point.Get());
    if (!position || !before || !after) return std::nullopt;

    const auto tangent = knot.direction ? DirectionOf(knot.direction.Get()) : UnitOf(*after - *before);
    const double tension = knot.tension ? knot.tension->Number() : 1.0;
    if (!tangent || tension <= 0.0) return std::nullopt;
    const bool backward = i == 0 && knot.direction && option_ == kEndDirectionsOutward;
    return Curve::Station{*position, (backward ? -tension : tension) * *tangent};
  }

  static void Sample(const Curve::Station& from, const Curve::Station& to, std::vector<Curve::Station>& stations) {
    constexpr int kSteps = 16;
    const QOTMathVector chord = to.position - from.position;
    const QOTMathVector linear = chord.Norm() * from.tangent;
    const QOTMathVector cubic = linear + chord.Norm() * to.tangent - 2.0 * chord;
    const QOTMathVector square = chord - linear - cubic;
    for (int step = 0; step <= kSteps; ++step) {
      const double t = static_cast<double>(step) / kSteps;
      stations.push_back(
          {from.position + t * (linear + t * (square + t * cubic)), linear + t * (2.0 * square + 3.0 * t * cubic)});
    }
  }

  Ref<Body> Build() override {
    std::vector<Curve::Station> stations;
    for (std::size_t i = 1; i < knots_.size(); ++i) {
      const std::optional<Curve::Station> from = StationAt(i - 1);
      const std::optional<Curve::Station> to = StationAt(i);
      if (!from || !to) return nullptr;
      Sample(*from, *to, stations);
    }
    return Curve::Through(stations);
  }

  std::deque<Knot> knots_;
  Option option_ = kDirectionsAlongCurve;
};

}  // namespace

QOTISpecObject_var ShapeFactory::CreatePolyline(const QOTListValQOTISpecObject_var& points,
                                                const QOTListValQOTILmvParm_var& radii) {
  for (const QOTISpecObject_var& point : points) {
    if (!Own(point)) return nullptr;
  }
  const Ref<Polyline> polyline = points.Size() == radii.Size() ? Subject().TryCreate<Polyline>() : nullptr;
  for (int i = 1; polyline && i <= points.Size(); ++i) polyline->Add(Own(points[i]), As<Parameter>(radii[i]));
  return polyline;
}

QOTIPVQSpline_var ShapeFactory::CreateSpline() { return Subject().TryCreate<Spline>(); }

}  // namespace host
