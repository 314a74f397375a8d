/*
 * Creates, lists and removes the branch ports of a route. The three ways of creating a port each
 * reduce their arguments to a Layout, which Create checks and measures against the swept route
 * into lengths and angles. These attributes then drive the construction: a point on the centre
 * curve, a line from it, an origin on the line and an axis system, all under one BranchPortSet.
 * DefineAttributes and BranchLine are inverse to each other, so they must count from the same
 * Bearing.
 */
#include "host/routing/BranchPorts.h"

#include <algorithm>

#include <features/QOTIPVQLineOnCurve.h>

#include "host/features/AxisSystem.h"
#include "host/math/Math.h"
#include "host/routing/Disciplines.h"
#include "host/routing/Ports.h"
#include "host/runtime/Dictionary.h"
#include "host/runtime/FaultPoint.h"

namespace host {
namespace {

/// What the angles of a branch count from: its angle from `axis`, and its rotation about that from `up`.
struct Bearing {
  // Both vectors are taken to be unit vectors at right angles; otherwise Direction would not give
  // a unit vector.
  QOTMathVector axis;
  QOTMathVector up;

  QOTMathVector Radial(double rotation) const { return QOTMathTransformation::Rotation(axis, rotation) * up; }
  // Angle 0 gives the axis itself, and a quarter turn with rotation 0 gives `up`.
  QOTMathVector Direction(double angle, double rotation) const {
    return std::cos(angle) * axis + std::sin(angle) * Radial(rotation);
  }
  // Square to the plane in which the branch leaves. With the axis along X, `up` along Z and
  // rotation 0, it is -Y.
  QOTMathVector Lateral(double rotation) const { return Cross(axis, Radial(rotation)); }
  // The inverse of Radial, from -pi to pi. With the axis along X and `up` along Z, a direction
  // towards -Y gives atan2(1, 0), a quarter turn, and rotating Z about X by that gives -Y again.
  double RotationOf(const QOTMathVector& direction) const {
    const std::optional<QOTMathVector> radial = UnitAcross(direction, axis);
    // A direction along the axis has no radial part. Its rotation is then free, as the sine in
    // Direction is zero, and 0 is taken.
    return radial ? std::atan2(Dot(*radial, Cross(axis, up)), Dot(*radial, up)) : 0.0;
  }
};

Bearing BearingAlong(const SweptSolid& route, const QOTMathPoint& point) {
  const double along = route.Path().Locate(point);
  return {route.Path().TangentAt(along), route.UpAt(along)};
}

/// One leg, prolonged beyond the bend at `node`, and the side to which the other leg leaves.
Bearing BearingAtBend(const SweptSolid& route, const QOTMathPoint& node, bool alongSecondLeg) {
  // Keeps the tangents off the corner itself. If no curved piece holds the node, at 80 say, they
  // are read at 79.999 and 80.001, on either side of it.
  constexpr double kStep = 1e-3;
  const Curve& path = route.Path();
  double start = path.Locate(node);
  double end = start;
  for (const Curve::Piece& piece : path.Pieces()) {
    if (piece.curvature == 0.0 || start <= piece.offset || start >= piece.offset + piece.length) continue;
    // The step added here is taken off again below, so the tangents are read at the very ends of
    // the bend. For a bend from 100 to 150 these are 100 and 150.
    start = piece.offset + kStep;
    end = piece.offset + piece.length - kStep;
    break;
  }
  const QOTMathVector in = path.TangentAt(start - kStep);
  const QOTMathVector out = path.TangentAt(end + kStep);
  // For a route that runs along X and then turns to Y, the first leg gives axis X and `up` Y; the
  // second, prolonged backwards, gives axis -Y and `up` -X.
  return alongSecondLeg ? Bearing{-out, PerpendicularTo(-out, -in)} : Bearing{in, PerpendicularTo(in, out)};
}

/// The line on which a branch port lies. It reaches a little beyond the port.
class BranchLine : public Class<BranchLine, Feature> {
 public:
  // The line links to parameters that it looks up by name, so the attributes have to be defined
  // before it is created.
  BranchLine(Sweep& route, PointOnCurve& point, AttributeSet& attributes)
      : route_(*this, &route),
        point_(*this, &point),
        offset_(*this, attributes.Find(kBranchOffsetLength)),
        angle_(*this, attributes.Find(kBranchAngle)),
        rotation_(*this, attributes.Find(kBranchRotationAngle)),
        lateralOffset_(*this, attributes.Find(kBranchLateralOffsetLength)) {}
  const char* IsA() const override { return "Line"; }

