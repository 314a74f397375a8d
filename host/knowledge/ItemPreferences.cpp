/*
 * Offers item preferences through an interface object that holds no state: each query reads the
 * preference anew, and any number but zero means yes.
 */
#include <knowledge/QOTIQuvItmPreference.h>

#include "host/knowledge/Preferences.h"
#include "host/runtime/FaultPoint.h"

namespace {

class ItemPreferences final : public QOTImplements<QOTIQuvItmPreference> {
 public:
  bool PrefersPhysicalDelete() override { return host::Preference("PhysicalDelete").Number() != 0.0; }
};

}  // namespace

QOTIQuvItmPreference_var QOTIQuvItmPreference::GetInterface() {
  if (!host::MayRead(HOST_CALLER)) return nullptr;
  return QOTMake<ItemPreferences>();
}
