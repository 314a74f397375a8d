#pragma once

#include <routing/QOTIOrzObject.h>

#include "host/product/Product.h"

namespace host {

struct Discipline {
  const char* name;
  const char* routeType;
  const char* flexibleRouteType;
  const char* partType;
  const char* insulationType;
  const char* sizeAttribute;
  bool orientsSections;
};

/// Null for a name that is no discipline's.
const Discipline* FindDiscipline(const QOTUnicodeString& name);
/// The discipline whose parts or insulations are of this type; null when there is none.
const Discipline* DisciplineOfType(const KnowledgeType& type);

/// An empty reference of a knowledge type, with the attributes that the discipline gives to its sort. They are unset.
Ref<Reference> MakeDomainReference(const Discipline& discipline, KnowledgeType& type, const QOTUnicodeString& name);

/// Whether the component is a product whose knowledge type is a sort of `type`.
bool IsProductOfType(const QOTBaseUnknown* product, const char* type);
/// For Decline: a product of the host that is no route.
bool IsNoRoute(QOTBaseUnknown* object);

}  // namespace host
