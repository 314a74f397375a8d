#pragma once

#include <routing/QOTIRvxGeomAttributes.h>
#include <routing/QOTIWqmGeomRoute.h>

#include "frame/Extension.h"

namespace rvx {

/// Attribute names are matched whatever their case, except by IsReadOnly.
class QOTERvxGeomAttributesAccess final
    : public Extension<QOTERvxGeomAttributesAccess, QOTImplements<QOTIRvxGeomAttributesAccess>> {
 public:
  bool IsInDesignMode() override;
  bool IsReadOnly(const QOTUnicodeString& name) override;
  HRESULT GetAttribute(const QOTUnicodeString& name, QOTILmvParm_var& value) override;
  HRESULT SetAttribute(const QOTUnicodeString& name, QOTILmvParm_var value) override;
  QOTUnicodeString GetAttributeNLSName(const QOTUnicodeString& name) override;
  QOTBaseUnknown_var GetAttributeEvents(const QOTUnicodeString& name) override;
  QOTBaseUnknown* GetAttributeParmEvents(const QOTUnicodeString& name) override;

 private:
  /// Switches the object to design mode first. Null for an object that is no route.
  QOTIWqmGeomRoute_var GetRouteGeometry();
  QOTILmvParm_var ParameterOf(const QOTUnicodeString& name);
};

}  // namespace rvx
