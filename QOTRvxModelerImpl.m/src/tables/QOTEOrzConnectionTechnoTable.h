#pragma once

#include <tables/QOTIOrzRuleTables.h>

#include "frame/Extension.h"
#include "tables/TableFrame.h"

namespace rvx {

class QOTEOrzConnectionTechnoTable final
    : public Extension<QOTEOrzConnectionTechnoTable, QOTImplements<QOTIOrzConnectionTechnoTable>> {
 public:
  HRESULT GetKeyValuesAtPort(const QOTBaseUnknown_var& object, const QOTBaseUnknown_var& port,
                             QOTListValQOTUnicodeString& attributes, QOTListValQOTUnicodeString& columns,
                             QOTListValQOTUnicodeString& values) override;
  HRESULT GetKeyParametersAtPort(const QOTBaseUnknown_var& object, const QOTBaseUnknown_var& port,
                                 QOTListValQOTUnicodeString& attributes, QOTListValQOTUnicodeString& columns,
                                 QOTListValQOTILmvParm_var& keys) override;

 private:
  HRESULT BuildConnectionKeys(QOTBaseUnknown* object, QOTBaseUnknown* port, SearchKeys& keys);
};

}  // namespace rvx
