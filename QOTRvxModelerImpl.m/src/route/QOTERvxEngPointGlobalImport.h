#pragma once

#include <exchange/QOTGlobalImport.h>

#include "frame/Extension.h"

namespace rvx {

/// Of the engineering points, only directional points with a direction and computed points in use are imported.
class QOTERvxEngPointGlobalImport final : public Extension<QOTERvxEngPointGlobalImport, QOTEGipGlobalImportAdpt> {
 public:
  HRESULT CreateSynchronizableObjects(const QOTIGipObject_var& father, QOTListValQOTIGipObject& objects) override;
};

}  // namespace rvx
