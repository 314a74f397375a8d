#pragma once

#include <list>
#include <optional>
#include <string>
#include <vector>

#include <product/QOTIMovable.h>
#include <product/QOTIPLMNavigation.h>
#include <product/QOTIPrdObject.h>

#include "host/features/Container.h"
#include "host/knowledge/AttributeSet.h"
#include "host/knowledge/KnowledgeType.h"
#include "host/runtime/FaultPoint.h"

namespace host {

class Instance;
class Occurrence;
class Reference;

/// What references, instances and occurrences have in common.
class Product
    : public Class<Product, Node, QOTIPrdObject, QOTIPLMProducts, QOTIPLMRepInstances, QOTIMovable, QOTIAlias> {
 public:
  /// The definition behind the product. It stays readable after the product is deleted.
  virtual Reference& Definition() = 0;
  /// The product itself or the first of its occurrences; null when it has none.
  virtual Occurrence* FirstOccurrence() = 0;
  /// From the product's coordinates to those of the model.
  virtual QOTMathTransformation Absolute() = 0;

  bool IsReference() override { return false; }
  HRESULT GetReferenceProduct(void** reference, const IID& iid) override;
  HRESULT GetContextProduct(void** context, const IID& iid) override;
  HRESULT AddProduct(QOTIPLMProducts* reference, void** instance, const IID& iid) override;
  HRESULT RemoveProduct(QOTIPLMProducts* instance) override;
  HRESULT GetAbsPosition(QOTMathTransformation& position) override;
  HRESULT SetAbsPosition(const QOTMathTransformation& position) override;
  HRESULT GetPosition(QOTMathTransformation& position, const QOTIMovable_var& context) override;
  HRESULT SetPosition(const QOTMathTransformation& position, const QOTIMovable_var& context) override;
  HRESULT Move(const QOTMathTransformation& move, const QOTIMovable_var& context) override;
  QOTUnicodeString GetAlias() override;
  HRESULT SetAlias(const QOTUnicodeString& alias) override;

 private:
  virtual QOTMathTransformation FatherAbsolute() { return {}; }
  /// Sets the placement relative to the father.
  virtual HRESULT Place(const QOTMathTransformation&) { return E_FAIL; }
  QOTMathTransformation AbsoluteOfContext(const QOTIMovable_var& context);
};

/// The shape of a reference. It is attached to that reference alone, so it is its own instance.
class Representation final
    : public Class<Representation, Object, QOTIPsiRepresentationReference, QOTIPsiRepresentationInstance> {
 public:
  explicit Representation(Reference& owner) : owner_(&owner), container_(QOTMake<Container>(this)) {}
  ~Representation() override { Close(); }

  /// Null once the reference is deleted.
  Reference* Owner() const { return owner_; }
  Container& GetContainer() const { return *container_; }
  void Close();

  HRESULT ListRepInstances(QOTListValQOTBaseUnknown_var& instances) override;

 private:
  Reference* owner_;
  Ref<Container> container_;
};

/// A published axis system of a reference.
class Port final : public Class<Port, Node, QOTIPLMPort> {
 public:
  Port(Reference& owner, QOTUnicodeString name, Feature& geometry)
      : owner_(&owner), name_(std::move(name)), geometry_(*this, &geometry, Link::kReference) {}
  const char* IsA() const override { return "ZEVPort"; }

  /// Null once the port is deleted.
  Reference* Owner() const { return owner_; }
  const QOTUnicodeString& Name() const { return name_; }
  Feature* Geometry() const { return geometry_.Get(); }
  AttributeSet& Attributes() { return attributes_; }

  HRESULT GetOwner(QOTBaseUnknown** owner) override;

 private:
  void OnDelete() override;

  Reference* owner_;
  QOTUnicodeString name_;
  LinkTo<Feature> geometry_;
  AttributeSet attributes_;
};

class Reference final : public Class<Reference, Product, QOTIPLMNavReference> {
 public:
  /// The discipline is empty for a product that belongs to none.
  Reference(QOTUnicodeString name, KnowledgeType& type, QOTUnicodeString discipline = {});
  ~Reference() override { Delete(); }
  const char* IsA() const override { return "PCCMemZEVReference"; }

  KnowledgeType& Type() const { return *type_; }
  const QOTUnicodeString& Discipline() const { return discipline_; }
  AttributeSet& Attributes() { return attributes_; }
  Representation& Shape() const { return *shape_; }
  Container& GetContainer() const { return shape_->GetContainer(); }
  /// One more representation, beside the shape: a drawing, say. The reference's geometry stays in its shape.
  Representation& AddRepresentation();
  const std::vector<Ref<Port>>& Ports() const { return ports_; }
  Port& Publish(QOTUnicodeString name, Feature& geometry);

  const std::list<Ref<Instance>>& Children() const { return children_; }
  /// Places `child` in this reference, and so under each of this reference's occurrences.
  Instance& AddChild(Reference& child, const QOTMathTransformation& placement = {});
  bool Contains(const Reference& other) const;

  /// A reference starts in the light mode in which a large model is browsed, and is switched to be edited.
  bool IsInDesignMode() const { return designMode_; }
  void ChangeToDesign() { designMode_ = loaded_ = true; }
  /// Whether more of it is loaded than its place in the structure.
  bool IsLoaded() const { return loaded_; }
  void Unload() { designMode_ = loaded_ = false; }
  bool IsFrozen() const { return frozen_; }
  void Freeze() { frozen_ = true; }

