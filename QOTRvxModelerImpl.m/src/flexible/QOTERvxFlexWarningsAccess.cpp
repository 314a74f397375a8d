/*
 * Collects build warnings in the order they are added and hands out the whole list on request.
 */
#include "flexible/QOTERvxFlexWarningsAccess.h"

namespace rvx {

HRESULT QOTERvxFlexWarningsAccess::ClearWarnings() {
  warnings_.clear();
  return S_OK;
}

HRESULT QOTERvxFlexWarningsAccess::GetWarnings(Warnings& warnings) {
  warnings = warnings_;
  return S_OK;
}

HRESULT QOTERvxFlexWarningsAccess::AddWarning(const QOTUnicodeString& category, const QOTUnicodeString& catalog,
                                              const QOTUnicodeString& key, int criticity) {
  QOTOmxSR<QOTIQuvBuildWarning> warning;
  const HRESULT result = CreateQOTIQuvBuildWarning(warning, category, catalog, key, criticity);
  // What decides is whether a warning object exists, not the result code, so the list never holds
  // a null entry.
  if (warning) warnings_.push_back(std::move(warning));
  return result;
}

}  // namespace rvx
