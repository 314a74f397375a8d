#pragma once

#include <array>

#include <routing/QOTIOrzObject.h>

#include "host/product/Product.h"

namespace host {

// Knowledge types below that of a discipline's parts.
inline constexpr char kEquipmentType[] = "Equipment";
inline constexpr char kSupportDefinitionType[] = "SupportDefinition";

struct Discipline {
  const char* name;
  const char* routeType;
  const char* flexibleRouteType;
  const char* partType;
  const char* insulationType;
  const char* sizeAttribute;
  bool orientsSections;

  /// The types that the discipline's products are sorts of, the more special ones first.
  std::array<const char*, 4> BaseTypes() const { return {flexibleRouteType, routeType, partType, insulationType}; }
};

/// Null for a name that is no discipline's.
const Discipline* FindDiscipline(const QOTUnicodeString& name);
/// The discipline whose parts or insulations are of this type; null when there is none.
const Discipline* DisciplineOfType(const KnowledgeType& type);

/// The discipline that has a type of that name for its routes, its parts or its insulations; else null.
const Discipline* DisciplineWithType(const QOTUnicodeString& type);

/// An empty reference of a knowledge type, with the attributes that the discipline gives to its sort. They are unset.
Ref<Reference> MakeDomainReference(const Discipline& discipline, KnowledgeType& type, const QOTUnicodeString& name);

/// Whether the component is a product whose knowledge type is a sort of `type`.
bool IsProductOfType(const QOTBaseUnknown* product, const char* type);
/// For Decline: a product of the host that is no route.
bool IsNoRoute(QOTBaseUnknown* object);

}  // namespace host
