#include "host/product/Product.h"

#include <algorithm>

#include "host/math/Math.h"
#include "host/runtime/Dictionary.h"
#include "host/runtime/FaultPoint.h"

namespace host {
namespace {

class MovableRoot final : public View<Occurrence, QOTIMovableRoot> {
 public:
  static bool AppliesTo(Occurrence& occurrence) { return occurrence.RootPosition().has_value(); }

  HRESULT GetRootPosition(QOTMathTransformation& position) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    if (!Subject().RootPosition()) return E_FAIL;
    position = *Subject().RootPosition();
    return S_OK;
  }
};

class RepresentationInstance final : public View<Representation, QOTIPrdObject> {
 public:
  bool IsReference() override { return false; }
  HRESULT GetReferenceProduct(void** reference, const IID& iid) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return HandOut(nullptr, iid, reference);
  }
  HRESULT GetFatherProduct(void** father, const IID& iid) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return HandOut(Subject().Owner(), iid, father);
  }
  HRESULT GetContextProduct(void** context, const IID& iid) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return HandOut(nullptr, iid, context);
  }
};

const Offer<MovableRoot> kMovableRoot;
const Offer<RepresentationInstance> kRepresentationInstance;

}  // namespace

HRESULT Product::GetReferenceProduct(void** reference, const IID& iid) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  return HandOut(ReferenceOf(this), iid, reference);
}

HRESULT Product::GetContextProduct(void** context, const IID& iid) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  Occurrence* occurrence = FirstOccurrence();
  return HandOut(occurrence ? &occurrence->Root() : nullptr, iid, context);
}

HRESULT Product::AddProduct(QOTIPLMProducts* reference, void** instance, const IID& iid) {
  Reference* child = ReferenceOf(reference);
  if (!child || !instance || child->Contains(Definition())) return E_INVALIDARG;
  return HandOut(MayEdit() ? &Definition().AddChild(*child) : nullptr, iid, instance);
}

HRESULT Product::RemoveProduct(QOTIPLMProducts* instance) {
  auto* child = As<Instance>(instance);
  if (!child || child->Father() != &Definition()) return E_INVALIDARG;
  if (!MayEdit()) return E_FAIL;
  child->Delete();
  return S_OK;
}

QOTMathTransformation Product::AbsoluteOfContext(const QOTIMovable_var& context) {
  auto* product = As<Product>(context);
  return product ? product->Absolute() : FatherAbsolute();
}

HRESULT Product::GetAbsPosition(QOTMathTransformation& position) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  if (IsDeleted()) return E_FAIL;
  position = Absolute();
  return S_OK;
}

HRESULT Product::SetAbsPosition(const QOTMathTransformation& position) {
  if (!IsRigid(position)) return E_INVALIDARG;
  return MayEdit() ? Place(InverseOfRigid(FatherAbsolute()) * position) : E_FAIL;
}

HRESULT Product::GetPosition(QOTMathTransformation& position, const QOTIMovable_var& context) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  if (IsDeleted()) return E_FAIL;
  position = IsEqual(context) ? QOTMathTransformation() : InverseOfRigid(AbsoluteOfContext(context)) * Absolute();
  return S_OK;
}

HRESULT Product::SetPosition(const QOTMathTransformation& position, const QOTIMovable_var& context) {
  return SetAbsPosition(AbsoluteOfContext(context) * position);
}

HRESULT Product::Move(const QOTMathTransformation& move, const QOTIMovable_var& context) {
  QOTMathTransformation position;
  return SUCCEEDED(GetPosition(position, context)) ? SetPosition(move * position, context) : E_FAIL;
}

QOTUnicodeString Product::GetAlias() { return Definition().name_; }

HRESULT Product::SetAlias(const QOTUnicodeString& alias) {
  if (!MayEdit()) return E_FAIL;
  Definition().name_ = alias;
  return S_OK;
}

void Representation::Close() {
  owner_ = nullptr;
  container_->Close();
}

HRESULT Representation::ListRepInstances(QOTListValQOTBaseUnknown_var& instances) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  instances.RemoveAll();
  if (owner_) instances.Append(this);
  return S_OK;
}

HRESULT Port::GetOwner(QOTBaseUnknown** owner) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  return QOTHandOut(owner_, owner);
}

void Port::OnDelete() { std::erase(std::exchange(owner_, nullptr)->ports_, this); }

Reference::Reference(QOTUnicodeString name, KnowledgeType& type, QOTUnicodeString discipline)
    : name_(std::move(name)),
      type_(&type),
      discipline_(std::move(discipline)),
      shape_(QOTMake<Representation>(*this)) {}

Port& Reference::Publish(QOTUnicodeString name, Feature& geometry) {
  return *ports_.emplace_back(QOTMake<Port>(*this, std::move(name), geometry));
}

Instance& Reference::AddChild(Reference& child, const QOTMathTransformation& placement) {
  const auto instance = QOTMake<Instance>(*this, child, placement);
  instance->placeInFather_ = children_.insert(children_.end(), instance);
  child.instances_.push_back(instance);
  for (Occurrence* occurrence : occurrences_) occurrence->AddChild(*instance);
  return *instance;
}