 protected:
  HRESULT ReadPoint(QOTISpecObject_var& point) const { return GetInput(point_, point); }

 private:
  virtual std::optional<Bearing> BearingOn(const SweptSolid& route, PointOnCurve& point) const = 0;

  Ref<Body> Build() override {
    // In millimetres. A port at offset 50 gets a line of 60, and one at offset 0 still gets a line
    // with a direction.
    constexpr double kOverhang = 10.0;
    const SweptSolid* route = ResultOf<SweptSolid>(route_.Get());
    const std::optional<QOTMathPoint> point = PositionOf(point_.Get());
    const std::optional<Bearing> bearing = route && point ? BearingOn(*route, *point_.Get()) : std::nullopt;
    if (!bearing) return nullptr;
    // The lateral offset shifts the whole line parallel to itself, so the line need not start on
    // the route's curve.
    const QOTMathPoint start = *point + lateralOffset_->Millimetres() * bearing->Lateral(rotation_->Number());
    const QOTMathVector direction = bearing->Direction(angle_->Number(), rotation_->Number());
    return Curve::Segment(start, start + (offset_->Millimetres() + kOverhang) * direction);
  }

  LinkTo<Sweep> route_;
  LinkTo<PointOnCurve> point_;
  LinkTo<Parameter> offset_;
  LinkTo<Parameter> angle_;
  LinkTo<Parameter> rotation_;
  LinkTo<Parameter> lateralOffset_;
};

class LineAtAngle final : public Class<LineAtAngle, BranchLine, QOTIPVQLineAngle> {
 public:
  using Class::Class;
  HRESULT GetPoint(QOTISpecObject_var& point) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return ReadPoint(point);
  }

 private:
  std::optional<Bearing> BearingOn(const SweptSolid& route, PointOnCurve& point) const override {
    // Build has already found a position for this same point, so the optional holds a value here.
    return BearingAlong(route, *PositionOf(&point));
  }
};

/// Its branch point counts from the node of the bend, towards the leg that the line prolongs.
class NormalLine final : public Class<NormalLine, BranchLine, QOTIPVQLineNormal> {
 public:
  using Class::Class;
  HRESULT GetPoint(QOTISpecObject_var& point) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return ReadPoint(point);
  }

 private:
  std::optional<Bearing> BearingOn(const SweptSolid& route, PointOnCurve& point) const override {
    const std::optional<QOTMathPoint> node = PositionOf(point.ReferenceInput());
    if (!node) return std::nullopt;
    // The leg must be chosen as in DefineAttributes, or the stored angles would count from the
    // wrong leg.
    return BearingAtBend(route, *node, point.Orientation() == kSameOrientation);
  }
};

/// Where a new port goes.
struct Layout {
  RouteBranchCreationMode mode;
  // For a branch on a segment this is the segment's index, which is also that of its first node.
  int node;
  QOTMathPoint branchPoint;
  QOTMathPoint directionPoint;
  // Empty if the arguments give no direction, which Create refuses.
  std::optional<QOTMathVector> direction;
  double offset;
  // Differs from the default just for a branch at a node that prolongs the first leg.
  QOTPVQOrientation orientation = kSameOrientation;
};

