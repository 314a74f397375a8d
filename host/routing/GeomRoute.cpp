/*
 * Builds the geometry of a route: points feed a centre curve with filleted corners, and a sweep
 * draws the section along that curve. The route holds links to the curve, the sweep and a length
 * parameter; its calls check what they are given and pass the work on to those. The section's
 * first dimension is kept both in the stored profile and in a parameter, and the parameter wins
 * when the section is read. Indices are 1-based, and lengths are in millimetres until they are
 * assigned to a parameter, which takes metres. Assemble has to run before the curve or the sweep
 * can be asked for.
 */
#include "host/routing/GeomRoute.h"

#include <algorithm>
#include <array>

#include "host/features/Copier.h"
#include "host/math/Math.h"
#include "host/product/Import.h"
#include "host/routing/DisciplineRoute.h"
#include "host/runtime/FaultPoint.h"

namespace host {
namespace {

// Zero passes, so a section may lack a wall and a corner may lack a radius. NaN, infinities and
// negative values do not.
bool IsLength(double value) { return std::isfinite(value) && value >= 0.0; }

/// Open sections, and those drawn by the user, count with the rectangle around them.
Outline OutlineOf(const QOTWqmProfile& profile) {
  // The solid is drawn to the outside of the wall, so a thickness that is measured outwards makes
  // the outline larger on both sides.
  const QOTWqmProfile outside = OutsideOf(profile);
  const double width = outside.firstDim;
  const double height = outside.secondDim;
  switch (outside.type) {
    case kCircleProfile:
      return Outline::Circle(width);
    case kEllipseProfile:
      return {Outline::kEllipse, width, height};
    case kFlatOvalProfile:
      // The ends are half circles, which takes a corner radius of half the smaller side: 60 by 20
      // becomes a rectangle with corners of 10.
      return {Outline::kRectangle, width, height, std::min(width, height) / 2.0};
    default:
      return {Outline::kRectangle, width, height, outside.cornerRadius};
  }
}

/// `up` is that of a leg of the bend in which the curve may start. What it has in the bend's plane turns with the bend.
QOTMathVector UpAtStartOf(const Curve& curve, const QOTMathVector& up) {
  const Curve::Piece& first = curve.Pieces().front();
  if (first.curvature == 0.0) return up;
  // Tangent and inward normal span the plane of the bend, so their cross product is the axis about
  // which the bend turns. The part of `up` along this axis is the same all through the bend.
  const QOTMathVector axis = Cross(first.tangent, first.inward);
  const QOTMathVector alongAxis = Dot(up, axis) * axis;
  // The rest of `up` keeps its length but is laid on the inward normal, on the side to which it
  // already leaned. With tangent (1,0,0) and inward (0,1,0), an up of (3,4,12) becomes (0,5,12),
  // which is square to the tangent.
  return alongAxis + std::copysign((up - alongAxis).Norm(), Dot(up, first.inward)) * first.inward;
}

// Assemble files the sweep in a set of this kind, so that the sweep lies one level below the
// route.
class SweepSet final : public Class<SweepSet, GeometricalSet> {
 public:
  const char* IsA() const override { return kSweepSetType; }
};

class RoundRoute final : public Class<RoundRoute, GeomRoute, QOTIWqmRoundSection> {
 public:
  HRESULT GetOuterDiameter(double& diameter) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return ReadProfile(&QOTWqmProfile::firstDim, diameter);
  }
  HRESULT SetOuterDiameter(double diameter) override { return Resize(&QOTWqmProfile::firstDim, diameter); }
  HRESULT GetThickness(double& thickness) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return ReadProfile(&QOTWqmProfile::thickness, thickness);
  }
  HRESULT SetThickness(double thickness) override { return Resize(&QOTWqmProfile::thickness, thickness); }
  HRESULT GetSizeParameter(QOTILmvParm_var& size) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return ReadSizeParameter(size);
  }

 private:
  // Changes one size by writing the whole profile back. Profile() takes the first dimension from
  // the size parameter, so a new thickness does not bring back a diameter that the parameter has
  // since replaced.
  HRESULT Resize(double QOTWqmProfile::*size, double value) {
    if (!IsIntact()) return E_FAIL;
    QOTWqmProfile profile = GetSweep().Profile();
    profile.*size = value;
    return GetSweep().SetProfile(profile);
  }
};

