#pragma once

#include <exchange/QOTGlobalImport.h>

#include "frame/Extension.h"

namespace rvx {

/// Imports a rigid route as a solid: the boundary of its first end face, swept along the image of its curve.
class QOTERvxGipRoute final : public Extension<QOTERvxGipRoute, QOTAGipSpecObject> {
 public:
  explicit QOTERvxGipRoute(QOTISpecObject* related = nullptr);

  HRESULT GetGIPType(QOTIGipType_var& type) override;
  HRESULT GetGIPContainer(QOTIGipContainer_var& container) override;
  HRESULT Unstream(QOTBaseUnknown* stream, const QOTIGipContainer_var& source) override;
  HRESULT CreateImage(const QOTIGipManager_var& manager, QOTIGipObject_var& image) override;

 private:
  QOTBaseUnknown_var relatedContainer_;
};

}  // namespace rvx