void DefineAttributes(AttributeSet& attributes, const Layout& layout, const SweptSolid& route,
                      const QOTMathPoint& node) {
  // Layouts are in millimetres but length values in metres, so 50 is stored as 0.05.
  const auto length = [](double millimetres) { return Value::Length(millimetres / kMillimetresPerMetre); };
  const Bearing bearing = layout.mode == kBranchAtNode
                              ? BearingAtBend(route, node, layout.orientation == kSameOrientation)
                              : BearingAlong(route, layout.branchPoint);
  // Measured along the curve, and negative if the branch point comes before the node.
  const double along = route.Path().Locate(layout.branchPoint) - route.Path().Locate(node);
  const double rotation = bearing.RotationOf(*layout.direction);
  attributes.Define(kBranchOffsetLength, length(layout.offset));
  // An inverted point counts backwards. With the node at 100 and the branch point at 70, `along`
  // is -30 and 30 is stored.
  attributes.Define(kBranchCurveOffsetLength, length(layout.orientation == kSameOrientation ? along : -along));
  attributes.Define(kBranchAngle, Value::Angle(bearing.axis.GetAngleTo(*layout.direction)));
  attributes.Define(kBranchRotationAngle, Value::Angle(rotation));
  // How far the direction point lies beside the branch's plane. It is zero, but for rounding, if
  // the direction was itself taken from the branch point to the direction point, so it matters for
  // a branch by offset.
  attributes.Define(kBranchLateralOffsetLength,
                    length(Dot(layout.directionPoint - layout.branchPoint, bearing.Lateral(rotation))));
}

class BranchPortsManager final : public View<Reference, QOTIOrzBranchPortsMgr> {
 public:
  static bool AppliesTo(Reference& reference) { return IsProductOfType(&reference, kRouteType); }

