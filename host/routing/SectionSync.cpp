#include <routing/QOTIRvxGeomAttributes.h>

#include "host/product/Product.h"
#include "host/routing/Disciplines.h"
#include "host/routing/GeomRoute.h"
#include "host/runtime/Dictionary.h"

namespace host {
namespace {

struct SizeAttribute {
  const char* name;
  double QOTWqmProfile::*size;
};

constexpr SizeAttribute kSizeAttributes[] = {
    {"V_OutsideDiameter", &QOTWqmProfile::firstDim},
    {"V_Width", &QOTWqmProfile::firstDim},
    {"V_Height", &QOTWqmProfile::secondDim},
};

/// The section of a route takes those of its sizes for which the route has an attribute with a value.
class SectionSync final : public View<Product, QOTIOrzSyncGeom> {
 public:
  static bool AppliesTo(Product& product) { return IsProductOfType(&product, kRouteType); }

  HRESULT SyncGeometry() override {
    GeomRoute* geometry = GeomRouteOf(this);
    if (!geometry) return E_FAIL;
    QOTWqmProfile profile = geometry->GetSweep().Profile();
    for (const auto& [name, size] : kSizeAttributes) {
      Parameter* attribute = Subject().Definition().Attributes().Find(name);
      if (attribute && attribute->HasValue()) profile.*size = attribute->Millimetres();
    }
    return geometry->GetSweep().SetProfile(profile);
  }
};

const Offer<SectionSync> kSectionSync;

}  // namespace
}  // namespace host
