#include <algorithm>
#include <deque>

#include <features/QOTISketch.h>

#include "host/features/Container.h"
#include "host/geometry/Shapes.h"
#include "host/math/Math.h"
#include "host/runtime/Dictionary.h"
#include "host/runtime/FaultPoint.h"

namespace host {
namespace {

/// What is drawn in a sketch. It has no result of its own, and lies in the XY plane until the sketch places it.
class Element : public Class<Element, Feature, QOTI2DProperties> {
 public:
  bool IsInProfile() const { return mode_ == kInProfile; }
  HRESULT SetMode(Mode mode) override { return SetValue(mode_, mode); }

 private:
  HRESULT Compute() override { return S_OK; }

  Mode mode_ = kInProfile;
};

class Point2D final : public Class<Point2D, Element, QOTI2DPoint> {
 public:
  explicit Point2D(const QOTMathPoint2D& at) : position_{at.u, at.v, 0.0} {}

  const QOTMathPoint& Position() const { return position_; }
  QOTMathPoint2D GetCoordinates() override { return {position_.x, position_.y}; }

 private:
  QOTMathPoint position_;
};

class Line2D final : public Class<Line2D, Element, QOTI2DCurve> {
 public:
  Line2D(Feature* start, Feature* end) : start_(*this, start), end_(*this, end) {}

  const QOTMathPoint& Start() const { return As<Point2D>(start_.Get())->Position(); }
  QOTMathVector Span() const { return As<Point2D>(end_.Get())->Position() - Start(); }
  bool LeadsTo(const Line2D& next) const { return end_.Get() == next.start_.Get(); }

  QOTI2DPoint_var GetStartPoint() override { return start_.Get(); }
  QOTI2DPoint_var GetEndPoint() override { return end_.Get(); }
  HRESULT SetStartPoint(const QOTI2DPoint_var& point) override {
    return point ? SetInput(start_, point) : E_INVALIDARG;
  }
  HRESULT SetEndPoint(const QOTI2DPoint_var& point) override { return point ? SetInput(end_, point) : E_INVALIDARG; }

 private:
  LinkTo<Feature> start_;
  LinkTo<Feature> end_;
};

class Circle2D final : public Class<Circle2D, Element, QOTI2DCircle> {
 public:
  Circle2D(Point2D* centre, double radius) : centre_(*this, centre), radius_(radius) {}

  Face AsFace() const { return {FrameAlong(centre_->Position(), QOTMathK, QOTMathJ), Outline::Circle(2.0 * radius_)}; }
  QOTI2DPoint_var GetCenterPoint() override { return centre_.Get(); }

 private:
  LinkTo<Point2D> centre_;
  double radius_;
};

class Constraint final : public Class<Constraint, Feature> {
 public:
  using Type = QOTI2DConstraintFactory::Type;

  Constraint(Type type, const QOTListValQOTISpecObject_var& elements) : type_(type) {
    for (const QOTISpecObject_var& element : elements) elements_.emplace_back(*this, As<Feature>(element));
  }

 private:
  template <class T>
  const T* ElementAt(std::size_t i) const {
    return i < elements_.size() ? As<T>(elements_[i].Get()) : nullptr;
  }

  bool IsMet() const {
    if (type_ == Type::kRadius) return ElementAt<Circle2D>(0) != nullptr;
    const auto* a = ElementAt<Line2D>(0);
    const auto* b = ElementAt<Line2D>(1);
    if (!a || !b) return false;
    if (type_ == Type::kPerpendicular) return a->Span().IsOrthogonal(b->Span());
    if (type_ == Type::kParallel) return !UnitAcross(a->Span(), Normalized(b->Span()));

    const auto* middle = ElementAt<Point2D>(2);
    const auto distance = [&](const Line2D& line) {
      return QOTMathLine(line.Start(), line.Span()).DistanceTo(middle->Position());
    };
    return middle && std::abs(distance(*a) - distance(*b)) <= kResolution;
  }

  HRESULT Compute() override { return IsMet() ? S_OK : E_FAIL; }

