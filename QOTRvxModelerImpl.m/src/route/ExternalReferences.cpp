/*
 * Finds the copies that connected products hold of a route's features, in their "External
 * References" set. The constructor does all the searching and files each copy under its source;
 * later lookups only read that map, so copies made afterwards are not seen.
 */
#include "route/ExternalReferences.h"

#include <memory>
#include <unordered_set>

#include "support/Features.h"

namespace rvx {

HRESULT FindGeometricalSet(QOTBaseUnknown* product, const char* name, QOTISpecObject_var& set) {
  set = nullptr;
  const QOTIPLMRepInstances_var representations(product);
  if (!representations) return E_FAIL;
  QOTListValQOTISpecObject_var* listed = nullptr;
  const HRESULT result = QOTOrzProdServices::ListPartsFromProduct(representations, listed);
  // Takes ownership of the list before any check, so that each return below frees it.
  const std::unique_ptr<QOTListValQOTISpecObject_var> parts(listed);
  if (FAILED(result) || !parts || parts->IsEmpty()) return E_FAIL;

  const QOTListValQOTISpecObject_var sets = ChildrenOf((*parts)[1], QOTIPVQTool::ClassName());
  for (const QOTISpecObject_var& candidate : sets) {
    if (!candidate) return E_FAIL;
    if (candidate->GetDisplayName() != name) continue;
    set = candidate;
    return S_OK;
  }
  // S_FALSE means that sets were read but none has the name; `set` is then null. SUCCEEDED accepts
  // S_FALSE, so a caller must compare with S_OK before using the set.
  return sets.IsEmpty() ? E_FAIL : S_FALSE;
}

ConnectedImports::ConnectedImports(QOTBaseUnknown* route, const std::vector<Connection>& connections) {
  std::unordered_set<const QOTBaseUnknown*> searched;
  for (const Connection& connection : connections) {
    if (searched.insert(connection.object).second) FindImportsInProduct(route, connection.object);
  }
}

std::vector<ConnectedImports::Import> ConnectedImports::Of(const QOTBaseUnknown& point) const {
  // Entries are filed by implementation pointer, so the lookup must use GetImpl too: two views of
  // one object may have different addresses.
  const auto found = bySource_.find(point.GetImpl());
  return found == bySource_.end() ? std::vector<Import>() : found->second;
}

void ConnectedImports::FindImportsInProduct(QOTBaseUnknown* route, QOTBaseUnknown* product) {
  QOTISpecObject_var set;
  if (FindGeometricalSet(product, "External References", set) != S_OK) return;
  for (const QOTISpecObject_var& child : ChildrenOf(set, QOTBaseUnknown::ClassName())) {
    // The set also holds the vertices and edges of imported ports, which have no source.
    const std::optional<ImportSource> source = SourceOf(child, route);
    // Copies whose source lies in another product than this route are passed over.
    if (source && source->product == route) {
      bySource_[source->feature->GetImpl()].push_back({child, source->importingProduct});
    }
  }
}

}  // namespace rvx
