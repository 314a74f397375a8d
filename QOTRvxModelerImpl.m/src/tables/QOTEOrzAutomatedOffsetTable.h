/*
 * Declares the extension that gives an automated offset table its search keys; finding the offset
 * with them is left to the caller.
 */
#pragma once

#include <tables/QOTIOrzRuleTables.h>

#include "frame/Extension.h"

namespace rvx {

class QOTEOrzAutomatedOffsetTable final
    : public Extension<QOTEOrzAutomatedOffsetTable, QOTImplements<QOTIOrzAutomatedOffsetTable>> {
 public:
  HRESULT GetOffsetSearchKeys(const QOTBaseUnknown_var& item, const QOTBaseUnknown_var& disciplineObject,
                              const QOTBaseUnknown_var& fluidObject, QOTListValQOTILmvParm_var& keys) override;
};

}  // namespace rvx
