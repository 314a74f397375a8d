#pragma once

#include <optional>

#include <knowledge/QOTILmvParmFactory.h>
#include <routing/QOTIOrzObject.h>
#include <runtime/QOTObject.h>

namespace rvx {

/// Empty for an object that belongs to no discipline.
QOTUnicodeString DisciplineOf(QOTBaseUnknown* object);

/// The implementation of I that the object's own discipline has for it; null when there is none.
template <class I>
QOTHandle<I> DisciplineInterface(QOTBaseUnknown* object) {
  const QOTIOrzObject_var domainObject(object);
  if (!domainObject) return nullptr;
  QOTUnicodeString discipline;
  domainObject->GetDiscipline(discipline);
  QOTHandle<I> found;
  return SUCCEEDED(domainObject->QueryDisciplineInterface(discipline, I::ClassId(), found.PutVoid())) ? found : nullptr;
}

/// What a discipline itself answers, through a transient object of its late type.
template <class I>
QOTHandle<I> AskDiscipline(const QOTUnicodeString& discipline) {
  return QOTMake<QOTObject>(discipline);
}

/// Null when the object does not have the attribute.
QOTILmvParm_var AttributeOf(QOTBaseUnknown* object, const QOTUnicodeString& name);
/// Writes the attribute that the parameter is named after.
HRESULT WriteAttribute(QOTBaseUnknown* object, const QOTILmvParm_var& value);

/// Nothing for a null parameter, and for one without a value.
std::optional<double> RealOf(const QOTILmvParm_var& parameter);
/// Empty for a null parameter, and for one without a value.
QOTUnicodeString TextOf(const QOTILmvParm_var& parameter);

/// The factory of transient parameters.
inline QOTILmvParmFactory_var Volatile() { return QOTLmvGlobalFunctions::GetVolatileFactory(); }
/// A transient text parameter; null when it cannot be made.
QOTILmvParm_var TextParameter(const QOTUnicodeString& name, const QOTUnicodeString& text);

}  // namespace rvx
