/*
 * Sets a named attribute on the extended object, with one detour: when a route's geometry has a
 * sketched section, the shape name is translated into a profile type and written to that section.
 * Other names go through the object's attribute interface, after which the geometry is
 * synchronised if the object supports that.
 */
#include "route/QOTERvxAttAccGeoMod.h"

#include <routing/QOTIWqmSection.h>

#include "support/Domain.h"
#include "support/Results.h"
#include "support/Routes.h"

namespace rvx {
namespace {

// A name outside the table, such as "Hexagon", does not fail but yields the user profile.
QOTWqmProfileType ProfileTypeOf(const QOTUnicodeString& shape) {
  static constexpr std::pair<const char*, QOTWqmProfileType> kShapes[] = {
      {"Circle", kCircleProfile},
      {"Ellipse", kEllipseProfile},
      {"Rectangle", kRectangleProfile},
      {"FlatOval", kFlatOvalProfile},
      {"U", kUProfile},
      {"H", kHProfile},
  };
  for (const auto& [name, type] : kShapes) {
    if (shape == name) return type;
  }
  return kUserProfile;
}

HRESULT SetShape(QOTIWqmSketchSection& section, const QOTUnicodeString& shape) {
  QOTWqmProfile profile;
  if (shape.IsEmpty() || FAILED(section.GetProfile(profile))) return E_FAIL;
  // Only the type is replaced in the profile just read, so its other data is written back
  // unchanged.
  profile.SetType(ProfileTypeOf(shape));
  return OkOrFail(section.SetProfile(profile));
}

}  // namespace

HRESULT QOTERvxAttAccGeoMod::SetAttribute(const QOTUnicodeString& name, QOTILmvParm* value) {
  if (!value || name.IsEmpty()) return E_INVALIDARG;
  const QOTIOrzAttribute_var attributes = DisciplineInterface<QOTIOrzAttribute>(this);
  const QOTIRvxRoute_var route(this);
  const QOTISpecObject_var geometry = GeomRouteOf(route);
  // An object that is no route may lack geometry; a route may not.
  if (!attributes || (route && !geometry)) return E_FAIL;

  if (const QOTIWqmSketchSection_var section{geometry}) {
    const QOTILmvInst_var content = value->GetValue();
    if (!content) return E_FAIL;
    if (name == "V_Shape") return SetShape(*section, content->GetStringValue());
  }

  if (FAILED(attributes->SetAttribute(name, value))) return E_FAIL;
  const QOTIOrzSyncGeom_var synchronised(this);
  return synchronised ? OkOrFail(synchronised->SyncGeometry()) : S_OK;
}

}  // namespace rvx
