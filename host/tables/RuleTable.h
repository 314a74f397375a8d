#pragma once

#include <string>
#include <vector>

#include <tables/QOTIOrzWYDTable.h>

#include "host/knowledge/Value.h"
#include "host/runtime/Class.h"

namespace host {

class RuleTable final : public Class<RuleTable, Object, QOTIOrzWYDTable, QOTIOrzWYDProjection> {
 public:
  struct Kind {
    const char* lateType;
    const char* discipline;
  };
  using Row = std::vector<Value>;

  /// Every row has a cell for each column.
  RuleTable(const Kind& kind, QOTListValQOTUnicodeString columns, std::vector<Row> rows)
      : kind_(kind), columns_(std::move(columns)), rows_(std::move(rows)) {}
  const char* IsA() const override { return kind_.lateType; }

  QOTUnicodeString GetDiscipline() override { return kind_.discipline; }
  HRESULT GetColumnNames(QOTListValQOTUnicodeString& names) override;
  int GetRowCount() override { return static_cast<int>(rows_.size()); }
  HRESULT GetCell(int row, const QOTUnicodeString& column, QOTILmvParm_var& cell) override;
  HRESULT GetColumnValues(const QOTUnicodeString& column, QOTListValQOTILmvParm_var& cells) override;
  HRESULT FindRows(const QOTListValQOTUnicodeString& columns, const QOTListValQOTILmvParm_var& keys,
                   QOTRawCollint& rows, const bool& matchEmpty) override;
  HRESULT GetSubTable(const QOTRawCollint& rows, QOTIOrzWYDTable_var& table) override;
  HRESULT GetColumnProjection(const QOTListValQOTUnicodeString& columns, QOTIOrzWYDProjection_var& projection) override;
  HRESULT GetDistinctRows(QOTIOrzWYDTable_var& table) override;

 private:
  bool HasRow(int row) const { return row >= 1 && row <= std::ssize(rows_); }
  /// The places of the columns in a row; nothing when the table lacks one of them.
  std::optional<std::vector<int>> PlacesOf(const QOTListValQOTUnicodeString& columns) const;

  Kind kind_;
  QOTListValQOTUnicodeString columns_;
  std::vector<Row> rows_;
};

}  // namespace host
