#include <algorithm>

#include "host/features/ShapeFactory.h"
#include "host/geometry/Shapes.h"
#include "host/math/Math.h"

namespace host {
namespace {

bool IsFullTurn(double angle) { return std::abs(angle - 2.0 * QOTPI) <= kAngularResolution; }

bool LiesInPlaneOf(const Face& face, const QOTMathPoint& point) {
  return std::abs(Dot(point - face.frame.origin, face.frame.first)) <= kContactTolerance;
}

/// The point of `axis` that is closest to the axis of a prism; nothing when that lies outside the prism.
std::optional<QOTMathPoint> DeepestIn(const RuledSolid& prism, const QOTMathLine& axis) {
  const std::vector<Face> ends = prism.EndFaces();
  const QOTMathVector span = ends[1].frame.origin - ends[0].frame.origin;
  double along = 0.0;
  double alongPrism = 0.0;
  const double miss = axis.DistanceTo({ends[0].frame.origin, span}, along, alongPrism);
  const bool inside = alongPrism >= 0.0 && alongPrism <= span.Norm() &&
                      2.0 * miss <= std::min(ends[0].outline.width, ends[0].outline.height);
  return inside && UnitAcross(span, axis.GetDirection()) ? std::optional(axis.EvalPoint(along)) : std::nullopt;
}

class Extrusion final : public Class<Extrusion, Feature, QOTIPVQExtrude> {
 public:
  Extrusion(Feature* profile, Feature* direction, Parameter* first, Parameter* second, QOTPVQOrientation orientation)
      : profile_(*this, profile),
        direction_(*this, direction),
        first_(*this, first),
        second_(*this, second),
        orientation_(orientation) {}
  const char* IsA() const override { return "Extrude"; }

  HRESULT SetFirstLimitType(LimitType type) override { return SetValue(first_.type, type); }
  HRESULT SetFirstLimitElement(const QOTISpecObject_var& element) override { return SetInput(first_.element, element); }
  HRESULT SetSecondLimitType(LimitType type) override { return SetValue(second_.type, type); }
  HRESULT SetSecondLimitElement(const QOTISpecObject_var& element) override {
    return SetInput(second_.element, element);
  }

 private:
  struct Limit {
    Limit(Node& owner, Parameter* parameter) : length(owner, parameter), element(owner) {}

    std::optional<QOTMathPlane> PlaneFor(const Face& profile, const QOTMathVector& direction) const {
      const QOTMathLine axis(profile.frame.origin, direction);
      if (type == kByLength) return QOTMathPlane(axis.EvalPoint(length->Millimetres()), profile.frame.first);
      if (const auto plane = ShapeOf<QOTMathPlane>(element.Get())) return plane;
      const RuledSolid* prism = ResultOf<RuledSolid>(As<Extrusion>(element.Get()));
      const std::optional<QOTMathPoint> point = prism ? DeepestIn(*prism, axis) : PositionOf(element.Get());
      return point ? std::optional(QOTMathPlane(*point, profile.frame.first)) : std::nullopt;
    }

    LinkTo<Parameter> length;
    LinkTo<Feature> element;
    LimitType type = kByLength;
  };

  Ref<Body> Build() override {
    const std::optional<Face> profile = ShapeOf<Face>(profile_.Get());
    const std::optional<QOTMathVector> direction = DirectionOf(direction_.Get());
    if (!profile || !direction) return nullptr;
    const QOTMathVector forward = SignOf(orientation_) * *direction;
    const std::optional<QOTMathPlane> first = first_.PlaneFor(*profile, forward);
    const std::optional<QOTMathPlane> second = second_.PlaneFor(*profile, -forward);
    return first && second ? RuledSolid::Extruded(*profile, forward, *first, *second) : nullptr;
  }

  LinkTo<Feature> profile_;
  LinkTo<Feature> direction_;
  Limit first_;
  Limit second_;
  QOTPVQOrientation orientation_;
};

class ProfileSweep final : public Class<ProfileSweep, Feature> {
 public:
  ProfileSweep(Feature* guide, Feature* profile) : guide_(*this, guide), profile_(*this, profile) {}
  const char* IsA() const override { return "ProfileSweep"; }

 private:
  Ref<Body> Build() override {
    Curve* guide = ResultOf<Curve>(guide_.Get());
    const std::optional<Face> profile = ShapeOf<Face>(profile_.Get());
    if (!guide || !profile) return nullptr;
    const QOTMathAxis& frame = profile->frame;
    const bool atStart = frame.origin.DistanceTo(guide->PointAt(0.0)) <= kContactTolerance;
    const bool across = Cross(frame.first, guide->TangentAt(0.0)).Norm() <= kContactTolerance;
    return atStart && across ? SweptSolid::Make(profile->outline, guide, frame.third) : nullptr;
  }

  LinkTo<Feature> guide_;
  LinkTo<Feature> profile_;
};

class Revolution final : public Class<Revolution, Feature> {
 public:
  Revolution(Feature* profile, Feature* axis, Parameter* forward, Parameter* backward)
      : profile_(*this, profile), axis_(*this, axis), forward_(*this, forward), backward_(*this, backward) {}
  const char* IsA() const override { return "Revolution"; }