  Reference& Definition() override { return *this; }
  Occurrence* FirstOccurrence() override { return occurrences_.empty() ? nullptr : occurrences_.front(); }
  QOTMathTransformation Absolute() override { return {}; }

  bool IsReference() override { return true; }
  HRESULT GetFatherProduct(void** father, const IID& iid) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return HandOut(nullptr, iid, father);
  }
  HRESULT ListNavEntities(QOTListPtrQOTBaseUnknown& entities, EntityKind kind) override;

 private:
  friend class Instance;
  friend class Occurrence;
  friend class Port;
  friend class Product;
  void OnDelete() override;

  QOTUnicodeString name_;
  Ref<KnowledgeType> type_;
  QOTUnicodeString discipline_;
  AttributeSet attributes_;
  Ref<Representation> shape_;
  std::vector<Ref<Representation>> otherRepresentations_;
  std::vector<Ref<Port>> ports_;
  std::list<Ref<Instance>> children_;
  std::vector<Instance*> instances_;
  std::vector<Occurrence*> occurrences_;
  bool designMode_ = false;
  bool loaded_ = true;
  bool frozen_ = false;
};

class Instance final : public Class<Instance, Product, QOTIPLMNavInstance> {
 public:
  Instance(Reference& father, Reference& reference, const QOTMathTransformation& placement)
      : father_(&father), reference_(&reference), placement_(placement) {
    attributes_.Define("V_ReferenceMode", Value::Unset(Value::kText));
  }
  const char* IsA() const override { return "PCCMemZEVInstance"; }

  /// Null once the instance is deleted.
  Reference* Father() const { return father_; }
  const QOTMathTransformation& Placement() const { return placement_; }
  AttributeSet& Attributes() { return attributes_; }
  std::vector<Occurrence*> Occurrences() const;

  Reference& Definition() override { return *reference_; }
  Occurrence* FirstOccurrence() override;
  QOTMathTransformation Absolute() override { return FatherAbsolute() * placement_; }
  HRESULT Place(const QOTMathTransformation& placement) override;

  HRESULT GetFatherProduct(void** father, const IID& iid) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return HandOut(father_, iid, father);
  }
  HRESULT GetFather(QOTIPLMNavReference** father) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return QOTHandOut(father_, father);
  }

 private:
  friend class Reference;
  QOTMathTransformation FatherAbsolute() override;
  void OnDelete() override;

  Reference* father_;
  std::list<Ref<Instance>>::iterator placeInFather_;
  Ref<Reference> reference_;
  QOTMathTransformation placement_;
  AttributeSet attributes_;
};

/// An occurrence is a node: the imports that it places follow it, and are found through it.
class Occurrence final : public Class<Occurrence, Product, QOTIPLMNavOccurrence> {
 public:
  /// The root of a structure, with an occurrence for everything below it. Deleting the root deletes all of that.
  static Ref<Occurrence> MakeRoot(Reference& reference);
  Occurrence(Reference& reference, Instance* instance, Occurrence* father)
      : reference_(&reference), instance_(instance), father_(father) {}
  const char* IsA() const override { return "ZEVOccurrence"; }

  Occurrence* Father() const { return father_; }
  Instance* GetInstance() const { return instance_; }
  Occurrence& Root() { return father_ ? father_->Root() : *this; }
  const std::list<Ref<Occurrence>>& Children() const { return children_; }
  /// See QOTIMovableRoot.
  std::optional<QOTMathTransformation>& RootPosition() { return rootPosition_; }

  Reference& Definition() override { return *reference_; }
  Occurrence* FirstOccurrence() override { return IsDeleted() ? nullptr : this; }
  QOTMathTransformation Absolute() override;

  HRESULT GetFatherProduct(void** father, const IID& iid) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return HandOut(father_, iid, father);
  }
  HRESULT GetFather(QOTIPLMNavOccurrence** father) override;
  HRESULT GetInstance(QOTIPLMNavInstance** instance) override;
  HRESULT GetReference(QOTIPLMNavReference** reference) override;

 private:
  friend class Instance;
  friend class Reference;
  void Unfold();
  void AddChild(Instance& instance);
  void MarkMoved();
  QOTMathTransformation FatherAbsolute() override { return father_ ? father_->Absolute() : QOTMathTransformation(); }
  HRESULT Place(const QOTMathTransformation& placement) override;
  void OnDelete() override;

  Ref<Reference> reference_;
  Ref<Instance> instance_;
  Occurrence* father_;
  std::list<Ref<Occurrence>>::iterator placeInFather_;
  std::list<Ref<Occurrence>> children_;
  QOTMathTransformation placementOfRoot_;
  std::optional<QOTMathTransformation> rootPosition_;
};

// Each of these takes any view of any kind of product, and gives null for anything else and for a deleted product.
Reference* ReferenceOf(const QOTBaseUnknown* product);
Occurrence* OccurrenceOf(const QOTBaseUnknown* product);
/// The reference in whose part a feature lies.
Reference* OwnerOf(const Feature* feature);

}  // namespace host
