/*
 * Computes points from other features: between two points, by projection onto a plane, and where
 * two elements meet. The factory methods at the end create the features with links to their
 * inputs, and each Build reads those inputs afresh. An input without the needed shape gives no
 * body. Duplicate passes each link through the Copier, so the copy follows copied inputs.
 */
#include "host/features/Copier.h"
#include "host/features/Points.h"
#include "host/features/ShapeFactory.h"
#include "host/geometry/Curve.h"
#include "host/math/Math.h"
#include "host/runtime/FaultPoint.h"

namespace host {
namespace {

class PointBetween final : public Class<PointBetween, ShapePoint, QOTIPVQPointBetween> {
 public:
  PointBetween(Feature* first, Feature* second, Parameter* ratio, QOTPVQOrientation orientation)
      : first_(*this, first), second_(*this, second), ratio_(*this, ratio), orientation_(orientation) {}

  Ref<Feature> Duplicate(Copier& copy) override {
    const Ref<PointBetween> twin = copy.Create<PointBetween>(copy(first_), copy(second_), copy(ratio_), orientation_);
    // The support is optional and no constructor argument, so it has to be carried over separately
    // or the copy would fall back to the straight line.
    twin->support_.Set(copy(support_));
    return twin;
  }

  HRESULT GetInput1(QOTISpecObject_var& point) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return GetInput(first_, point);
  }
  HRESULT SetInput1(const QOTISpecObject_var& point) override { return SetInput(first_, point); }
  HRESULT GetInput2(QOTISpecObject_var& point) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return GetInput(second_, point);
  }
  HRESULT SetInput2(const QOTISpecObject_var& point) override { return SetInput(second_, point); }
  HRESULT GetInput3(QOTISpecObject_var& support) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return GetInput(support_, support);
  }
  HRESULT SetInput3(const QOTISpecObject_var& support) override { return SetInput(support_, support); }

 private:
  Ref<Body> Build() override {
    const std::optional<QOTMathPoint> from = PositionOf(first_.Get());
    const std::optional<QOTMathPoint> to = PositionOf(second_.Get());
    if (!from || !to) return nullptr;
    // The other orientation measures from the second point. Between 0 and 10 a ratio of 0.25 gives
    // 2.5, or 7.5 when reversed. The ratio is not clamped, so 1.5 lies beyond the end.
    const double ratio = orientation_ == kSameOrientation ? ratio_->Number() : 1.0 - ratio_->Number();

    if (const Curve* curve = ResultOf<Curve>(support_.Get())) {
      // Interpolates the curve's own parameter and not the space between the points, so the result
      // lies on the curve. Points located at 2 and 6 with ratio 0.25 give the point at 3.
      return BodyOf(curve->PointAt(std::lerp(curve->Locate(*from), curve->Locate(*to), ratio)));
    }
    const QOTMathPoint between = *from + ratio * (*to - *from);
    if (const auto plane = ShapeOf<QOTMathPlane>(support_.Get())) return BodyOf(plane->Project(between));
    // A support that is neither a curve nor a plane fails the build; only an unset one allows the
    // plain point between.
    return support_ ? nullptr : BodyOf(between);
  }

  LinkTo<Feature> first_;
  LinkTo<Feature> second_;
  LinkTo<Feature> support_{*this};
  LinkTo<Parameter> ratio_;
  QOTPVQOrientation orientation_;
};

class Projection final : public Class<Projection, Feature> {
 public:
  Projection(Feature* point, Feature* plane, Feature* direction)
      : point_(*this, point), plane_(*this, plane), direction_(*this, direction) {}
  const char* IsA() const override { return "Projection"; }

  Ref<Feature> Duplicate(Copier& copy) override {
    return copy.Create<Projection>(copy(point_), copy(plane_), copy(direction_));
  }

 private:
  Ref<Body> Build() override {
    const std::optional<QOTMathPoint> point = PositionOf(point_.Get());
    const std::optional<QOTMathPlane> plane = ShapeOf<QOTMathPlane>(plane_.Get());
    // Without a direction the plane's own is used. A direction that is set but yields none does
    // not fall back to it, and the build gives nothing.
    const std::optional<QOTMathVector> direction = DirectionOf(direction_ ? direction_.Get() : plane_.Get());
    return point && plane && direction ? BodyOf(Pierce(*plane, {*point, *direction})) : nullptr;
  }

  LinkTo<Feature> point_;
  LinkTo<Feature> plane_;
  LinkTo<Feature> direction_;
};

class Intersection final : public Class<Intersection, Feature, QOTIPVQIntersect> {
 public:
  Intersection(Feature* first, Feature* second, ElementMode mode)
      : first_(*this, first), second_(*this, second), mode_(mode) {}
  const char* IsA() const override { return "Intersection"; }

