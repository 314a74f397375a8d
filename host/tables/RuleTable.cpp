#include "host/tables/RuleTable.h"

#include <unordered_set>

#include "host/knowledge/Parameter.h"
#include "host/runtime/FaultPoint.h"

namespace host {
namespace {

QOTILmvParm_var ParameterOf(const QOTUnicodeString& column, const Value& cell) {
  return cell.IsSet() ? QOTMake<Parameter>(column, cell) : nullptr;
}

/// A text that two rows share exactly when their cells read the same.
std::string SignatureOf(const RuleTable::Row& row) {
  std::string signature;
  for (const Value& cell : row) {
    const std::string text = cell.ToText();
    signature += std::to_string(text.size()) + ':' + text;
  }
  return signature;
}

}  // namespace

HRESULT RuleTable::GetColumnNames(QOTListValQOTUnicodeString& names) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  names = columns_;
  return S_OK;
}

HRESULT RuleTable::GetCell(int row, const QOTUnicodeString& column, QOTILmvParm_var& cell) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  cell = nullptr;
  const int number = columns_.Locate(column);
  if (!HasRow(row) || number == 0) return E_INVALIDARG;
  cell = ParameterOf(column, rows_[row - 1][number - 1]);
  return S_OK;
}

HRESULT RuleTable::GetColumnValues(const QOTUnicodeString& column, QOTListValQOTILmvParm_var& cells) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  cells.RemoveAll();
  const int number = columns_.Locate(column);
  if (number == 0) return E_INVALIDARG;
  for (const Row& row : rows_) cells.Append(ParameterOf(column, row[number - 1]));
  return S_OK;
}

HRESULT RuleTable::FindRows(const QOTListValQOTUnicodeString& columns, const QOTListValQOTILmvParm_var& keys,
                            QOTRawCollint& rows, const bool& matchEmpty) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  rows.RemoveAll();
  const std::optional<std::vector<int>> places = PlacesOf(columns);
  if (!places || keys.Size() != columns.Size()) return E_INVALIDARG;
  std::vector<std::string> wanted;
  for (const QOTILmvParm_var& key : keys) wanted.push_back(key ? key->GetValueAsString().Utf8() : "");

  for (int row = 1; HasRow(row); ++row) {
    bool matches = true;
    for (std::size_t i = 0; matches && i < wanted.size(); ++i) {
      const Value& cell = rows_[row - 1][(*places)[i]];
      matches = cell.IsSet() ? cell.ToText() == wanted[i] : matchEmpty;
    }
    if (matches) rows.Append(row);
  }
  return S_OK;
}

HRESULT RuleTable::GetSubTable(const QOTRawCollint& rows, QOTIOrzWYDTable_var& table) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  table = nullptr;
  std::vector<Row> chosen;
  for (const int row : rows) {
    if (!HasRow(row)) return E_INVALIDARG;
    chosen.push_back(rows_[row - 1]);
  }
  table = QOTMake<RuleTable>(kind_, columns_, std::move(chosen));
  return S_OK;
}

HRESULT RuleTable::GetColumnProjection(const QOTListValQOTUnicodeString& columns,
                                       QOTIOrzWYDProjection_var& projection) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  projection = nullptr;
  const std::optional<std::vector<int>> places = PlacesOf(columns);
  if (!places) return E_INVALIDARG;
  std::vector<Row> projected(rows_.size());
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    projected[row].reserve(places->size());
    for (const int place : *places) projected[row].push_back(rows_[row][place]);
  }
  projection = QOTMake<RuleTable>(kind_, columns, std::move(projected));
  return S_OK;
}

HRESULT RuleTable::GetDistinctRows(QOTIOrzWYDTable_var& table) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  std::unordered_set<std::string> seen(rows_.size());
  QOTRawCollint distinct;
  for (int row = 1; HasRow(row); ++row) {
    if (seen.insert(SignatureOf(rows_[row - 1])).second) distinct.Append(row);
  }
  return GetSubTable(distinct, table);
}

std::optional<std::vector<int>> RuleTable::PlacesOf(const QOTListValQOTUnicodeString& columns) const {
  std::vector<int> places;
  for (const QOTUnicodeString& column : columns) {
    const int number = columns_.Locate(column);
    if (number == 0) return std::nullopt;
    places.push_back(number - 1);
  }
  return places;
}

}  // namespace host
