#include "host/features/Feature.h"

#include <algorithm>

#include <features/QOTISelection.h>
#include <runtime/QOTError.h>

#include "host/features/Container.h"
#include "host/geometry/Curve.h"
#include "host/runtime/Dictionary.h"

namespace host {
namespace {

template <class Features, class List>
void ListThoseAnswering(const Features& features, const char* interfaceName, List& list) {
  list.RemoveAll();
  if (!interfaceName) return;
  const IID iid(interfaceName);
  for (Feature* feature : features) {
    if (Answers(*feature, iid)) list.Append(feature);
  }
}

void CollectDescendants(const Feature& feature, std::vector<Feature*>& descendants) {
  for (Feature* child : feature.Children()) {
    descendants.push_back(child);
    CollectDescendants(*child, descendants);
  }
}

class PointView final : public View<Feature, QOTPoint, QOTIMfPoint> {
 public:
  static bool AppliesTo(Feature& feature) { return ResultOf<PointBody>(&feature) != nullptr; }
  double GetX() override { return Position().x; }
  double GetY() override { return Position().y; }
  double GetZ() override { return Position().z; }

 private:
  QOTMathPoint Position() const { return PositionOf(&Subject()).value_or(QOTMathPoint{}); }
};

class LineView final : public View<Feature, QOTLine, QOTIMfLine> {
 public:
  static bool AppliesTo(Feature& feature) { return LineOf(&feature).has_value(); }
  void GetDirection(QOTMathVector& direction) override { direction = DirectionOf(&Subject()).value_or(direction); }
};

class PlaneView final : public View<Feature, QOTPlane, QOTIMfPlane> {
 public:
  static bool AppliesTo(Feature& feature) { return ResultOf<PlaneBody>(&feature) != nullptr; }
  void GetMathPlane(QOTMathPlane& plane) override { plane = ShapeOf<QOTMathPlane>(&Subject()).value_or(plane); }
};

const Offer<PointView> kPointView;
const Offer<LineView> kLineView;
const Offer<PlaneView> kPlaneView;

}  // namespace

Body* Feature::Result() {
  if (IsDeleted()) return nullptr;
  EnsureResult();
  return result_;
}

std::vector<Feature*> Feature::Descendants() const {
  std::vector<Feature*> descendants;
  CollectDescendants(*this, descendants);
  return descendants;
}

void Feature::FileUnder(Feature& father) {
  Unfile();
  father_ = &father;
  placeUnderFather_ = father.children_.insert(father.children_.end(), this);
}

void Feature::Unfile() {
  if (father_) std::exchange(father_, nullptr)->children_.erase(placeUnderFather_);
}

HRESULT Feature::MoveUnder(Feature* father) {
  if (!father || father->container_ != container_) return E_FAIL;
  for (const Feature* ancestor = father; ancestor; ancestor = ancestor->father_) {
    if (ancestor == this) return E_FAIL;
  }
  if (!MayEdit()) return E_FAIL;
  FileUnder(*father);
  return S_OK;
}

std::vector<Feature*> Feature::Users() const {
  std::vector<Feature*> users;
  for (const Link* link : IncomingLinks()) {
    Feature* user = link->GetKind() == Link::kInput ? As<Feature>(&link->Owner()) : nullptr;
    if (user && std::ranges::find(users, user) == users.end()) users.push_back(user);
  }
  return users;
}

QOTIContainer_var Feature::GetFeatureContainer() { return container_; }

HRESULT Feature::SetAlias(const QOTUnicodeString& alias) {
  if (!MayEdit()) return E_FAIL;
  name_ = alias;
  return S_OK;
}

void Feature::ListUsers(const char* interfaceName, QOTListValQOTBaseUnknown_var& users) {
  ListThoseAnswering(Users(), interfaceName, users);
}

HRESULT Feature::InsertInProceduralView(const QOTIDescendants_var& father, int mode) {
  return mode == kAppend ? MoveUnder(As<Feature>(father)) : E_NOTIMPL;
}

HRESULT Feature::SetShowFlag(int show) {
  if (!MayEdit()) return E_FAIL;
  shown_ = show != 0;
  return S_OK;
}

HRESULT Feature::ApplyProperties(const QOTVisPropertiesValues& values, Property property, Target /*target*/) {
  if (!MayEdit()) return E_FAIL;
  if (property == kColor) {
    appearance_.SetColor(values.GetColor().red, values.GetColor().green, values.GetColor().blue);
  } else {
    appearance_.SetOpacity(values.GetOpacity());
  }
  return S_OK;
}

HRESULT Feature::Compute() {
  Ref<Body> body = Build();
  if (!body) return E_FAIL;
  result_ = std::move(body);
  return S_OK;
}

void Feature::OnDelete() {
  while (!children_.empty()) children_.back()->Delete();
  Unfile();
  container_ = nullptr;
  result_ = nullptr;
}

HRESULT Feature::SetInput(LinkTo<Feature>& link, QOTBaseUnknown* input) {
  Feature* feature = container_ ? container_->Own(input) : nullptr;
  if ((input && !feature) || !MayEdit()) return E_FAIL;
  link.Set(feature);
  return S_OK;
}

HRESULT Feature::SetInput(LinkTo<Parameter>& link, QOTBaseUnknown* input) {
  auto* parameter = As<Parameter>(input);
  if (!parameter) return E_INVALIDARG;
  if (!MayEdit()) return E_FAIL;
  link.Set(parameter);
  return S_OK;
}

HRESULT Aggregate::Update() {
  HRESULT result = Feature::Update();
  for (Feature* child : Children()) {
    if (UpdatesWith(*child) && FAILED(child->Update())) result = E_FAIL;
  }
  return result;
}

HRESULT Aggregate::Append(const QOTISpecObject_var& feature) {
  auto* child = As<Feature>(feature);
  return child ? child->MoveUnder(this) : E_INVALIDARG;
}

void Aggregate::GetDirectChildren(const char* interfaceName, QOTListValQOTISpecObject_var& children) {
  ListThoseAnswering(Children(), interfaceName, children);
}

void Aggregate::GetAllChildren(const char* interfaceName, QOTListValQOTISpecObject_var& children) {
  ListThoseAnswering(Descendants(), interfaceName, children);
}

std::optional<QOTMathPoint> PositionOf(Feature* feature) { return PositionIn(ResultOf<Body>(feature)); }

std::optional<QOTMathVector> DirectionOf(Feature* feature) {
  if (const auto line = LineOf(feature)) return line->GetDirection();
  if (const auto plane = ShapeOf<QOTMathPlane>(feature)) return plane->GetNormal();
  return ShapeOf<QOTMathVector>(feature);
}

std::optional<QOTMathLine> LineOf(Feature* feature) {
  const Curve* curve = ResultOf<Curve>(feature);
  return curve ? curve->AsLine() : std::nullopt;
}

}  // namespace host

HRESULT QOTOrzSpecUpdate::UpdateSP(const QOTISpecObject_var& feature, bool /*silent*/,
                                   const QOTUnicodeString& /*context*/) {
  auto* target = host::As<host::Feature>(feature);
  if (!target) return E_INVALIDARG;
  if (!target->MayEdit()) return E_FAIL;
  try {
    return target->Update();
  } catch (const QOTRaisedError&) {
    return E_FAIL;
  }
}