class SketchedRoute final : public Class<SketchedRoute, GeomRoute, QOTIWqmSketchSection> {
 public:
  HRESULT GetSectionType(QOTWqmProfileType& type) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    if (!IsIntact()) return E_FAIL;
    type = GetSweep().Profile().type;
    return S_OK;
  }

  HRESULT GetProfile(QOTWqmProfile& profile) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    if (!IsIntact()) return E_FAIL;
    profile = GetSweep().Profile();
    return S_OK;
  }

  HRESULT SetProfile(const QOTWqmProfile& profile) override {
    return IsIntact() ? GetSweep().SetProfile(profile) : E_FAIL;
  }

  // A measure other than kOutside gives the size as the profile stores it. The two differ only
  // when the thickness is measured outwards.
  HRESULT GetFirstDimension(double& size, Measure measure) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return ReadProfile(&QOTWqmProfile::firstDim, size, measure == kOutside);
  }

  HRESULT GetSecondDimension(double& size, Measure measure) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return ReadProfile(&QOTWqmProfile::secondDim, size, measure == kOutside);
  }

  HRESULT GetCornerRadius(double& radius, Measure measure) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return ReadProfile(&QOTWqmProfile::cornerRadius, radius, measure == kOutside);
  }

  HRESULT GetThickness(double& thickness) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return ReadProfile(&QOTWqmProfile::thickness, thickness);
  }
  HRESULT GetSizeParameter(QOTILmvParm_var& size) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return ReadSizeParameter(size);
  }
};

}  // namespace

// Finds the positions of a point by walking the links that lead to it, not the vertices. A point
// that the route passes twice gives two indices, and one that it does not use gives none.
QOTRawCollint CentreCurve::IndicesOf(const Feature& point) const {
  QOTRawCollint indices;
  for (const Link* link : point.IncomingLinks()) {
    if (&link->Owner() != this || link == &guide_) continue;
    // Numbers are consecutive but need not start at 1, as an insertion at the front counts down.
    // With vertices numbered 0, 1 and 2, the last has index 2 - 0 + 1 = 3.
    indices.Append(static_cast<const Vertex*>(link)->number - vertices_.front()->number + 1);
  }
  // Links come in no order that follows the route.
  std::ranges::sort(indices);
  return indices;
}

// The index may be one past the end, which appends. A null point is accepted and still takes up a
// position.
void CentreCurve::Insert(int index, Feature* point) {
  Vertex& vertex = **vertices_.insert(vertices_.begin() + (index - 1), std::make_unique<Vertex>(*this));
  vertex.Set(point);
  // A lone vertex has no neighbour to count from and keeps the number 0; IndicesOf needs just the
  // differences.
  if (Count() == 1) return;
  if (index == 1) {
    vertex.number = VertexAt(2).number - 1;
  } else if (index == Count()) {
    vertex.number = VertexAt(index - 1).number + 1;
  } else {
    // In the middle there is no free number between the neighbours, so all are counted afresh from
    // 1.
    Renumber();
  }
}

void CentreCurve::Remove(const QOTRawCollint& indices) {
  // Vertices are emptied first and erased afterwards, so that the indices keep their meaning
  // throughout. Taking out 2 and 3 one by one would shift the old 3 to 2 before its turn. An index
  // that is listed twice does no harm.
  for (const int index : indices) vertices_.at(index - 1).reset();
  std::erase(vertices_, nullptr);
  Renumber();
  MarkDirty();
}

void CentreCurve::Renumber() {
  int number = 0;
  for (const std::unique_ptr<Vertex>& vertex : vertices_) vertex->number = ++number;
}

void CentreCurve::SetOwnRadiusAt(int index, double radius) {
  VertexAt(index).radius = radius;
  MarkDirty();
}

Ref<Body> CentreCurve::Build() {
  // A guide replaces the points altogether: when it yields no curve, neither does this, and the
  // points are not tried instead.
  if (guide_) return ResultOf<Curve>(guide_.Get());
  return CurveWith(defaultRadius_->Millimetres());
}

