/*
 * Builds a frame from a starting frame and the elements bound to its origin and axes, and serves
 * it to callers. AxisSystemView reads the last built frame through ReadFrame and passes edits on
 * to AxisSystem, whose bindings are the inputs of the next Build. Types need no build on an
 * unbound axis: Build records the types it used, and AsTypedNow compares them with the present
 * ones on each read. A vertex or edge is first handed out as a SubElement and becomes a feature
 * under the axis system only when it is featurized.
 */
#include "host/features/AxisSystem.h"

#include <string_view>

#include "host/features/Container.h"
#include "host/geometry/Curve.h"
#include "host/math/Math.h"
#include "host/runtime/Dictionary.h"
#include "host/runtime/FaultPoint.h"

namespace host {
namespace {

using Axis = QOTIMf3DAxisSystem::Axis;
using Directions = std::array<QOTMathVector, 3>;

// Index 0 is the first axis, while an Axis value counts from 1, hence the `axis - 1` wherever the
// two meet.
Directions DirectionsOf(const QOTMathAxis& frame) { return {frame.first, frame.second, frame.third}; }

class Vertex final : public Class<Vertex, Feature, QOTIMfFvertex> {
 public:
  explicit Vertex(Feature& owner) : owner_(*this, &owner, Link::kSource) {}
  const char* IsA() const override { return "Vertex"; }
  QOTISpecObject_var GetOwningFeature() override { return owner_.Get(); }

 private:
  Ref<Body> Build() override { return BodyOf(PositionOf(owner_.Get())); }

  LinkTo<Feature> owner_;
};

class Edge final : public Class<Edge, Feature> {
 public:
  Edge(Feature& owner, Axis axis) : owner_(*this, &owner, Link::kSource), axis_(axis) {}
  const char* IsA() const override { return "Edge"; }
  Axis GetAxis() const { return axis_; }

 private:
  Ref<Body> Build() override {
    constexpr double kDrawnLength = 10.0;
    const std::optional<QOTMathAxis> frame = ShapeOf<QOTMathAxis>(owner_.Get());
    if (!frame) return nullptr;
    // The frame's directions can come straight from a caller, so the axis is brought to unit
    // length first to keep the drawn length at 10.
    return Curve::Segment(frame->origin, frame->origin + kDrawnLength * Normalized(DirectionsOf(*frame).at(axis_ - 1)));
  }

  LinkTo<Feature> owner_;
  Axis axis_;
};

/// The vertex of an axis system, or one of its edges, before it is made a feature.
class SubElement final : public QOTImplements<QOTIFeaturize> {
 public:
  SubElement(Feature& owner, std::optional<Axis> axis) : owner_(&owner), axis_(axis) {}

  QOTISpecObject_var Featurize(QOTMfFeaturizeMode /*mode*/) override {
    // The Ref keeps the owner's memory but does not stop its deletion, and nothing may be filed
    // under a deleted axis system. Otherwise repeated calls give the same feature, because
    // VertexOf and EdgeOf look among the children first.
    if (owner_->IsDeleted()) return nullptr;
    return axis_ ? &EdgeOf(*owner_, *axis_) : &VertexOf(*owner_);
  }

 private:
  Ref<Feature> owner_;
  std::optional<Axis> axis_;
};

/// Serves ports and imports too, which have a frame but no bindings.
class AxisSystemView final : public View<Feature, QOTIMf3DAxisSystem> {
 public:
  // Compares the text and not the class, so that any feature with this late type gets the view,
  // whether or not it is an AxisSystem.
  static bool AppliesTo(Feature& feature) { return std::string_view(feature.IsA()) == kAxisSystemType; }

  HRESULT GetOrigin(QOTMathPoint& origin) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return ReadFrame([&](const QOTMathAxis& frame) { origin = frame.origin; });
  }

  HRESULT GetVectors(QOTMathVector& first, QOTMathVector& second) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return ReadFrame([&](const QOTMathAxis& frame) {
      first = frame.first;
      second = frame.second;
    });
  }

