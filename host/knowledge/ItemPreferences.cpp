#include <knowledge/QOTIQuvItmPreference.h>

#include "host/knowledge/Preferences.h"

namespace {

class ItemPreferences final : public QOTImplements<QOTIQuvItmPreference> {
 public:
  bool PrefersPhysicalDelete() override { return host::Preference("PhysicalDelete").Number() != 0.0; }
};

}  // namespace

QOTIQuvItmPreference_var QOTIQuvItmPreference::GetInterface() { return QOTMake<ItemPreferences>(); }