  Type type_;
  std::deque<LinkTo<Feature>> elements_;
};

/// The first side gives the width.
std::optional<Face> RectangleOf(const std::vector<Element*>& sides) {
  if (sides.size() != 4 || !std::ranges::all_of(sides, &As<Line2D>)) return std::nullopt;
  const auto side = [&](int i) -> const Line2D& { return *As<Line2D>(sides[i % 4]); };
  for (int i = 0; i < 4; ++i) {
    if (!side(i).LeadsTo(side(i + 1)) || !side(i).Span().IsOrthogonal(side(i + 1).Span())) return std::nullopt;
  }
  const QOTMathPoint centre = side(0).Start() + 0.5 * (side(0).Span() + side(1).Span());
  return Face{FrameAlong(centre, QOTMathK, Cross(QOTMathK, side(0).Span())),
              {Outline::kRectangle, side(0).Span().Norm(), side(1).Span().Norm()}};
}

class Sketch final : public Class<Sketch, Feature, QOTISketch, QOTI2DWFFactory, QOTI2DConstraintFactory> {
 public:
  explicit Sketch(Feature* support) : support_(*this, support) {}
  const char* IsA() const override { return "Sketch"; }

  HRESULT OpenEdition() override { return SetValue(open_, true); }
  HRESULT CloseEdition() override { return SetValue(open_, false); }
  HRESULT GetSupportPlane(QOTISpecObject_var& plane) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return GetInput(support_, plane);
  }

  HRESULT GetAxes(QOTMathPoint& origin, QOTMathVector& first, QOTMathVector& second) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    const std::optional<QOTMathPlane> plane = ShapeOf<QOTMathPlane>(support_.Get());
    if (!plane) return E_FAIL;
    origin = plane->GetOrigin();
    first = plane->GetFirstDirection();
    second = plane->GetSecondDirection();
    return S_OK;
  }

  QOTI2DPoint_var CreatePoint(const QOTMathPoint2D& position) override {
    return MayDraw() ? Draw<Point2D>(position) : nullptr;
  }
  QOTI2DCurve_var CreateLine(const QOTMathPoint2D& start, const QOTMathPoint2D& end) override {
    return MayDraw() ? Draw<Line2D>(PointOfCurve(start), PointOfCurve(end)) : nullptr;
  }
  QOTI2DCircle_var CreateCircle(const QOTMathPoint2D& centre, double radius) override {
    return MayDraw() ? Draw<Circle2D>(PointOfCurve(centre), radius) : nullptr;
  }
  QOTISpecObject_var CreateConstraint(Type type, const QOTListValQOTISpecObject_var& elements) override {
    const auto own = [&](const QOTISpecObject_var& element) { return element && element->GetFather() == this; };
    return std::ranges::all_of(elements, own) && MayDraw() ? Draw<Constraint>(type, elements) : nullptr;
  }

 private:
  bool MayDraw() const { return open_ && MayEdit(); }
  Point2D* PointOfCurve(const QOTMathPoint2D& at) { return &GetContainer()->CreateUnder<Point2D>(*this, at); }

  template <class T, class... Arguments>
  T* Draw(const Arguments&... arguments) {
    T& drawn = GetContainer()->CreateUnder<T>(*this, arguments...);
    contents_.emplace_back(*this, &drawn);
    return &drawn;
  }

  Ref<Body> Build() override {
    std::vector<Element*> profile;
    for (const LinkTo<Feature>& content : contents_) {
      if (auto* element = As<Element>(content.Get()); element && element->IsInProfile()) profile.push_back(element);
    }
    const Circle2D* circle = profile.size() == 1 ? As<Circle2D>(profile[0]) : nullptr;
    const std::optional<Face> face = circle ? circle->AsFace() : RectangleOf(profile);

    QOTMathAxis axes;
    if (!face || !face->outline.IsValid() || FAILED(GetAxes(axes.origin, axes.first, axes.second))) return nullptr;
    axes.third = Cross(axes.first, axes.second);
    return BodyOf(QOTMathTransformation(axes) * *face);
  }

  LinkTo<Feature> support_;
  std::deque<LinkTo<Feature>> contents_;
  bool open_ = false;
};

class SketchFactory final : public View<Container, QOTISketchFactory> {
 public:
  QOTISketch_var CreateSketch(const QOTISpecObject_var& plane) override {
    const Ref<Sketch> sketch = Subject().TryCreate<Sketch>(Subject().Own(plane));
    auto* current = As<Feature>(Subject().RootPart().GetCurrentFeature());
    if (sketch) sketch->FileUnder(current ? *current : Subject().RootPart());
    return sketch;
  }
};

const Offer<SketchFactory> kSketchFactory;

}  // namespace
}  // namespace host