Ref<Curve> CentreCurve::CurveWith(double defaultRadius) const {
  std::vector<Curve::Corner> corners;
  corners.reserve(vertices_.size());
  for (const std::unique_ptr<Vertex>& vertex : vertices_) {
    const std::optional<QOTMathPoint> position = PositionOf(vertex->Get());
    // One point without a position leaves the route without a curve; it is not skipped, as that
    // would join its neighbours by a line that nobody asked for.
    if (!position) return nullptr;
    corners.push_back({*position, vertex->radius.value_or(defaultRadius)});
  }
  return Curve::Filleted(corners);
}

QOTWqmProfile Sweep::Profile() const {
  QOTWqmProfile profile = profile_;
  // The parameter can be changed without SetProfile, so the stored first dimension may be out of
  // date. It counts only when the parameter is gone.
  if (size_) profile.firstDim = size_->Millimetres();
  return profile;
}

HRESULT Sweep::SetProfile(const QOTWqmProfile& profile) {
  // All four sizes are checked before anything is written, so a bad one leaves both the profile
  // and the parameter as they were.
  if (!std::ranges::all_of(std::array{profile.firstDim, profile.secondDim, profile.cornerRadius, profile.thickness},
                           IsLength)) {
    return E_INVALIDARG;
  }
  if (FAILED(SetValue(profile_, profile))) return E_FAIL;
  // The parameter has to follow the profile, or Profile() would go on giving the old size. It
  // takes metres: 250 becomes 0.25.
  return size_->Assign(Value::Length(profile.firstDim / kMillimetresPerMetre));
}

Ref<Body> Sweep::Build() {
  Curve* path = ResultOf<Curve>(curve_.Get());
  // Only a curve taken from a guide has its up direction turned into a starting bend. The path is
  // tested first because UpAtStartOf reads its pieces.
  return SweptSolid::Make(OutlineOf(Profile()), path, path && curve_->Guide() ? UpAtStartOf(*path, up_) : up_);
}

QOTWqmProfile OutsideOf(QOTWqmProfile profile) {
  // Marks the thickness as inward while testing whether it was so already. The sizes returned are
  // outside sizes, and a second call therefore adds nothing.
  if (std::exchange(profile.thicknessInward, true)) return profile;
  profile.firstDim += 2.0 * profile.thickness;
  profile.secondDim += 2.0 * profile.thickness;
  // A sharp corner stays sharp. A section of 100 by 50 with corners of 5 and a wall of 2 becomes
  // 104 by 54 with corners of 7.
  if (profile.cornerRadius > 0.0) profile.cornerRadius += profile.thickness;
  return profile;
}

GeomRoute& GeomRoute::MakeRound(Container& container, double diameter, double thickness, double bendRadius) {
  GeomRoute& route = container.CreateUnder<RoundRoute>(container.RootPart());
  route.Assemble({.type = kCircleProfile, .firstDim = diameter, .thickness = thickness}, bendRadius);
  return route;
}

GeomRoute& GeomRoute::MakeSketched(Container& container, const QOTWqmProfile& profile, double bendRadius) {
  GeomRoute& route = container.CreateUnder<SketchedRoute>(container.RootPart());
  route.Assemble(profile, bendRadius);
  return route;
}

// Order matters: the curve and the sweep link to their parameters on construction, and Centre()
// may be called for the sweep only once centre_ is set.
void GeomRoute::Assemble(const QOTWqmProfile& profile, double bendRadius) {
  Container& container = *GetContainer();
  Parameter& radius = container.CreateLengthInMillimetres("TZ_BendRadius", bendRadius);
  Parameter& size = container.CreateLengthInMillimetres("Size", profile.firstDim);
  minTangentLength_.Set(&container.CreateLengthInMillimetres("TZ_MinTangentLength", 0.0));
  centre_.Set(&container.CreateUnder<CentreCurve>(*this, radius));
  sweep_.Set(&container.CreateUnder<Sweep>(container.CreateUnder<SweepSet>(*this), Centre(), size, profile));
}

