/*
 * Keeps named parameters in a plain list that is searched from front to back. Define keeps names
 * unique, so the first match is the only one.
 */
#include "host/knowledge/AttributeSet.h"

namespace host {

Parameter* AttributeSet::Find(const QOTUnicodeString& name) const {
  for (const Ref<Parameter>& attribute : attributes_) {
    if (attribute->Name() == name) return attribute;
  }
  return nullptr;
}

Parameter& AttributeSet::Define(const QOTUnicodeString& name, Value value) {
  // A replaced attribute becomes a new Parameter at the end of the list; pointers from an earlier
  // Find do not follow it.
  std::erase_if(attributes_, [&](const Ref<Parameter>& attribute) { return attribute->Name() == name; });
  return *attributes_.emplace_back(QOTMake<Parameter>(name, std::move(value)));
}

HRESULT AttributeSet::Read(const QOTUnicodeString& name, QOTILmvParm** copy) const {
  Parameter* attribute = Find(name);
  return QOTHandOut(attribute ? QOTMake<Parameter>(name, attribute->Content()) : nullptr, copy);
}

HRESULT AttributeSet::Write(const QOTUnicodeString& name, const Value& value) const {
  Parameter* attribute = Find(name);
  // A missing attribute and one that may not be edited both give E_FAIL.
  return attribute && attribute->MayEdit() ? attribute->Assign(value) : E_FAIL;
}

}  // namespace host
