#pragma once

#include <unordered_map>
#include <vector>

#include "support/Connections.h"
#include "support/Imports.h"

namespace rvx {

/// The geometrical set of that name in the first part of a product. S_FALSE when the part has other sets only.
HRESULT FindGeometricalSet(QOTBaseUnknown* product, const char* name, QOTISpecObject_var& set);

/// The copies that connected products have of a route's features. Each product is searched once.
class ConnectedImports {
 public:
  struct Import {
    QOTISpecObject_var feature;
    QOTIPrdObject_var product;  ///< That holds the copy.
  };

  ConnectedImports(QOTBaseUnknown* route, const std::vector<Connection>& connections);

  /// In the order of the connections. A product may hold several copies of one point.
  std::vector<Import> Of(const QOTBaseUnknown& point) const;

 private:
  void FindImportsInProduct(QOTBaseUnknown* route, QOTBaseUnknown* product);

  std::unordered_map<const QOTBaseUnknown*, std::vector<Import>> bySource_;
};

}  // namespace rvx
