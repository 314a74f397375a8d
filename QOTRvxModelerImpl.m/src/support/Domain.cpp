/*
 * Reads and writes an object's attributes through the implementation that its discipline supplies,
 * and converts parameters to plain values. Failures along the way collapse into an empty string, a
 * null handle or no value, so callers test the result and not an error code.
 */
#include "support/Domain.h"

namespace rvx {

QOTUnicodeString DisciplineOf(QOTBaseUnknown* object) {
  const QOTIOrzObject_var domainObject(object);
  QOTUnicodeString discipline;
  // A failed query and an object without a discipline give the same empty string.
  return domainObject && SUCCEEDED(domainObject->GetDiscipline(discipline)) ? discipline : "";
}

QOTILmvParm_var AttributeOf(QOTBaseUnknown* object, const QOTUnicodeString& name) {
  const QOTIOrzAttribute_var attributes = DisciplineInterface<QOTIOrzAttribute>(object);
  QOTILmvParm_var value;
  return attributes && SUCCEEDED(attributes->GetAttribute(name, value.Put())) ? value : nullptr;
}

HRESULT WriteAttribute(QOTBaseUnknown* object, const QOTILmvParm_var& value) {
  const QOTIOrzAttribute_var attributes = DisciplineInterface<QOTIOrzAttribute>(object);
  // The parameter's own name selects the attribute, so a parameter made under another name writes
  // elsewhere.
  return attributes && value ? attributes->SetAttribute(value->GetName(), value) : E_FAIL;
}

std::optional<double> RealOf(const QOTILmvParm_var& parameter) {
  const QOTILmvInst_var value = parameter ? parameter->GetValue() : nullptr;
  return value ? std::optional(value->GetRealValue()) : std::nullopt;
}

QOTUnicodeString TextOf(const QOTILmvParm_var& parameter) { return parameter ? parameter->GetValueAsString() : ""; }

QOTILmvParm_var TextParameter(const QOTUnicodeString& name, const QOTUnicodeString& text) {
  const QOTILmvParmFactory_var factory = Volatile();
  return factory ? factory->CreateString(name, text) : nullptr;
}

}  // namespace rvx
