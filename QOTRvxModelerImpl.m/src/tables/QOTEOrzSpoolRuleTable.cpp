#include "tables/QOTEOrzSpoolRuleTable.h"

#include <algorithm>

#include <knowledge/QOTILmvObject.h>
#include <routing/QOTIOrzKinds.h>
#include <runtime/QOTError.h>

#include "frame/Module.h"
#include "support/Domain.h"
#include "support/Products.h"
#include "support/Routes.h"
#include "tables/TableFrame.h"

namespace rvx {
namespace {

using Table = QOTEOrzSpoolRuleTable;

constexpr char kSubTypeAttribute[] = "V_SubPartType";
constexpr char kWildcard[] = "*";

/// The lookups take a text in any case; only the check insists on the exact one.
constexpr QOTUnicodeString::Comparison kLenient = QOTUnicodeString::kSameIgnoringCase;

QOTILmvParm_var SubTypeKey(const QOTUnicodeString& text) { return TextParameter(kSubTypeAttribute, text); }
QOTILmvParm_var EndStyleKey(const QOTUnicodeString& text) { return TextParameter(kEndStyle.attribute, text); }

QOTUnicodeString SubTypeOfRouteType(const QOTUnicodeString& type) {
  if (type == "Piping_Rigid_Pipe") return "Rigid Pipe";
  return type == "Piping_Flexible_Pipe" ? "Flexible Pipe" : type;
}

/// A part states its sub-type; that of a route follows from its knowledge type.
HRESULT GetPartSubTypeParm(QOTBaseUnknown* object, QOTILmvParm_var& subType) {
  HRESULT result = S_OK;
  if (QOTIRvxRoute_var(object)) {
    const QOTILmvObject_var typed =
        QOTIPLMNavOccurrence_var(object) ? QOTBaseUnknown_var(ReferenceOf(object)) : QOTBaseUnknown_var(object);
    QOTIType_var type;
    result = QOTLmvObjectTypeAccessProtectedServices::GetFirstTZType(typed, type);
    if (SUCCEEDED(result) && type) subType = SubTypeKey(SubTypeOfRouteType(type->GetName()));
  } else {
    subType = AttributeOf(object, kSubTypeAttribute);
  }
  return SUCCEEDED(result) && !subType ? E_FAIL : result;
}

bool IsSharedPart(QOTBaseUnknown* product) {
  const QOTIOrzPLMAttrAccess_var access(product);
  QOTUnicodeString type;
  return access && SUCCEEDED(access->GetPLMType(type)) &&
         (type.Compare("SharedSupportPart") >= kLenient || type.Compare("SharedEquipmentPart") >= kLenient);
}

/// Empty when the styles of the two ends differ and the point is neither of them.
QOTUnicodeString EndStyleAt(const QOTIRvxRoute_var& route, QOTBaseUnknown* point, const QOTUnicodeString& first,
                            const QOTUnicodeString& second) {
  if (first == second || PointAt(route, 1) == point) return first;
  return PointAt(route, PointCountOf(route)) == point ? second : "";
}

/// The rules for the pair itself, else for the sub-type at any end style, else for any sub-type at the end style.
HRESULT FindRules(QOTIOrzWYDTable& table, const QOTILmvParm_var& subType, const QOTILmvParm_var& endStyle,
                  QOTRawCollint& rows) {
  const QOTListValQOTILmvParm_var searches[] = {
      {subType, endStyle}, {subType, EndStyleKey(kWildcard)}, {SubTypeKey(kWildcard), endStyle}};
  HRESULT result = S_OK;
  for (const QOTListValQOTILmvParm_var& keys : searches) {
    result = table.FindRows({Table::kSubTypeColumn, Table::kEndStyleColumn}, keys, rows, kValuedCellsOnly);
    if (!rows.IsEmpty()) break;
  }
  std::ranges::sort(rows);
  return result;
}

}  // namespace

int QOTEOrzSpoolRuleTable::BehaviorIn(const QOTILmvParm_var& cell, QOTUnicodeString::Comparison closeness) {
  const QOTUnicodeString text = TextOf(cell);
  for (const BehaviorText& known : kBehaviorTexts) {
    if (text.Compare(known.text) >= closeness) return known.behavior;
  }
  return kNoBehavior;
}

HRESULT QOTEOrzSpoolRuleTable::GetPortSpoolBehavior(QOTBaseUnknown_var port, int* behavior) {
  const QOTIPLMPort_var productPort(port);
  if (!productPort) QOTSysCheckFailureSimple("NULL_var != spPort", kSourceFile, __LINE__);
  if (!productPort || !behavior) return E_INVALIDARG;

  QOTBaseUnknown_var owner;
  if (const HRESULT result = productPort->GetOwner(owner.Put()); FAILED(result)) return result;

  const QOTIOrzAttribute_var attributes(port);
  QOTILmvParm_var endStyle;
  QOTILmvParm_var subType;
  if (!owner || IsSharedPart(owner) || !attributes ||
      FAILED(attributes->GetAttribute(kEndStyle.attribute, endStyle.Put())) ||
      FAILED(GetPartSubTypeParm(owner, subType))) {
    *behavior = kForbidden;
    return S_OK;
  }
  return LookupSpoolBehaviour(subType, endStyle, *behavior);
}

HRESULT QOTEOrzSpoolRuleTable::IsAllowedInSpool(const QOTBaseUnknown_var& object, QOTBoolean& allowed) {
  allowed = 0;
  if (!object) return E_INVALIDARG;
  const QOTIOrzWYDTable_var table(this);
  if (!table) return E_UNEXPECTED;
  QOTILmvParm_var subType;
  if (FAILED(GetPartSubTypeParm(object, subType))) return E_FAIL;

  QOTRawCollint rows;
  table->FindRows({kSubTypeColumn}, {subType}, rows, kValuedCellsOnly);
  for (const int row : rows) {
    QOTILmvParm_var cell;
    table->GetCell(row, kBehaviorColumn, cell);
    if (!cell) continue;
    allowed = BehaviorIn(cell, kLenient) != kForbidden;
    if (!allowed) break;
  }
  return rows.IsEmpty() ? S_FALSE : S_OK;
}

HRESULT QOTEOrzSpoolRuleTable::HasDifferentSpecificationRule(QOTBoolean& hasRule) {
  hasRule = 0;
  const QOTIOrzWYDTable_var table(this);
  if (!table) return E_FAIL;
  QOTListValQOTILmvParm_var cells;
  const HRESULT result = table->GetColumnValues(kBehaviorColumn, cells);
  if (FAILED(result)) return result;

  hasRule = std::ranges::any_of(cells, [](const QOTILmvParm_var& cell) {
    return BehaviorIn(cell, kLenient) == kInsideWithDifferentSpecification;
  });
  return hasRule ? S_OK : result;
}

HRESULT QOTEOrzSpoolRuleTable::GetRouteEndSpoolBehavior(QOTIOrzRoute_var route, QOTBaseUnknown_var endPoint,
                                                        int* behavior) {
  if (!route || !endPoint || !behavior) return E_INVALIDARG;
  if (QOTIPLMPort_var(endPoint)) QOTSysCheckFailureSimple("NULL_var == spPort", kSourceFile, __LINE__);

  QOTUnicodeString first;
  QOTUnicodeString second;
  const HRESULT stylesRead = route->GetEndStyles(first, second);
  const QOTUnicodeString endStyle = EndStyleAt(route, endPoint, first, second);
  if (endStyle.IsEmpty()) {
    *behavior = kForbidden;
    return stylesRead;
  }

  QOTILmvParm_var subType;
  if (const HRESULT result = GetPartSubTypeParm(route, subType); FAILED(result)) return result;
  return LookupSpoolBehaviour(subType, EndStyleKey(endStyle), *behavior);
}

HRESULT QOTEOrzSpoolRuleTable::GetFastenerSpoolBehavior(const QOTUnicodeString& endStyle, int* behavior) {
  if (endStyle.IsEmpty() || !behavior) return E_INVALIDARG;
  const QOTILmvParm_var subTypeKey = SubTypeKey("Simple Bead Fastener");
  const QOTILmvParm_var endStyleKey = EndStyleKey(endStyle);
  return subTypeKey && endStyleKey ? LookupSpoolBehaviour(subTypeKey, endStyleKey, *behavior) : E_FAIL;
}

/// The lowest row that names a behaviour decides.
HRESULT QOTEOrzSpoolRuleTable::LookupSpoolBehaviour(const QOTILmvParm_var& subType, const QOTILmvParm_var& endStyle,
                                                    int& behavior) {
  behavior = kNoBehavior;
  const QOTIOrzWYDTable_var table(this);
  if (!table) return E_FAIL;
  QOTRawCollint rows;
  HRESULT result = FindRules(*table, subType, endStyle, rows);
  if (FAILED(result)) return result;

  for (const int row : rows) {
    QOTILmvParm_var cell;
    result = table->GetCell(row, kBehaviorColumn, cell);
    if (SUCCEEDED(result)) behavior = BehaviorIn(cell, kLenient);
    if (behavior != kNoBehavior) return result;
  }
  behavior = kInside;
  return result;
}

extern "C" QOT_EXPORT int QOTOrzIsAValidSpoolRuleTable(QOTBaseUnknown* table) {
  return HasColumns(table, {Table::kSubTypeColumn, Table::kEndStyleColumn, Table::kBehaviorColumn});
}

}  // namespace rvx
