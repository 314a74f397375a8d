#include "tables/QOTEOrzDirectionalLengthTable.h"

#include <algorithm>

#include <routing/QOTIOrzKinds.h>
#include <routing/QOTIRvxRoute.h>

#include "frame/Module.h"
#include "support/Domain.h"
#include "tables/TableFrame.h"

namespace rvx {
namespace {

constexpr char kSupportEndStyle[] = "ORZ_SUPPORT";
constexpr char kFlexibilityColumn[] = "IsFlexible";

struct RouteKeys {
  const char* discipline;
  std::initializer_list<KeyColumn> keys;
};

const RouteKeys kRouteKeys[] = {
    {kPipingDiscipline, {kNominalSize, kRating, kWallThickness, kMaterial}},
    {kHvacDiscipline, {kEquivalentDiameter, kShape, kWallThickness, kMaterial}},
    {kRacewayDiscipline, {kNominalSize, kShape, kWallThickness, kMaterial}},
};

const RequiredColumns kRequiredColumns[] = {
    {kPipingDiscipline, {"NominalSize", "EndStyle", "Rating", "WallThickness", "Material", "DirectionalLength"}},
    {kHvacDiscipline, {"EquivalentDiameter", "EndStyle", "Shape", "WallThickness", "Material", "DirectionalLength"}},
    {kRacewayDiscipline, {"NominalSize", "EndStyle", "Shape", "WallThickness", "Material", "DirectionalLength"}},
};

HRESULT AddEndStyleKey(QOTBaseUnknown* port, QOTBaseUnknown* owner, SearchKeys& keys) {
  if (QOTISptSupportDefinition_var(owner)) {
    return keys.Add(kEndStyle, TextParameter(kEndStyle.column, kSupportEndStyle)) ? S_OK : E_FAIL;
  }
  if (!QOTIOrzObject_var(port)) return E_INVALIDARG;
  if (DisciplineOf(port).IsEmpty() && !QOTIOrzEquipment_var(owner)) return E_FAIL;
  const QOTIOrzAttribute_var attributes(port);
  return attributes && keys.Read(kEndStyle, attributes) ? S_OK : E_FAIL;
}

HRESULT AddRouteKeys(QOTBaseUnknown* route, const RouteKeys& rule, SearchKeys& keys) {
  if (!QOTIOrzObject_var(route)) return E_INVALIDARG;
  const QOTIOrzAttribute_var attributes = DisciplineInterface<QOTIOrzAttribute>(route);
  if (DisciplineOf(route).IsEmpty() || !attributes) return E_FAIL;
  for (const KeyColumn& key : rule.keys) {
    if (!keys.Read(key, attributes)) return E_FAIL;
  }
  return S_OK;
}

HRESULT BuildDirectionalLengthKeys(QOTBaseUnknown* route, QOTBaseUnknown* port, SearchKeys& keys) {
  if (!route || !port) return E_FAIL;

  QOTBaseUnknown_var owner;
  if (const QOTIPLMPort_var productPort{port}) productPort->GetOwner(owner.Put());
  const RouteKeys* rule = RuleFor(kRouteKeys, DisciplineByInterface(route));
  if (!owner || !QOTIRvxRoute_var(route) || !rule) return E_INVALIDARG;
  if (!Volatile()) return E_FAIL;

  const HRESULT result = AddEndStyleKey(port, owner, keys);
  return FAILED(result) ? result : AddRouteKeys(route, *rule, keys);
}

}  // namespace

HRESULT QOTEOrzDirectionalLengthTable::GetKeyValuesAtPort(const QOTBaseUnknown_var& route,
                                                          const QOTBaseUnknown_var& port,
                                                          QOTListValQOTUnicodeString& attributes,
                                                          QOTListValQOTUnicodeString& values) {
  SearchKeys built;
  const HRESULT result = BuildDirectionalLengthKeys(route, port, built);
  attributes = built.Attributes();
  values = built.Texts();
  return result;
}

HRESULT QOTEOrzDirectionalLengthTable::GetKeyParametersAtPort(const QOTBaseUnknown_var& route,
                                                              const QOTBaseUnknown_var& port,
                                                              QOTListValQOTUnicodeString& attributes,
                                                              QOTListValQOTILmvParm_var& keys) {
  SearchKeys built;
  const HRESULT result = BuildDirectionalLengthKeys(route, port, built);
  attributes = built.Attributes();
  keys = built.Parameters();
  return result;
}

HRESULT QOTEOrzDirectionalLengthTable::GetTableForFlexibility(QOTIOrzWYDTable_var& table, bool flexible) {
  const QOTIOrzWYDTable_var whole(this);
  table = nullptr;
  if (!whole) return E_FAIL;

  // A column none of whose cells holds a value tells rows for neither kind.
  QOTListValQOTILmvParm_var cells;
  const auto hasValue = [](const QOTILmvParm_var& cell) { return cell && cell->HasValue(); };
  if (FAILED(whole->GetColumnValues(kFlexibilityColumn, cells)) || std::ranges::none_of(cells, hasValue)) {
    table = whole;
    return S_OK;
  }

  const QOTILmvParmFactory_var factory = QOTParmDictionary::GetVolatileFactory();
  const QOTILmvParm_var key = factory ? factory->CreateBoolean(kFlexibilityColumn, flexible) : nullptr;
  const bool matchEmpty = !flexible;  // A row that does not say is one for rigid routes.
  QOTRawCollint rows;
  QOTIOrzWYDTable_var part;
  if (!key || FAILED(whole->FindRowsOnColumn(kFlexibilityColumn, key, rows, matchEmpty)) ||
      FAILED(whole->GetSubTable(rows, part)) || !part) {
    return E_FAIL;
  }
  table = part;
  return S_OK;
}

extern "C" QOT_EXPORT int QOTOrzIsAValidDirectionLengthTable(QOTBaseUnknown* table) {
  return HasColumnsOfDiscipline(table, kRequiredColumns);
}

}  // namespace rvx
