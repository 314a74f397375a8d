#pragma once

#include <knowledge/QOTIType.h>
#include <product/PLMIOmbVirtualObjectDescriptor.h>
#include <product/QOTIPrdObject.h>

/// The knowledge type of published ports.
inline constexpr char kPortType[] = "ZEVPort";

/// A reference, as what publishes features of its part under a name.
QOT_DECLARE_INTERFACE(PLMIPublications);
class PLMIPublications : public QOTInterface<IID_PLMIPublications> {
 public:
  /// The host publishes only ports. The publication is handed out counted.
  virtual HRESULT CreatePublication(const QOTIType_var& type, const QOTUnicodeString& name,
                                    const PLMIOmbVirtualObjectDescriptor_var& feature, QOTIPLMPort** publication) = 0;
};
