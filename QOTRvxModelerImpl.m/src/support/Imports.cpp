/*
 * Creates linked imports and traces them back to the feature, product and importing product they
 * come from. One checked helper serves both tracing depths, and a trace is given out complete or
 * not at all.
 */
#include "support/Imports.h"

namespace rvx {
namespace {

// The lookup is passed as a reference to a function, so the one-step and the deep variant share
// these checks; both must keep the same signature.
std::optional<ImportSource> Trace(decltype(QOTOrzProdServices::GetImportFeatureSourceShallow)& lookUp,
                                  const QOTISpecObject_var& import, QOTBaseUnknown* context) {
  ImportSource source;
  QOTBaseUnknown_var feature;
  const HRESULT result = lookUp(import, source.importingProduct, feature, source.product, /*loadSource=*/true,
                                /*toDesignMode=*/false, context);
  // The lookup fills a general handle, and this conversion leaves the feature null if the object
  // found is not a spec object. The test below then rejects it even though the lookup succeeded.
  source.feature = feature;
  if (FAILED(result) || !source.feature || !source.product || !source.importingProduct) return std::nullopt;
  return source;
}

}  // namespace

QOTISpecObject_var ImportInto(QOTBaseUnknown* part, const QOTISpecObject_var& feature, QOTBaseUnknown* from,
                              QOTBaseUnknown* to) {
  QOTISpecObject_var import;
  const HRESULT result =
      QOTOrzProdServices::Import(feature, part, QOTOrzProdServices::kContextualImport, import, from, to,
                                 /*keepLink=*/true, /*reuseSet=*/true, /*show=*/false, /*update=*/true);
  return SUCCEEDED(result) ? import : nullptr;
}

std::optional<ImportSource> SourceOf(const QOTISpecObject_var& import, QOTBaseUnknown* context) {
  return Trace(QOTOrzProdServices::GetImportFeatureSourceShallow, import, context);
}

std::optional<ImportSource> FirstSourceOf(const QOTISpecObject_var& import, QOTBaseUnknown* context) {
  return Trace(QOTOrzProdServices::GetImportFeatureSourceDeep, import, context);
}

QOTISpecObject_var FollowedBy(const QOTISpecObject_var& import) {
  const std::optional<ImportSource> source = SourceOf(import);
  return source ? source->feature : nullptr;
}

}  // namespace rvx
