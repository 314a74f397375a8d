#pragma once

#include <vector>

#include "host/product/Product.h"

namespace host {

inline constexpr char kExternalReferences[] = "External References";
inline constexpr char kIsolatedExternalReferences[] = "Isolated External References";

/// A copy of a feature of another part, which follows its source and the placements of the two occurrences.
class Import final : public Class<Import, Feature> {
 public:
  /// Makes the import in the part of `to`, with its result. Null when the source has none.
  static Import* Make(Feature& source, Occurrence& from, Occurrence& to);
  Import(Feature& source, Occurrence& from, Occurrence& to);
  const char* IsA() const override { return lateType_; }

  // All three are null once the link is broken.
  Feature* Source() const { return source_.Get(); }
  Occurrence* From() const { return from_.Get(); }
  Occurrence* To() const { return to_.Get(); }

  /// Makes a linked import follow another source of the same kind.
  void Follow(Feature& source, Occurrence& from) {
    source_.Set(&source);
    from_.Set(&from);
  }
  /// Freezes the result and files the import among the isolated ones.
  HRESULT BreakLink() override;
  /// An isolated import is copied as it stands; one that follows a source is not copied.
  Ref<Feature> Duplicate(Copier& copy) override;
  explicit Import(Body& frozen);

 private:
  Ref<Body> Build() override;

  LinkTo<Feature> source_{*this, nullptr, Link::kSource};
  LinkTo<Occurrence> from_{*this, nullptr, Link::kSource};
  LinkTo<Occurrence> to_{*this, nullptr, Link::kSource};
  Ref<Body> frozen_;
  const char* lateType_;
};

/// The imports that follow a feature, oldest first.
std::vector<Import*> ImportsOf(const Feature& source);
/// The imports that other products have of this occurrence's features, and those that it has of theirs.
std::vector<Import*> ImportsFrom(const Occurrence& occurrence);
std::vector<Import*> ImportsInto(const Occurrence& occurrence);

}  // namespace host
