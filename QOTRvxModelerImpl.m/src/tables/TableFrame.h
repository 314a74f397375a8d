#pragma once

#include <initializer_list>
#include <vector>

#include <routing/QOTIOrzObject.h>
#include <tables/QOTIOrzWYDTable.h>

// What the four table extensions share.
namespace rvx {

/// The flag of a search in which a cell without a value matches nothing.
inline constexpr bool kValuedCellsOnly = false;

/// The name of the first discipline whose interface the object answers; empty when it answers none.
QOTUnicodeString DisciplineByInterface(QOTBaseUnknown* object);

/// The row of `rules` whose member `discipline` is that name, or null.
template <class Rule, std::size_t Count>
const Rule* RuleFor(const Rule (&rules)[Count], const QOTUnicodeString& discipline) {
  for (const Rule& rule : rules) {
    if (discipline == rule.discipline) return &rule;
  }
  return nullptr;
}

/// A key column, and the attribute that feeds it.
struct KeyColumn {
  const char* attribute;
  const char* column;
};

inline constexpr KeyColumn kEndStyle{"V_EndStyle", "EndStyle"};
inline constexpr KeyColumn kEquivalentDiameter{"V_EquivalentDiameter", "EquivalentDiameter"};
inline constexpr KeyColumn kMaterial{"V_MaterialName", "Material"};
inline constexpr KeyColumn kNominalSize{"V_NominalSize", "NominalSize"};
inline constexpr KeyColumn kRating{"V_Rating", "Rating"};
inline constexpr KeyColumn kShape{"V_Shape", "Shape"};
inline constexpr KeyColumn kWallThickness{"V_WallThickness", "WallThickness"};

/// Null without the interface, and for an attribute that cannot be read.
QOTILmvParm_var ReadAttribute(QOTIOrzAttribute* attributes, const char* name);

/// Search keys in the order in which they were asked for. A key whose value could not be had keeps its names, and
/// ends the list.
class SearchKeys {
 public:
  /// Whether there is a value. It is renamed after its column.
  bool Add(const KeyColumn& key, const QOTILmvParm_var& value);
  bool Read(const KeyColumn& key, QOTIOrzAttribute* from) { return Add(key, ReadAttribute(from, key.attribute)); }

  QOTListValQOTUnicodeString Attributes() const;
  QOTListValQOTUnicodeString Columns() const;
  QOTListValQOTUnicodeString Texts() const;
  QOTListValQOTILmvParm_var Parameters() const;

 private:
  struct Key {
    KeyColumn names;
    QOTILmvParm_var value;
  };
  std::vector<Key> keys_;
};

struct RequiredColumns {
  const char* discipline;
  std::initializer_list<const char*> columns;
};

/// 1 when the component is a table that has all of these columns, else 0.
int HasColumns(QOTBaseUnknown* table, std::initializer_list<const char*> columns);

/// The same with the columns that the table's own discipline requires; 0 for a discipline that is not listed.
template <std::size_t Count>
int HasColumnsOfDiscipline(QOTBaseUnknown* component, const RequiredColumns (&byDiscipline)[Count]) {
  const QOTIOrzWYDTable_var table(component);
  const RequiredColumns* required = table ? RuleFor(byDiscipline, table->GetDiscipline()) : nullptr;
  return required ? HasColumns(table, required->columns) : 0;
}

}  // namespace rvx