  HRESULT GetMathAxis(QOTMathAxis& whole) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return ReadFrame([&](const QOTMathAxis& frame) { whole = frame; });
  }

  HRESULT IsRightHanded(int& rightHanded) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return ReadFrame(
        [&](const QOTMathAxis& frame) { rightHanded = Dot(Cross(frame.first, frame.second), frame.third) > 0.0; });
  }

  HRESULT SetOriginType(OriginType /*type*/) override { return Bindable() ? UnlessDeleted() : E_FAIL; }

  HRESULT GetOriginElement(QOTISpecObject_var& element) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    // A frame without bindings answers with a null element and still succeeds, so callers must
    // test the element as well as the result.
    element = Bindable() ? Bindable()->OriginElement() : nullptr;
    return UnlessDeleted();
  }

  HRESULT GetAxisElement(Axis axis, QOTISpecObject_var& element) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    element = Bindable() ? Bindable()->AxisElement(axis) : nullptr;
    return UnlessDeleted();
  }

  HRESULT GetAxisType(Axis axis, AxisType& type) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    type = Bindable() ? Bindable()->TypeOf(axis) : kSameDirection;
    return UnlessDeleted();
  }

  HRESULT SetOriginElement(const QOTISpecObject_var& element) override {
    return Bindable() ? Bindable()->BindOrigin(element) : E_FAIL;
  }

  HRESULT SetAxisElement(Axis axis, const QOTISpecObject_var& element) override {
    return Bindable() ? Bindable()->BindAxis(axis, element) : E_FAIL;
  }

  HRESULT SetAxisType(Axis axis, AxisType type) override {
    return Bindable() ? Bindable()->SetType(axis, type) : E_FAIL;
  }

  HRESULT GetOriginSubElement(QOTBaseUnknown_var& vertex) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    vertex = QOTMake<SubElement>(Subject(), std::nullopt);
    return UnlessDeleted();
  }

  HRESULT GetAxisSubElement(Axis axis, QOTBaseUnknown_var& edge) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    edge = QOTMake<SubElement>(Subject(), axis);
    return UnlessDeleted();
  }

 private:
  // Calls `read` only when there is a frame, so on failure the caller's output keeps its old
  // value. For an AxisSystem the frame first passes through AsTypedNow, which lets a type set
  // since the last build show at once.
  template <class Read>
  HRESULT ReadFrame(Read read) const {
    const std::optional<QOTMathAxis> frame = ShapeOf<QOTMathAxis>(&Subject());
    if (frame) read(Bindable() ? Bindable()->AsTypedNow(*frame) : *frame);
    return frame ? S_OK : E_FAIL;
  }

  // Null for a feature that is not an AxisSystem, which the setters turn into E_FAIL and the
  // getters into a default.
  AxisSystem* Bindable() const { return As<AxisSystem>(this); }
  HRESULT UnlessDeleted() const { return Subject().IsDeleted() ? E_FAIL : S_OK; }
};

class AxisSystemFactory final : public View<Container, QOTIMf3DAxisSystemFactory> {
 public:
  HRESULT CreateAxisSystem(const QOTMathAxis& frame, QOTIMf3DAxisSystem_var& axisSystem) override {
    const Ref<AxisSystem> made = Subject().TryCreate<AxisSystem>(frame);
    // TryCreate gives null when the part may not be edited, so filing has to wait for this test.
    if (made) made->FileUnder(Subject().RootPart());
    axisSystem = made;
    return made ? S_OK : E_FAIL;
  }
};

const Offer<AxisSystemView> kAxisSystemView;
const Offer<AxisSystemFactory> kAxisSystemFactory;

}  // namespace

// An element with a position is aimed at from the origin; another one gives its own direction.
// With the origin at (0,0,0) and a point at (0,0,5) the result is (0,0,1), or (0,0,-1) for the
// opposite type. Empty when neither way yields a direction.
std::optional<QOTMathVector> AxisSystem::Binding::DirectionFrom(const QOTMathPoint& origin) const {
  const std::optional<QOTMathPoint> aim = PositionOf(element.Get());
  const std::optional<QOTMathVector> direction = aim ? UnitOf(*aim - origin) : DirectionOf(element.Get());
  return direction && type == QOTIMf3DAxisSystem::kOppositeDirection ? -*direction : direction;
}

HRESULT AxisSystem::BindOrigin(QOTBaseUnknown* point) {
  for (const Binding& axis : axes_) {
    // Both sides are wrapped in the same handle type so that like is compared with like. A null
    // point skips the test and goes on to SetInput.
    if (point && axis.element && QOTBaseUnknown_var(point) == QOTBaseUnknown_var(axis.element.Get())) return E_FAIL;
  }
  return SetInput(origin_, point);
}

