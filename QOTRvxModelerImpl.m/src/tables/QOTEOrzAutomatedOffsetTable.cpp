/*
 * Builds the keys with which an offset table is searched for an item next to an object of some
 * discipline. The item gives keys from its own attributes, a fluid may add one, and the
 * neighbour's discipline comes last. A trial search then decides whether that discipline is named
 * or the entry for any discipline takes its place.
 */
#include "tables/QOTEOrzAutomatedOffsetTable.h"

#include <routing/QOTRvxAttributeServices.h>

#include "frame/Module.h"
#include "support/Domain.h"
#include "tables/TableFrame.h"

namespace rvx {
namespace {

constexpr KeyColumn kFluid{"V_Fluid", "Fluid"};
constexpr char kDisciplineColumn[] = "Discipline";
constexpr char kAnyDiscipline[] = "ALL";

// One rule serves two roles: `itemKeys` are read when the object is the item, and `nameInTable` is
// written to the discipline column when it is the neighbour.
struct OffsetKeys {
  const char* discipline;
  const char* nameInTable;
  std::initializer_list<KeyColumn> itemKeys;
};

const OffsetKeys kKeys[] = {
    {kPipingDiscipline, "Piping-Tubing", {kNominalSize, kMaterial}},
    {kHvacDiscipline, "HVAC", {kEquivalentDiameter, kShape, kMaterial}},
    {kRacewayDiscipline, "Raceway", {kNominalSize, kShape, kMaterial}},
};

const RequiredColumns kRequiredColumns[] = {
    {kPipingDiscipline, {"NominalSize", "Material", "Fluid", "Discipline", "Offset", "Angle"}},
    {kHvacDiscipline, {"EquivalentDiameter", "Shape", "Material", "Fluid", "Discipline", "Offset", "Angle"}},
    {kRacewayDiscipline, {"NominalSize", "Shape", "Material", "Discipline", "Offset", "Angle"}},
};

// Null when the object's discipline has no rule in the table above; both callers treat that as a
// failure.
const OffsetKeys* GetOffsetKeyAttributes(QOTBaseUnknown* object) {
  return RuleFor(kKeys, DisciplineByInterface(object));
}

bool AppendTextKey(QOTListValQOTILmvParm_var& keys, const char* column, const QOTUnicodeString& text) {
  const QOTILmvParm_var key = TextParameter(column, text);
  if (key) keys.Append(key);
  return key != nullptr;
}

/// An attribute without a value gives no key, so that the search leaves its column open.
bool AppendIfValued(QOTListValQOTILmvParm_var& keys, const char* column, QOTILmvParm& attribute) {
  return !attribute.IsValueSet() || AppendTextKey(keys, column, attribute.GetValueAsString());
}

bool AppendItemKeys(QOTListValQOTILmvParm_var& keys, QOTBaseUnknown* item) {
  const QOTIOrzObject_var domainObject(item);
  QOTIOrzAttribute_var attributes;
  if (!domainObject || FAILED(domainObject->QueryDisciplineInterface("", IID_QOTIOrzAttribute, attributes.PutVoid()))) {
    return false;
  }
  const OffsetKeys* rule = GetOffsetKeyAttributes(item);
  if (!rule) return false;
  for (const KeyColumn& key : rule->itemKeys) {
    const QOTILmvParm_var attribute = ReadAttribute(attributes, key.attribute);
    // An attribute that cannot be read fails the whole set, while one that is merely unset is
    // passed over.
    if (!attribute || !AppendIfValued(keys, key.column, *attribute)) return false;
  }
  return true;
}

// A missing or unreadable fluid is no failure and just adds no key; only a key that cannot be made
// gives false.
bool AppendFluidKey(QOTListValQOTILmvParm_var& keys, QOTBaseUnknown* fluidObject) {
  if (!fluidObject) return true;
  QOTUnicodeString text;
  QOTILmvParm_var fluid;
  const HRESULT read = QOTRvxAttributeServices::GetObjectAttribute("", fluidObject, kFluid.attribute, text, fluid);
  return FAILED(read) || !fluid || AppendIfValued(keys, kFluid.column, *fluid);
}

bool MatchesSomeRow(QOTIOrzWYDTable& table, const QOTListValQOTILmvParm_var& keys) {
  QOTListValQOTUnicodeString columns;
  // The column names are taken from the keys themselves, so the two lists handed to the search
  // match position by position.
  for (const QOTILmvParm_var& key : keys) columns.Append(key->GetName());
  QOTRawCollint rows;
  table.FindRows(columns, keys, rows, kValuedCellsOnly);
  return !rows.IsEmpty();
}

}  // namespace

HRESULT QOTEOrzAutomatedOffsetTable::GetOffsetSearchKeys(const QOTBaseUnknown_var& item,
                                                         const QOTBaseUnknown_var& disciplineObject,
                                                         const QOTBaseUnknown_var& fluidObject,
                                                         QOTListValQOTILmvParm_var& keys) {
  keys.RemoveAll();
  const QOTIOrzWYDTable_var table(this);
  if (!item || !disciplineObject || !table) return E_FAIL;
  // The item and fluid keys go in first, because the fallback below counts on the discipline key
  // being the last.
  if (!AppendItemKeys(keys, item) || !AppendFluidKey(keys, fluidObject)) return E_FAIL;

  const OffsetKeys* neighbour = GetOffsetKeyAttributes(disciplineObject);
  if (!neighbour || !AppendTextKey(keys, kDisciplineColumn, neighbour->nameInTable)) return E_FAIL;
  // The rows found are not passed on; the search only settles which discipline key to keep.
  if (MatchesSomeRow(*table, keys)) return S_OK;

  // Swaps the last key alone. For a pipe beside a duct, a search with Discipline "HVAC" that finds
  // no row leaves the size, material and fluid keys and ends with Discipline "ALL". The new set is
  // not searched, so S_OK does not promise a matching row.
  keys.RemovePosition(keys.Size());
  return AppendTextKey(keys, kDisciplineColumn, kAnyDiscipline) ? S_OK : E_FAIL;
}

extern "C" QOT_EXPORT int QOTOrzIsAValidAutoOffsetTable(QOTBaseUnknown* table) {
  return HasColumnsOfDiscipline(table, kRequiredColumns);
}

}  // namespace rvx
