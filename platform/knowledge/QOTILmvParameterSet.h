#pragma once

#include <knowledge/QOTILmvParm.h>

/// A named group of the parameters that a user is meant to edit. It answers QOTIParmPublisher.
QOT_DECLARE_INTERFACE(QOTILmvParameterSet);
class QOTILmvParameterSet : public QOTInterface<IID_QOTILmvParameterSet> {
 public:
  virtual QOTListValQOTILmvParm_var GetParameters() = 0;
};

QOT_DECLARE_INTERFACE(QOTIParmPublisher);
class QOTIParmPublisher : public QOTInterface<IID_QOTIParmPublisher> {
 public:
  /// A part takes parameter sets, and a parameter set takes parameters.
  virtual HRESULT Append(QOTBaseUnknown* item) = 0;
};
