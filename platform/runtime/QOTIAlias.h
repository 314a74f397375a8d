#pragma once

#include <runtime/QOTInterface.h>
#include <runtime/QOTUnicodeString.h>

/// The name of an object as the user sees it.
QOT_DECLARE_INTERFACE(QOTIAlias);
class QOTIAlias : public QOTInterface<IID_QOTIAlias> {
 public:
  virtual QOTUnicodeString GetAlias() = 0;
  virtual HRESULT SetAlias(const QOTUnicodeString& alias) = 0;
};