Ref<Feature> GeomRoute::Duplicate(Copier& copy) {
  if (!IsIntact()) return nullptr;
  const Ref<GeomRoute> route =
      As<RoundRoute>(this) ? Ref<GeomRoute>(copy.Create<RoundRoute>()) : Ref<GeomRoute>(copy.Create<SketchedRoute>());
  route->Assemble(GetSweep().Profile(), Centre().DefaultRadius().Millimetres());
  // The new sweep has no result yet, so the direction is set directly and not through SetUp.
  route->GetSweep().Orient(GetSweep().Up());
  route->MinTangentLength().Assign(MinTangentLength().Content());

  for (int index = 1; index <= Centre().Count(); ++index) {
    Feature* original = Centre().PointAt(index);
    Ref<Feature> point = copy(original);
    // A point that the copier does not reproduce is replaced by an import of its body, if it has
    // one.
    if (!point && ResultOf<Body>(original)) point = copy.Create<Import>(*original->Result());
    if (point) route->FileIfLoose(*point);
    // Inserted even when null, so that later points keep their index and each radius lands on the
    // vertex it came from.
    route->Centre().Insert(index, point);
    if (const auto radius = Centre().OwnRadiusAt(index)) route->Centre().SetOwnRadiusAt(index, *radius);
  }
  return route;
}

HRESULT GeomRoute::GetNbPoints(int& count) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  count = IsIntact() ? Centre().Count() : 0;
  return IsIntact() ? S_OK : E_FAIL;
}

HRESULT GeomRoute::GetPoint(int index, QOTBaseUnknown** point) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  // HasIndex is also false for a route that is not intact, which is therefore reported as a bad
  // index.
  const HRESULT result = QOTHandOut(HasIndex(index) ? Centre().PointAt(index) : nullptr, point);
  return HasIndex(index) ? result : E_INVALIDARG;
}

HRESULT GeomRoute::GetPointIndices(QOTBaseUnknown* point, QOTRawCollint& indices) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  const Feature* feature = As<Feature>(point);
  indices = feature && IsIntact() ? Centre().IndicesOf(*feature) : QOTRawCollint();
  if (!feature) return E_INVALIDARG;
  return IsIntact() ? S_OK : E_FAIL;
}

HRESULT GeomRoute::AddPoint(QOTBaseUnknown* point, int index, bool /*markDirty*/) {
  if (!IsIntact()) return E_FAIL;
  Feature* feature = AsRoutePoint(point);
  // Here the last place is the one after the present points: with three points it is 4, and 5 is
  // refused.
  if (index == kLast) index = Centre().Count() + 1;
  if (!feature || index < 1 || index > Centre().Count() + 1) return E_INVALIDARG;
  if (!MayEdit()) return E_FAIL;
  FileIfLoose(*feature);
  Centre().Insert(index, feature);
  return S_OK;
}

HRESULT GeomRoute::ReplacePoint(QOTBaseUnknown* point, int index, bool /*markDirty*/) {
  if (!IsIntact()) return E_FAIL;
  Feature* feature = AsRoutePoint(point);
  // Here the last place is that of an existing point. On a route without points it becomes 0,
  // which HasIndex refuses.
  if (index == kLast) index = Centre().Count();
  if (!feature || !HasIndex(index)) return E_INVALIDARG;
  if (!MayEdit()) return E_FAIL;
  FileIfLoose(*feature);
  Centre().Replace(index, feature);
  return S_OK;
}

Feature* GeomRoute::AsRoutePoint(QOTBaseUnknown* point) const {
  Feature* feature = GetContainer()->Own(point);
  // What gives no position, such as a plane, is no point of a route.
  return feature && PositionIn(feature->Result()) ? feature : nullptr;
}

void GeomRoute::FileIfLoose(Feature& point) {
  // A point that already lies somewhere stays there, and a part is not moved under its own route.
  if (!point.Father() && !As<Part>(&point)) point.FileUnder(*this);
}

