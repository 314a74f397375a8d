#pragma once

#include <features/QOTISpecObject.h>
#include <product/QOTIPLMComponent.h>
#include <product/QOTIPLMNavigation.h>

/// Describes an object by the way to it through the product structure.
QOT_DECLARE_INTERFACE(PLMIOmbVirtualObjectDescriptor);
class PLMIOmbVirtualObjectDescriptor : public QOTInterface<IID_PLMIOmbVirtualObjectDescriptor> {
 public:
  /// Describes a feature of a representation. `path` leads to that from a root; the host knows only the empty one.
  /// Null when the feature lies elsewhere.
  static PLMIOmbVirtualObjectDescriptor_var MakeDescriptor(const QOTListValQOTBaseUnknown_var& path,
                                                           const QOTIPLMComponent_var& representation,
                                                           const QOTILinkableObject_var& feature);

  /// Leads on from an occurrence into a representation, which must be one of its reference.
  virtual HRESULT SetRepresentationInstance(const QOTIPLMComponent_var& representation) = 0;
};

class QOTPLMOccurrenceWrapper {
 public:
  explicit QOTPLMOccurrenceWrapper(QOTIPLMNavOccurrence_var occurrence) : occurrence_(std::move(occurrence)) {}
  HRESULT GetVODescriptor(PLMIOmbVirtualObjectDescriptor_var& descriptor) const;

 private:
  QOTIPLMNavOccurrence_var occurrence_;
};