 private:
  Ref<Body> Build() override {
    const Curve* profile = ResultOf<Curve>(profile_.Get());
    const std::optional<QOTMathLine> axis = LineOf(axis_.Get());
    if (!profile || !profile->AsLine() || !axis || !IsFullTurn(forward_->Number() + backward_->Number()))
      return nullptr;
    return RuledSolid::Revolved(profile->PointAt(0.0), profile->PointAt(profile->Length()), *axis);
  }

  LinkTo<Feature> profile_;
  LinkTo<Feature> axis_;
  LinkTo<Parameter> forward_;
  LinkTo<Parameter> backward_;
};

class Loft final : public Class<Loft, Feature, QOTIPVQLoft> {
 public:
  const char* IsA() const override { return "Loft"; }

  HRESULT AddSection(const QOTISpecObject_var& sketch) override {
    if (!MayEdit() || !GetContainer()->Own(sketch)) return E_FAIL;
    sections_.emplace_back(*this, As<Feature>(sketch));
    return S_OK;
  }

  HRESULT SetSpine(const QOTISpecObject_var& spine) override { return SetInput(spine_, spine); }

  HRESULT SetClosingPoint(const QOTISpecObject_var& sketch, const QOTISpecObject_var& point) override {
    for (Section& section : sections_) {
      if (sketch == section.sketch.Get()) return SetInput(section.closingPoint, point);
    }
    return E_INVALIDARG;
  }

 private:
  struct Section {
    Section(Node& owner, Feature* profile) : sketch(owner, profile), closingPoint(owner) {}
    LinkTo<Feature> sketch;
    LinkTo<Feature> closingPoint;
  };

  Ref<Body> Build() override {
    const std::optional<QOTMathLine> spine = LineOf(spine_.Get());
    std::vector<Face> faces;
    for (const Section& section : sections_) {
      const std::optional<Face> face = ShapeOf<Face>(section.sketch.Get());
      const std::optional<QOTMathPoint> closing = PositionOf(section.closingPoint.Get());
      if (!face || (section.closingPoint && !(closing && LiesInPlaneOf(*face, *closing)))) return nullptr;
      if (spine_ && !(spine && Pierce({face->frame.origin, face->frame.first}, *spine))) return nullptr;
      faces.push_back(*face);
    }
    return RuledSolid::Through(std::move(faces));
  }

  std::list<Section> sections_;
  LinkTo<Feature> spine_{*this};
};

class Sphere final : public Class<Sphere, Feature> {
 public:
  Sphere(Feature* centre, Feature* axes, Parameter* radius, Parameter* south, Parameter* north, Parameter* west,
         Parameter* east)
      : centre_(*this, centre),
        axes_(*this, axes),
        radius_(*this, radius),
        south_(*this, south),
        north_(*this, north),
        west_(*this, west),
        east_(*this, east) {}
  const char* IsA() const override { return "Sphere"; }

 private:
  Ref<Body> Build() override {
    const std::optional<QOTMathPoint> centre = PositionOf(centre_.Get());
    const std::optional<QOTMathAxis> axes = ShapeOf<QOTMathAxis>(axes_.Get());
    const double south = south_->Number();
    const double north = north_->Number();
    const bool band = -QOTPI / 2.0 <= south && south < north && north <= QOTPI / 2.0;
    if (!centre || !axes || !band || !IsFullTurn(east_->Number() - west_->Number())) return nullptr;
    if (radius_->Millimetres() <= kResolution) return nullptr;
    return QOTMake<SphericalZone>(QOTMathLine(*centre, axes->third), radius_->Millimetres(), south, north);
  }

  LinkTo<Feature> centre_;
  LinkTo<Feature> axes_;
  LinkTo<Parameter> radius_;
  LinkTo<Parameter> south_;
  LinkTo<Parameter> north_;
  LinkTo<Parameter> west_;
  LinkTo<Parameter> east_;
};

}  // namespace

QOTIPVQExtrude_var ShapeFactory::CreateExtrude(const QOTISpecObject_var& profile, const QOTIPVQDirection_var& direction,
                                               const QOTILmvParm_var& first, const QOTILmvParm_var& second,
                                               QOTPVQOrientation orientation) {
  return Subject().TryCreate<Extrusion>(Own(profile), Own(direction), As<Parameter>(first), As<Parameter>(second),
                                        orientation);
}

QOTISpecObject_var ShapeFactory::CreateSweep(const QOTISpecObject_var& guide, const QOTISpecObject_var& profile) {
  return Subject().TryCreate<ProfileSweep>(Own(guide), Own(profile));
}

QOTISpecObject_var ShapeFactory::CreateRevolution(const QOTISpecObject_var& profile, const QOTISpecObject_var& axis,
                                                  const QOTILmvParm_var& forward, const QOTILmvParm_var& backward) {
  return Subject().TryCreate<Revolution>(Own(profile), Own(axis), As<Parameter>(forward), As<Parameter>(backward));
}

QOTIPVQLoft_var ShapeFactory::CreateLoft() { return Subject().TryCreate<Loft>(); }

QOTISpecObject_var ShapeFactory::CreateSphere(const QOTISpecObject_var& centre, const QOTISpecObject_var& axes,
                                              const QOTILmvParm_var& radius, const QOTILmvParm_var& south,
                                              const QOTILmvParm_var& north, const QOTILmvParm_var& west,
                                              const QOTILmvParm_var& east) {
  return Subject().TryCreate<Sphere>(Own(centre), Own(axes), As<Parameter>(radius), As<Parameter>(south),
                                     As<Parameter>(north), As<Parameter>(west), As<Parameter>(east));
}

}  // namespace host
