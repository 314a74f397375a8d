#pragma once

#include <features/QOTISpecObject.h>
#include <product/QOTIPLMComponent.h>

inline constexpr char kLinkableServicesClass[] = "QOTPLMLinkable";

/// Answered by the component of the class above.
QOT_DECLARE_INTERFACE(QOTIPLMLinkable);
class QOTIPLMLinkable : public QOTInterface<IID_QOTIPLMLinkable> {
 public:
  /// The representation that holds a feature, counted.
  virtual HRESULT GetPLMComponent(QOTILinkableObject* feature, QOTIPLMComponent** component) = 0;
};

QOT_DECLARE_INTERFACE(QOTIPLMNavRepReference);
class QOTIPLMNavRepReference : public QOTInterface<IID_QOTIPLMNavRepReference> {
 public:
  virtual HRESULT ListRepInstances(QOTListPtrQOTBaseUnknown& instances) = 0;
};
