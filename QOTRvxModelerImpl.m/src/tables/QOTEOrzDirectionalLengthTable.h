#pragma once

#include <tables/QOTIOrzRuleTables.h>

#include "frame/Extension.h"

namespace rvx {

class QOTEOrzDirectionalLengthTable final
    : public Extension<QOTEOrzDirectionalLengthTable, QOTImplements<QOTIOrzDirectionalLengthTable>> {
 public:
  HRESULT GetKeyValuesAtPort(const QOTBaseUnknown_var& route, const QOTBaseUnknown_var& port,
                             QOTListValQOTUnicodeString& attributes, QOTListValQOTUnicodeString& values) override;
  HRESULT GetKeyParametersAtPort(const QOTBaseUnknown_var& route, const QOTBaseUnknown_var& port,
                                 QOTListValQOTUnicodeString& attributes, QOTListValQOTILmvParm_var& keys) override;
  HRESULT GetTableForFlexibility(QOTIOrzWYDTable_var& table, bool flexible) override;
};

}  // namespace rvx