  Ref<Feature> Duplicate(Copier& copy) override {
    return copy.Create<Intersection>(copy(first_), copy(second_), mode_);
  }
  HRESULT SetElementMode(ElementMode mode) override { return SetValue(mode_, mode); }
  HRESULT SetFirstElement(const QOTISpecObject_var& element) override { return SetInput(first_, element); }

 private:
  Ref<Body> Build() override {
    const std::optional<QOTMathPoint> point = MeetExtended(first_.Get(), second_.Get());
    // The extended mode takes the meeting point wherever it lies, while the drawn mode goes on to
    // test that both elements reach it.
    if (!point || mode_ == kExtended) return BodyOf(point);
    // Two planes meet in a line, and MeetExtended merely picks one point of it, so as drawn they
    // give no result.
    const bool twoPlanes = ResultOf<PlaneBody>(first_.Get()) && ResultOf<PlaneBody>(second_.Get());
    return !twoPlanes && Reaches(first_.Get(), *point) && Reaches(second_.Get(), *point) ? BodyOf(point) : nullptr;
  }

  static std::optional<QOTMathPoint> MeetExtended(Feature* first, Feature* second) {
    // A plane on either side is handled first, with the other element passed on, so the order of
    // the inputs does not matter to which case is chosen. What remains must be two lines that meet
    // in exactly one point.
    if (const auto plane = ShapeOf<QOTMathPlane>(first)) return MeetPlane(*plane, second);
    if (const auto plane = ShapeOf<QOTMathPlane>(second)) return MeetPlane(*plane, first);

    const std::optional<QOTMathLine> a = LineOf(first);
    const std::optional<QOTMathLine> b = LineOf(second);
    double along = 0.0;
    if (!a || !b || a->Intersect(*b, Box::kFar, kContactTolerance, along) != QOTMathLine::kOnePoint) {
      return std::nullopt;
    }
    return a->EvalPoint(along);
  }

  static std::optional<QOTMathPoint> MeetPlane(const QOTMathPlane& plane, Feature* element) {
    // A point meets the plane at its foot. In the drawn mode Reaches then compares the foot with
    // the point itself, so a point off the plane by more than the tolerance gives nothing.
    if (const auto point = PositionOf(element)) return plane.Project(*point);
    if (const auto line = LineOf(element)) return Pierce(plane, *line);
    const auto other = ShapeOf<QOTMathPlane>(element);
    // Takes the part of the other plane's normal that lies within this plane, and walks along it
    // from this plane's origin to the other plane. For z = 0 with its origin at (0,0,0) and the
    // plane x = 5, the way is (1,0,0) and the result (5,0,0). Parallel planes leave no such part,
    // hence the empty result.
    const auto towards = other ? UnitAcross(other->GetNormal(), plane.GetNormal()) : std::nullopt;
    return towards ? Pierce(*other, {plane.GetOrigin(), *towards}) : std::nullopt;
  }

  static bool Reaches(Feature* element, const QOTMathPoint& point) {
    const Curve* curve = ResultOf<Curve>(element);
    // Measures from the nearest place on a curve, or from the position of a point. An element with
    // neither, such as a plane, is compared with the point itself and so counts as reached.
    const QOTMathPoint nearest = curve ? curve->PointAt(curve->Locate(point)) : PositionOf(element).value_or(point);
    return nearest.DistanceTo(point) <= kContactTolerance;
  }

  LinkTo<Feature> first_;
  LinkTo<Feature> second_;
  ElementMode mode_;
};

}  // namespace

QOTIPVQPointBetween_var ShapeFactory::CreatePointBetween(const QOTISpecObject_var& first,
                                                         const QOTISpecObject_var& second, const QOTILmvParm_var& ratio,
                                                         QOTPVQOrientation orientation) {
  // TryCreate refuses null pointers, so an input that Own does not accept, or a ratio that is not
  // a Parameter, yields null and creates nothing.
  return Subject().TryCreate<PointBetween>(Own(first), Own(second), As<Parameter>(ratio), orientation);
}

QOTISpecObject_var ShapeFactory::CreateProjection(const QOTISpecObject_var& point, const QOTISpecObject_var& plane,
                                                  const QOTIPVQDirection_var& direction) {
  // The direction may be left out, which TryCreate would refuse as a null pointer, so the checks
  // are made here by hand. A direction that is given but not owned is refused and not silently
  // ignored.
  if (!Own(point) || !Own(plane) || (direction && !Own(direction)) || !Subject().MayEdit()) return nullptr;
  return &Subject().Create<Projection>(Own(point), Own(plane), Own(direction));
}

QOTIPVQIntersect_var ShapeFactory::CreateFromTwoElements(const QOTISpecObject_var& first,
                                                         const QOTISpecObject_var& second) {
  // Starts in the drawn mode; SetElementMode changes it later.
  return Subject().TryCreate<Intersection>(Own(first), Own(second), QOTIPVQIntersect::kAsDrawn);
}

}  // namespace host