HRESULT GeomRoute::RemovePoints(const QOTRawCollint& indices, bool /*markDirty*/) {
  if (!std::ranges::all_of(indices, [&](int index) { return HasIndex(index); })) return E_INVALIDARG;
  // An empty list passes the check above without asking for the route, so intactness is tested
  // here too.
  if (!IsIntact() || !MayEdit()) return E_FAIL;
  Centre().Remove(indices);
  return S_OK;
}

HRESULT GeomRoute::GetDefaultBendRadius(double& radius) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  if (!IsIntact()) return E_FAIL;
  radius = Centre().DefaultRadius().Millimetres();
  return S_OK;
}

HRESULT GeomRoute::SetDefaultBendRadius(double radius) {
  return IsIntact() ? SetLength(Centre().DefaultRadius(), radius) : E_FAIL;
}

// A point without a radius of its own gives E_FAIL and leaves `radius` as the caller set it; the
// default is not filled in.
HRESULT GeomRoute::GetBendRadiusAtPoint(int index, double& radius) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  if (!HasIndex(index)) return E_INVALIDARG;
  const std::optional<double> own = Centre().OwnRadiusAt(index);
  radius = own.value_or(radius);
  return own ? S_OK : E_FAIL;
}

HRESULT GeomRoute::SetBendRadiusAtPoint(int index, double radius) {
  if (!HasIndex(index) || !IsLength(radius)) return E_INVALIDARG;
  if (!MayEdit()) return E_FAIL;
  Centre().SetOwnRadiusAt(index, radius);
  return S_OK;
}

HRESULT GeomRoute::GetBendRadiusParm(QOTBaseUnknown_var& parameter) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  parameter = IsIntact() ? &Centre().DefaultRadius() : nullptr;
  return parameter ? S_OK : E_FAIL;
}

HRESULT GeomRoute::SetMinTangentLength(double length) {
  return IsIntact() ? SetLength(MinTangentLength(), length) : E_FAIL;
}

HRESULT GeomRoute::GetMinTangentLengthParm(QOTBaseUnknown_var& parameter) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  return GetInput(minTangentLength_, parameter);
}

// The same length that SetMinTangentLength writes, read back in millimetres.
HRESULT GeomRoute::GetSecondSweepValue(double& length) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  if (!IsIntact()) return E_FAIL;
  length = MinTangentLength().Millimetres();
  return S_OK;
}

/// The curve runs through the bends; there is no polyline of the points.
HRESULT GeomRoute::GetRouteCurve(QOTISpecObject_var& curve, bool withBends) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  if (!withBends) return E_NOTIMPL;
  return GetInput(centre_, curve);
}

HRESULT GeomRoute::Refresh() { return QOTOrzSpecUpdate::UpdateSP(this, true, ""); }

HRESULT GeomRoute::ReadProfile(double QOTWqmProfile::*size, double& value, bool outside) const {
  if (!IsIntact()) return E_FAIL;
  const QOTWqmProfile profile = GetSweep().Profile();
  value = (outside ? OutsideOf(profile) : profile).*size;
  return S_OK;
}

HRESULT GeomRoute::ReadSizeParameter(QOTILmvParm_var& size) const {
  size = IsIntact() ? &GetSweep().Size() : nullptr;
  return size ? S_OK : E_FAIL;
}

HRESULT GeomRoute::SetLength(Parameter& parameter, double millimetres) {
  if (!IsLength(millimetres)) return E_INVALIDARG;
  return MayEdit() ? parameter.Assign(Value::Length(millimetres / kMillimetresPerMetre)) : E_FAIL;
}

// False for a plain point that FileIfLoose put under the route, which is reached through the curve
// instead.
bool GeomRoute::UpdatesWith(const Feature& child) const {
  return &child == centre_.Get() || As<Aggregate>(&child) != nullptr;
}

GeomRoute* GeomRouteOf(const QOTBaseUnknown* route) {
  const Reference* reference = ReferenceOf(ProductBehind(route));
  if (!reference) return nullptr;
  for (Feature* child : reference->GetContainer().RootPart().Children()) {
    // The first geometric route under the root part decides; when it is not intact, no other is
    // looked for.
    if (auto* geometry = As<GeomRoute>(child)) return geometry->IsIntact() ? geometry : nullptr;
  }
  return nullptr;
}

}  // namespace host
