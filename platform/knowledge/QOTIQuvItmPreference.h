#pragma once

#include <runtime/QOTInterface.h>

/// The user's preferences for the items of a layout.
QOT_DECLARE_INTERFACE(QOTIQuvItmPreference);
class QOTIQuvItmPreference : public QOTInterface<IID_QOTIQuvItmPreference> {
 public:
  /// Null when the service is not available.
  static QOTIQuvItmPreference_var GetInterface();

  /// Whether an item is deleted by its discipline, rather than taken out of the product structure.
  virtual bool PrefersPhysicalDelete() = 0;
};
