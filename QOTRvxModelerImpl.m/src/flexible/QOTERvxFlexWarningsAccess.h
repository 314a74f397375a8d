/*
 * Declares the per-curve store behind the platform's warnings interface.
 */
#pragma once

#include <cable/QOTQuvBuildWarnings.h>

#include "frame/Extension.h"

namespace rvx {

/// The warnings of one curve's last build.
class QOTERvxFlexWarningsAccess final : public Extension<QOTERvxFlexWarningsAccess, QOTAQuvBuildWarningsAccess> {
 public:
  HRESULT ClearWarnings() override;
  HRESULT GetWarnings(Warnings& warnings) override;
  HRESULT AddWarning(const QOTUnicodeString& category, const QOTUnicodeString& catalog, const QOTUnicodeString& key,
                     int criticity) override;

 private:
  // Grows with AddWarning and is emptied only by ClearWarnings, so a new build must clear it
  // first.
  Warnings warnings_;
};

}  // namespace rvx