  HRESULT ListBranchPorts(QOTListPtrQOTBaseUnknown& ports, QOTListPtrQOTBaseUnknown& sourcePorts,
                          QOTListValQOTMathPoint& positions) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    for (const Ref<Port>& port : Subject().Ports()) {
      // Ports published from other geometry are passed over.
      if (!BranchPortSet::Holding(port->Geometry())) continue;
      const std::optional<QOTMathPoint> origin = PositionOf(port->Geometry());
      // One port without a position fails the whole call, and the lists keep what was appended
      // before it.
      if (!origin) return E_FAIL;
      QOTAppendCounted(ports, port);
      QOTAppendCounted(sourcePorts, port->Geometry());
      positions.Append(*origin);
    }
    return Subject().IsDeleted() ? E_FAIL : S_OK;
  }

  HRESULT GetCreationText(QOTUnicodeString& name) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    const std::vector<Ref<Port>>& ports = Subject().Ports();
    // Starts above the number of ports, so with two ports Port3 is tried first, then Port4 if that
    // is taken.
    std::size_t number = ports.size();
    do {
      name = "Port" + std::to_string(++number);
    } while (std::ranges::find(ports, name, &Port::Name) != ports.end());
    return S_OK;
  }

  HRESULT CreateBranchPortByOffset(QOTListValQOTISpecObject_var& created, QOTBaseUnknown** port,
                                   QOTUnicodeString discipline, QOTUnicodeString name,
                                   const QOTMathPoint& directionPoint, int segment, const QOTMathVector& direction,
                                   double offset) override {
    // Segment n runs from node n to node n + 1, so both have to exist.
    const std::optional<QOTMathPoint> start = LaidOutPosition(segment, true);
    const std::optional<QOTMathPoint> end = LaidOutPosition(segment + 1, true);
    QOTMathLine leg;
    if (!start || !end || FAILED(leg.Set(*start, *end))) return E_INVALIDARG;
    double alongLeg = 0.0;
    double alongBranch = 0.0;
    // The branch starts where the leg comes closest to the line through the direction point. For a
    // leg along X from the origin and a line along Z through (30, 5, 40), that is (30, 0, 0); the
    // 5 left over becomes the lateral offset.
    leg.DistanceTo(QOTMathLine(directionPoint, direction), alongLeg, alongBranch);
    return Create({kBranchByOffset, segment, leg.EvalPoint(alongLeg), directionPoint, UnitOf(direction), offset},
                  discipline, name, created, port);
  }

  HRESULT CreateBranchPortByPoint(QOTListValQOTISpecObject_var& created, QOTBaseUnknown** port,
                                  QOTUnicodeString discipline, QOTUnicodeString name,
                                  const QOTMathPoint& directionPoint, int segment, const QOTMathPoint& branchPoint,
                                  double offset, bool /*fromSegmentStart*/) override {
    return Create({kBranchByPoint, segment, branchPoint, directionPoint, UnitOf(directionPoint - branchPoint), offset},
                  discipline, name, created, port);
  }

  HRESULT CreateBranchPortAtNode(QOTListValQOTISpecObject_var& created, QOTBaseUnknown** port,
                                 QOTUnicodeString discipline, QOTUnicodeString name, bool alongSecondLeg,
                                 const QOTMathPoint& directionPoint, int node, const QOTMathPoint& branchPoint,
                                 double offset) override {
    // Along the second leg the branch point counts forwards from the node, along the first leg
    // backwards.
    return Create({kBranchAtNode, node, branchPoint, directionPoint, UnitOf(directionPoint - branchPoint), offset,
                   alongSecondLeg ? kSameOrientation : kInvertedOrientation},
                  discipline, name, created, port);
  }

  HRESULT RemoveBranchPort(QOTIOrzPort* port) override {
    auto* published = As<Port>(port);
    // The set is found through the port's geometry, so it is looked up before the port is deleted.
    BranchPortSet* set = published ? BranchPortSet::Holding(published->Geometry()) : nullptr;
    if (!set || published->Owner() != &Subject()) return E_INVALIDARG;
    if (!published->MayEdit()) return E_FAIL;
    published->Delete();
    set->Delete();
    return S_OK;
  }

 private:
  /// A port is laid out on the route as it is now, so this updates the sweep; but a port by a point is laid out on the
  /// route's last result, which its caller updates first.
  std::optional<QOTMathPoint> LaidOutPosition(int index, bool updates) const {
    const GeomRoute* geometry = GeomRouteOf(this);
    if (!geometry || !geometry->Centre().HasIndex(index)) return std::nullopt;
    if (updates ? FAILED(geometry->GetSweep().Update()) : !ResultOf<SweptSolid>(&geometry->GetSweep())) {
      return std::nullopt;
    }
    return PositionOf(geometry->Centre().PointAt(index));
  }

  HRESULT Create(const Layout& layout, const QOTUnicodeString& discipline, const QOTUnicodeString& name,
                 QOTListValQOTISpecObject_var& created, QOTBaseUnknown** port) const {
    // Also establishes that the route has its geometry, which is dereferenced without a further
    // check below.
    const std::optional<QOTMathPoint> node = LaidOutPosition(layout.node, layout.mode != kBranchByPoint);
    // Written as a negated comparison so that NaN is refused along with negative offsets; zero is
    // allowed.
    if (!port || !node || !layout.direction || !(layout.offset >= 0.0) || discipline != Subject().Discipline()) {
      return E_INVALIDARG;
    }
    if (!Subject().MayEdit()) return QOTHandOut(nullptr, port);

    GeomRoute& geometry = *GeomRouteOf(this);
    Container& container = Subject().GetContainer();
    Sweep& sweep = geometry.GetSweep();
    // Everything that follows is created under this set, which is how Holding finds it again from
    // the port's geometry.
    auto& set = container.CreateUnder<BranchPortSet>(geometry, layout.mode);
    AttributeSet& attributes = set.Attributes();
    DefineAttributes(attributes, layout, *ResultOf<SweptSolid>(&sweep), *node);

    // BranchPoint() takes the first child of the set, so this point is created before the others.
    auto& point = container.CreateUnder<PointOnCurve>(set, &geometry.Centre(), geometry.Centre().PointAt(layout.node),
                                                      attributes.Find(kBranchCurveOffsetLength), layout.orientation);
    // The two lines are different classes, so one is cast to give the conditional a common type.
    Feature& line = layout.mode == kBranchAtNode
                        ? static_cast<Feature&>(container.CreateUnder<NormalLine>(set, sweep, point, attributes))
                        : container.CreateUnder<LineAtAngle>(set, sweep, point, attributes);
    // Lies on the line at the branch offset, short of the line's end by the overhang.
    auto& origin = container.CreateUnder<PointOnCurve>(set, &line, nullptr, attributes.Find(kBranchOffsetLength),
                                                       kSameOrientation);
    // A branch by offset and a branch at a node both count as ports by direction.
    auto& holder = container.CreateUnder<GeomPort>(
        set, layout.mode == kBranchByPoint ? QOTIWqmGeomPort::kByPoint : QOTIWqmGeomPort::kByDirection);
    auto& axisSystem =
        container.CreateUnder<AxisSystem>(holder, FrameAlong({}, *layout.direction, QOTMathK), origin, line);
    // The set is updated before anything is published, so a construction that fails leaves no port
    // behind.
    if (FAILED(set.Update())) {
      set.Delete();
      return QOTHandOut(nullptr, port);
    }
    // The caller is given the points and the line; the holder and the axis system are not listed.
    created.AppendList({&point, &line, &origin});
    return QOTHandOut(&Subject().Publish(name, axisSystem), port);
  }
};

