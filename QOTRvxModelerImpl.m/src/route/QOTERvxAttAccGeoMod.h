#pragma once

#include <routing/QOTIRvxGeomAttributes.h>

#include "frame/Extension.h"

namespace rvx {

class QOTERvxAttAccGeoMod final : public Extension<QOTERvxAttAccGeoMod, QOTImplements<QOTIRvxAttAccGeoMod>> {
 public:
  /// On a route with a sketched section, "V_Shape" sets the section's profile and not the attribute.
  HRESULT SetAttribute(const QOTUnicodeString& name, QOTILmvParm* value) override;
};

}  // namespace rvx
