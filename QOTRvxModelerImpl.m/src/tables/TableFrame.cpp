#include "tables/TableFrame.h"

namespace rvx {

QOTUnicodeString DisciplineByInterface(QOTBaseUnknown* object) {
  if (QOTIOrzPipingObj_var(object)) return kPipingDiscipline;
  if (QOTIOrzHvacObj_var(object)) return kHvacDiscipline;
  return QOTIOrzRwyObj_var(object) ? kRacewayDiscipline : "";
}

QOTILmvParm_var ReadAttribute(QOTIOrzAttribute* attributes, const char* name) {
  QOTILmvParm_var value;
  return attributes && SUCCEEDED(attributes->GetAttribute(name, value.Put())) ? value : nullptr;
}

bool SearchKeys::Add(const KeyColumn& key, const QOTILmvParm_var& value) {
  keys_.push_back({key, value});
  if (value) value->Rename(key.column);
  return value != nullptr;
}

QOTListValQOTUnicodeString SearchKeys::Attributes() const {
  QOTListValQOTUnicodeString attributes;
  for (const Key& key : keys_) attributes.Append(key.names.attribute);
  return attributes;
}

QOTListValQOTUnicodeString SearchKeys::Columns() const {
  QOTListValQOTUnicodeString columns;
  for (const Key& key : keys_) columns.Append(key.names.column);
  return columns;
}

QOTListValQOTUnicodeString SearchKeys::Texts() const {
  QOTListValQOTUnicodeString texts;
  for (const QOTILmvParm_var& value : Parameters()) texts.Append(value->GetValueAsString());
  return texts;
}

QOTListValQOTILmvParm_var SearchKeys::Parameters() const {
  QOTListValQOTILmvParm_var parameters;
  for (const Key& key : keys_) {
    if (key.value) parameters.Append(key.value);
  }
  return parameters;
}

int HasColumns(QOTBaseUnknown* table, std::initializer_list<const char*> columns) {
  const QOTIOrzWYDTable_var view(table);
  QOTListValQOTUnicodeString present;
  if (!view || FAILED(view->GetColumnNames(present))) return 0;
  for (const char* column : columns) {
    if (present.Locate(column) == 0) return 0;
  }
  return 1;
}

}  // namespace rvx
