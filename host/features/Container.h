#pragma once

#include <vector>

#include <features/QOTIPrtPart.h>

#include "host/features/Feature.h"

namespace host {

class GeometricalSet : public Class<GeometricalSet, Aggregate, QOTIPVQTool, QOTIMmiGeometricalSet> {
 public:
  explicit GeometricalSet(QOTUnicodeString name = {}) { SetName(std::move(name)); }
  const char* IsA() const override { return "GeometricalSet"; }
};

class Part final : public Class<Part, Aggregate, QOTIPrtPart> {
 public:
  const char* IsA() const override { return "Part"; }

  /// A set that the host itself files features in, made when it is first needed.
  GeometricalSet& SystemSet(const char* name);

  Feature& PlaceForNewFeatures() { return current_ ? *current_.Get() : *this; }

  QOTISpecObject_var GetMainBody() override { return IsDeleted() ? nullptr : &SystemSet("PartBody"); }
  QOTISpecObject_var GetCurrentFeature() override { return current_.Get(); }
  HRESULT SetCurrentFeature(const QOTISpecObject_var& feature) override { return SetInput(current_, feature); }
  QOTListValQOTISpecObject_var ListGeometryFeatures() override;

 private:
  LinkTo<Feature> current_{*this, nullptr, Link::kReference};
  std::vector<Ref<GeometricalSet>> systemSets_;
};

/// Owns the features and the parameters of one part.
class Container final : public Class<Container, Object, QOTIContainer, QOTIPrtContainer, ParameterFactory> {
 public:
  /// `holder` is what owns the container; it closes the container before it goes.
  explicit Container(QOTBaseUnknown* holder = nullptr);
  ~Container() override { Close(); }
  const char* IsA() const override { return "QOTFeatCont"; }

  /// Deletes everything in the container.
  void Close();
  QOTBaseUnknown* Holder() const { return holder_; }
  Part& RootPart() const { return *part_; }
  const std::vector<Ref<Node>>& Contents() const { return store_.Nodes(); }
  bool MayEdit() const { return part_->MayEdit(); }

  /// Makes a feature or a parameter. This is the host's own way, which cannot fail.
  template <class T, class... Arguments>
  T& Create(Arguments&&... arguments) {
    const Ref<T> node = QOTMake<T>(std::forward<Arguments>(arguments)...);
    store_.Keep(*node);
    if constexpr (std::is_base_of_v<Feature, T>) node->container_ = this;
    return *node;
  }
  template <class T, class... Arguments>
  T& CreateUnder(Feature& father, Arguments&&... arguments) {
    T& feature = Create<T>(std::forward<Arguments>(arguments)...);
    feature.FileUnder(father);
    return feature;
  }
  /// The way of a factory interface: null when the edit is refused, or an argument that is a pointer is null.
  template <class T, class... Arguments>
  Ref<T> TryCreate(Arguments&&... arguments) {
    const bool complete = (IsGiven(arguments) && ...);
    return complete && MayEdit() ? &Create<T>(std::forward<Arguments>(arguments)...) : nullptr;
  }
  Parameter& CreateLengthInMillimetres(const QOTUnicodeString& name, double millimetres);

  /// The feature behind a component when it lies in this container, else null.
  Feature* Own(const QOTBaseUnknown* component) const;

  QOTISpecObject_var GetPart() override { return part_->IsDeleted() ? nullptr : part_; }
  QOTBaseUnknown_var GetGeometricContainer() override;

 private:
  template <class T>
  static bool IsGiven(const T& argument) {
    if constexpr (std::is_pointer_v<T>) return argument != nullptr;
    return true;
  }
  Ref<Parameter> CreateParameter(const QOTUnicodeString& name, const Value& value) override;

  QOTBaseUnknown* holder_;
  NodeStore store_;
  Ref<Part> part_;
};

}  // namespace host