bool Reference::Contains(const Reference& other) const {
  return this == &other || std::ranges::any_of(children_, [&](const Ref<Instance>& child) {
           return child->Definition().Contains(other);
         });
}

Representation& Reference::AddRepresentation() {
  return *otherRepresentations_.emplace_back(QOTMake<Representation>(*this));
}

HRESULT Reference::ListNavEntities(QOTListPtrQOTBaseUnknown& entities, EntityKind /*kind*/) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  if (IsDeleted()) return E_FAIL;
  QOTAppendCounted(entities, shape_);
  for (const Ref<Representation>& other : otherRepresentations_) QOTAppendCounted(entities, other);
  return S_OK;
}

void Reference::OnDelete() {
  while (!children_.empty()) children_.back()->Delete();
  while (!ports_.empty()) ports_.back()->Delete();
  shape_->Close();
  for (const Ref<Representation>& other : otherRepresentations_) other->Close();
}

std::vector<Occurrence*> Instance::Occurrences() const {
  std::vector<Occurrence*> occurrences = reference_->occurrences_;
  std::erase_if(occurrences, [&](const Occurrence* occurrence) { return occurrence->GetInstance() != this; });
  return occurrences;
}

Occurrence* Instance::FirstOccurrence() {
  const std::vector<Occurrence*> occurrences = Occurrences();
  return occurrences.empty() ? nullptr : occurrences.front();
}

QOTMathTransformation Instance::FatherAbsolute() {
  Occurrence* occurrence = FirstOccurrence();
  return occurrence ? occurrence->FatherAbsolute() : QOTMathTransformation();
}

HRESULT Instance::Place(const QOTMathTransformation& placement) {
  placement_ = placement;
  for (Occurrence* occurrence : Occurrences()) occurrence->MarkMoved();
  return S_OK;
}

void Instance::OnDelete() {
  for (Occurrence* occurrence : Occurrences()) occurrence->Delete();
  std::erase(reference_->instances_, this);
  if (reference_->instances_.empty()) reference_->Delete();
  std::exchange(father_, nullptr)->children_.erase(placeInFather_);
}

Ref<Occurrence> Occurrence::MakeRoot(Reference& reference) {
  const auto root = QOTMake<Occurrence>(reference, nullptr, nullptr);
  root->Unfold();
  return root;
}

void Occurrence::Unfold() {
  reference_->occurrences_.push_back(this);
  for (const Ref<Instance>& instance : reference_->Children()) AddChild(*instance);
}

void Occurrence::AddChild(Instance& instance) {
  const auto child = QOTMake<Occurrence>(instance.Definition(), &instance, this);
  child->placeInFather_ = children_.insert(children_.end(), child);
  child->Unfold();
}

QOTMathTransformation Occurrence::Absolute() {
  return instance_ ? FatherAbsolute() * instance_->Placement() : placementOfRoot_;
}

HRESULT Occurrence::Place(const QOTMathTransformation& placement) {
  if (instance_) return instance_->Place(placement);
  placementOfRoot_ = placement;
  MarkMoved();
  return S_OK;
}

void Occurrence::MarkMoved() {
  MarkDependentsDirty();
  for (const Ref<Occurrence>& child : children_) child->MarkMoved();
}

HRESULT Occurrence::GetFather(QOTIPLMNavOccurrence** father) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  if (!father) return E_INVALIDARG;
  QOTHandOut(father_, father);
  return IsDeleted() ? E_FAIL : S_OK;
}

HRESULT Occurrence::GetInstance(QOTIPLMNavInstance** instance) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  return QOTHandOut(IsDeleted() ? nullptr : instance_, instance);
}

HRESULT Occurrence::GetReference(QOTIPLMNavReference** reference) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  return QOTHandOut(ReferenceOf(this), reference);
}

void Occurrence::OnDelete() {
  while (!children_.empty()) children_.back()->Delete();
  std::erase(reference_->occurrences_, this);
  if (father_) {
    std::exchange(father_, nullptr)->children_.erase(placeInFather_);
  } else {
    reference_->Delete();
  }
}

Reference* ReferenceOf(const QOTBaseUnknown* product) {
  auto* found = As<Product>(product);
  return found && !found->IsDeleted() ? &found->Definition() : nullptr;
}

Occurrence* OccurrenceOf(const QOTBaseUnknown* product) {
  auto* found = As<Product>(product);
  return found ? found->FirstOccurrence() : nullptr;
}

Reference* OwnerOf(const Feature* feature) {
  const Container* container = feature ? feature->GetContainer() : nullptr;
  const Representation* representation = container ? As<Representation>(container->Holder()) : nullptr;
  return representation ? representation->Owner() : nullptr;
}

}  // namespace host

QOTIPLMNavOccurrence_var QOTPLMNavHelpers::GetRootOccurrence(QOTIPLMNavOccurrence* occurrence) {
  host::Occurrence* found = host::OccurrenceOf(occurrence);
  return found ? &found->Root() : nullptr;
}
