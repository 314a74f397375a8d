#pragma once

#include <runtime/QOTInterface.h>
#include <runtime/QOTUnicodeString.h>

/// A knowledge type.
QOT_DECLARE_INTERFACE(QOTIType);
class QOTIType : public QOTInterface<IID_QOTIType> {
 public:
  virtual QOTUnicodeString GetName() = 0;
};
