#pragma once

#include <list>
#include <optional>
#include <vector>

#include <features/QOTIGraphicProperties.h>
#include <features/QOTISpecObject.h>
#include <runtime/QOTIAlias.h>

#include "host/geometry/Body.h"
#include "host/knowledge/Parameter.h"

namespace host {

class Container;
class Copier;

/// A node of a part whose result is a body. Features are made by Container::Create.
class Feature : public Class<Feature, Node, QOTISpecObject, QOTIAlias, QOTILinkableObject, QOTIStructureAnalyse,
                             QOTIPVQProceduralView, QOTIGraphicProperties, QOTIVisProperties, BodyHolder> {
 public:
  Body* Result() override;

  /// Null once the feature is deleted.
  Container* GetContainer() const { return container_; }
  Feature* Father() const { return father_; }
  const std::list<Feature*>& Children() const { return children_; }
  /// At every depth, each feature before its own children.
  std::vector<Feature*> Descendants() const;
  /// Moves the feature to the end of `father`'s children.
  void FileUnder(Feature& father);
  /// The same as an edit: fails across parts, and under the feature itself.
  HRESULT MoveUnder(Feature* father);

  std::vector<Feature*> Users() const;

  const QOTUnicodeString& Name() const { return name_; }
  void SetName(QOTUnicodeString name) { name_ = std::move(name); }
  bool IsShown() const { return shown_; }
  void Show(bool shown) { shown_ = shown; }
  const QOTVisPropertiesValues& Appearance() const { return appearance_; }

  /// Makes the feature stop following other parts. S_FALSE when it follows none.
  virtual HRESULT BreakLink() { return S_FALSE; }
  /// A feature of the same construction on the copier's copies of the inputs; null for a kind that cannot be copied.
  virtual Ref<Feature> Duplicate(Copier&) { return nullptr; }

  QOTISpecObject_var GetFather() override { return father_; }
  QOTIContainer_var GetFeatureContainer() override;
  QOTUnicodeString GetDisplayName() override { return GetAlias(); }
  QOTUnicodeString GetTypeName() override { return IsA(); }
  HRESULT FinishFeature() override { return QOTOrzSpecUpdate::UpdateSP(this, true, ""); }
  QOTUnicodeString GetAlias() override { return name_.IsEmpty() ? IsA() : name_; }
  HRESULT SetAlias(const QOTUnicodeString& alias) override;
  void ListUsers(const char* interfaceName, QOTListValQOTBaseUnknown_var& users) override;
  HRESULT InsertInProceduralView(const QOTIDescendants_var& father, int mode) override;
  HRESULT SetShowFlag(int show) override;
  HRESULT ApplyProperties(const QOTVisPropertiesValues& values, Property property, Target target) override;

 protected:
  /// The result, from the results of the inputs; null when they give none.
  virtual Ref<Body> Build() { return nullptr; }
  HRESULT Compute() override;
  void OnDelete() override;

  // The getter and the setter of an input, for an interface. An input must lie in the same part, or be null.
  template <class T, class I>
  HRESULT GetInput(const LinkTo<T>& link, QOTHandle<I>& input) const {
    input = link.Get();
    return IsDeleted() ? E_FAIL : S_OK;
  }
  HRESULT SetInput(LinkTo<Feature>& link, QOTBaseUnknown* input);
  HRESULT SetInput(LinkTo<Parameter>& link, QOTBaseUnknown* input);
  /// The setter of a plain value that the result depends on.
  template <class T>
  HRESULT SetValue(T& member, const T& value) {
    if (!MayEdit()) return E_FAIL;
    member = value;
    MarkDirty();
    return S_OK;
  }

 private:
  friend class Container;
  void Unfile();

  Container* container_ = nullptr;
  Feature* father_ = nullptr;
  std::list<Feature*> children_;
  std::list<Feature*>::iterator placeUnderFather_;
  Ref<Body> result_;
  QOTUnicodeString name_;
  QOTVisPropertiesValues appearance_;
  bool shown_ = true;
};

/// A feature that has no result of its own but files others. Its update is that of its children.
class Aggregate : public Class<Aggregate, Feature, QOTIDescendants> {
 public:
  /// Goes on after a child that fails.
  HRESULT Update() override;

  HRESULT Append(const QOTISpecObject_var& feature) override;
  void GetDirectChildren(const char* interfaceName, QOTListValQOTISpecObject_var& children) override;
  void GetAllChildren(const char* interfaceName, QOTListValQOTISpecObject_var& children) override;

 protected:
  HRESULT Compute() override { return S_OK; }
  virtual bool UpdatesWith(const Feature& /*child*/) const { return true; }
};

// What a feature's last result is, for a feature that may be null.
template <class BodyClass>
BodyClass* ResultOf(Feature* feature) {
  return feature ? As<BodyClass>(feature->Result()) : nullptr;
}
template <class Shape>
std::optional<Shape> ShapeOf(Feature* feature) {
  return ShapeIn<Shape>(ResultOf<Body>(feature));
}
/// A point, or the origin of an axis system.
std::optional<QOTMathPoint> PositionOf(Feature* feature);
/// A direction, the direction of a straight curve or the normal of a plane, as a unit vector.
std::optional<QOTMathVector> DirectionOf(Feature* feature);
std::optional<QOTMathLine> LineOf(Feature* feature);

}  // namespace host
