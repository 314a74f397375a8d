#pragma once

#include <unordered_map>

#include "host/features/Container.h"

namespace host {

/// Copies features into a container, each with the inputs that it has in its own part and each only once. What a
/// feature takes from other parts is not copied: the copy's input stays unset until it is imported again.
class Copier {
 public:
  explicit Copier(Container& target) : target_(target) {}

  /// Null for null and for a feature that cannot be copied. The copy is filed nowhere.
  Feature* operator()(Feature* feature);
  Parameter* operator()(Parameter* parameter);
  template <class T>
  auto* operator()(const LinkTo<T>& input) {
    return (*this)(input.Get());
  }

  /// For Feature::Duplicate.
  template <class T, class... Arguments>
  Ref<T> Create(Arguments&&... arguments) {
    return &target_.Create<T>(std::forward<Arguments>(arguments)...);
  }

 private:
  Container& target_;
  std::unordered_map<const Node*, Node*> copies_;
};

}  // namespace host
