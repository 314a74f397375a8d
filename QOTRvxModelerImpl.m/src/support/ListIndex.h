#pragma once

#include <unordered_map>

#include <runtime/QOTBaseUnknown.h>

namespace rvx {

/// Locates components in a list in constant time. The list must keep them alive.
class ListIndex {
 public:
  template <class List>
  explicit ListIndex(const List& list) {
    int position = 0;
    for (const QOTBaseUnknown* component : list) {
      ++position;
      if (component) positions_.try_emplace(component->GetImpl(), position);
    }
  }

  /// The first 1-based position of the component; 0 for null and for one that is not in the list.
  int Locate(const QOTBaseUnknown* component) const {
    const auto found = component ? positions_.find(component->GetImpl()) : positions_.end();
    return found == positions_.end() ? 0 : found->second;
  }
  bool Contains(const QOTBaseUnknown* component) const { return Locate(component) != 0; }

 private:
  std::unordered_map<const QOTBaseUnknown*, int> positions_;
};

}  // namespace rvx