HRESULT AxisSystem::BindAxis(Axis axis, QOTBaseUnknown* element) {
  // Only the origin is compared. Two axes may be bound to the same element, and Build then finds
  // them parallel and gives no body.
  if (element && origin_ && QOTBaseUnknown_var(element) == QOTBaseUnknown_var(origin_.Get())) return E_FAIL;
  return SetInput(axes_.at(axis - 1).element, element);
}

Ref<Body> AxisSystem::Build() {
  // A bound origin replaces the frame's, and if it has no position the build fails and does not
  // fall back to the frame.
  const std::optional<QOTMathPoint> origin = origin_ ? PositionOf(origin_.Get()) : frame_.origin;
  if (!origin) return nullptr;

  // The first bound axis leads, and the next is made perpendicular to it. The first axis has priority, then the third.
  Directions axes = DirectionsOf(frame_);
  std::vector<int> bound;
  // The order of this list is the priority. With the second and third axes bound, `bound` becomes
  // {2, 1}: the third leads and the second is adjusted to it.
  for (const int i : {0, 2, 1}) {
    if (!axes_[i].element) continue;
    const std::optional<QOTMathVector> direction = axes_[i].DirectionFrom(*origin);
    if (!direction) return nullptr;
    axes[i] = *direction;
    bound.push_back(i);
  }
  if (!bound.empty()) {
    const int lead = bound[0];
    // With one bound axis its partner is taken from the frame: lead 0 gives next 2, lead 2 gives
    // next 1, lead 1 gives next 0. The three indices add up to 3, which yields the last.
    const int next = bound.size() > 1 ? bound[1] : (lead + 2) % 3;
    const int last = 3 - lead - next;
    // Two bound axes along one line leave the plane between them open, so there is no frame to
    // build.
    if (bound.size() > 1 && !UnitAcross(axes[next], axes[lead])) return nullptr;
    axes[next] = PerpendicularTo(axes[lead], axes[next]);
    // Cyclic order gives the right-handed direction: for last 1 it is axes[2] x axes[0]. The
    // direction held so far only picks the sign, so a left-handed frame stays left-handed, and a
    // third bound axis decides no more than the side.
    const QOTMathVector rightHanded = Cross(axes[(last + 1) % 3], axes[(last + 2) % 3]);
    axes[last] = Dot(axes[last], rightHanded) < 0.0 ? -rightHanded : rightHanded;
  }
  // An axis that follows no element keeps the way that it had in the frame, and its type reverses it: turning another
  // axis leaves the frame left-handed.
  for (int i = 0; i < 3; ++i) {
    if (!axes_[i].element && axes_[i].type == QOTIMf3DAxisSystem::kOppositeDirection) axes[i] = -axes[i];
    // Recorded for AsTypedNow only once the build can no longer fail, so the types belong to the
    // frame that is returned.
    builtTypes_[i] = axes_[i].type;
  }
  return BodyOf(QOTMathAxis{*origin, axes[0], axes[1], axes[2]});
}

QOTMathAxis AxisSystem::AsTypedNow(QOTMathAxis built) const {
  QOTMathVector* axes[] = {&built.first, &built.second, &built.third};
  for (int i = 0; i < 3; ++i) {
    // The built frame already contains builtTypes_, so only a difference turns an axis. An axis
    // built as (0,0,1) with the same direction reads (0,0,-1) once its type is opposite; after the
    // next build both types agree and it is not turned twice. A bound axis waits for that build.
    if (!axes_[i].element && axes_[i].type != builtTypes_[i]) *axes[i] = -*axes[i];
  }
  return built;
}

Feature& VertexOf(Feature& axisSystem) {
  for (Feature* child : axisSystem.Children()) {
    if (As<Vertex>(child)) return *child;
  }
  // The axis system is passed twice, as the father to file under and as the owner that the vertex
  // reads. It must lie in a container.
  return axisSystem.GetContainer()->CreateUnder<Vertex>(axisSystem, axisSystem);
}

Feature& EdgeOf(Feature& axisSystem, Axis axis) {
  for (Feature* child : axisSystem.Children()) {
    if (const Edge* edge = As<Edge>(child); edge && edge->GetAxis() == axis) return *child;
  }
  return axisSystem.GetContainer()->CreateUnder<Edge>(axisSystem, axisSystem, axis);
}

}  // namespace host
