#pragma once

#include <optional>

#include <product/QOTOrzProdServices.h>

namespace rvx {

/// A new linked copy in `part`, a part of the product `to`, of a feature of the product `from`; null when it fails.
QOTISpecObject_var ImportInto(QOTBaseUnknown* part, const QOTISpecObject_var& feature, QOTBaseUnknown* from,
                              QOTBaseUnknown* to);

struct ImportSource {
  QOTISpecObject_var feature;
  QOTIPrdObject_var product;           ///< The occurrence that holds `feature`.
  QOTIPrdObject_var importingProduct;  ///< The occurrence that holds the import.
};

/// Nothing for a feature that is no import, or no longer follows its source.
std::optional<ImportSource> SourceOf(const QOTISpecObject_var& import, QOTBaseUnknown* context = nullptr);
/// Likewise, but through imports of imports.
std::optional<ImportSource> FirstSourceOf(const QOTISpecObject_var& import, QOTBaseUnknown* context);

/// The feature that an import follows, or null.
QOTISpecObject_var FollowedBy(const QOTISpecObject_var& import);

}  // namespace rvx