const Offer<BranchPortsManager> kBranchPortsManager;

}  // namespace

// Climbs from the feature through its fathers. A set is its own answer, and a feature outside any
// set ends at null.
BranchPortSet* BranchPortSet::Holding(const Feature* feature) {
  while (feature && !As<BranchPortSet>(feature)) feature = feature->Father();
  return As<BranchPortSet>(feature);
}

HRESULT BranchPortSet::SetAttribute(const QOTUnicodeString& name, QOTILmvParm* value) {
  auto* parameter = As<Parameter>(value);
  if (!parameter) return E_INVALIDARG;
  // Passes on the content of the caller's parameter, not the parameter itself.
  return IsDeleted() ? E_FAIL : attributes_.Write(name, parameter->Content());
}

}  // namespace host

using host::As;

HRESULT QOTFluBranchServices::IsBranchPortOnBend(QOTBaseUnknown* product, QOTBaseUnknown* portGeometry,
                                                 RouteBranchCreationMode& mode) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  const auto* set = host::BranchPortSet::Holding(As<host::Feature>(portGeometry));
  if (!set || OwnerOf(set) != host::ReferenceOf(product)) return E_INVALIDARG;
  // Gives the mode for every kind of branch port, so the caller has to compare it with
  // kBranchAtNode. On failure `mode` is left as it was.
  mode = set->Mode();
  return S_OK;
}

HRESULT QOTWqmFeatureServices::GetBranchPortGeomSetOfABranchPortGeomElem(QOTBaseUnknown* geomRoute,
                                                                         QOTBaseUnknown* element,
                                                                         QOTISpecObject_var& set) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  auto* found = host::BranchPortSet::Holding(As<host::Feature>(element));
  // The set must lie directly under the given route. Identity is compared through QOTIsSameObject
  // because the caller may hold another interface of the same object.
  set = found && QOTIsSameObject(found->Father(), geomRoute) ? found : nullptr;
  return set ? S_OK : E_FAIL;
}

HRESULT QOTRvxPortServices::CopyPortAxisRotation(QOTBaseUnknown* from, QOTBaseUnknown* to) {
  auto* original = As<host::Feature>(from);
  auto* turned = As<host::AxisSystem>(to);
  const std::optional<QOTMathAxis> frame = host::ShapeOf<QOTMathAxis>(original);
  host::Occurrence* source = OccurrenceOf(OwnerOf(original));
  host::Occurrence* target = OccurrenceOf(OwnerOf(turned));
  // Both parts must occur in a structure, since the frames are related through the model's
  // coordinates.
  if (!frame || !source || !target) return E_INVALIDARG;
  // The frame goes from the source part to the model and from there into the target part. With the
  // source placed at x = 100 and the target at x = 30, both unrotated, a frame at x = 5 is at 105
  // in the model and at 75 in the target.
  return turned->SetFrame(host::InverseOfRigid(target->Absolute()) * (source->Absolute() * *frame));
}
