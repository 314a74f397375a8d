#pragma once

#include <knowledge/QOTILmvParm.h>

QOT_DECLARE_INTERFACE(QOTIOrzWYDProjection);

/// A design-rule table. Rows are numbered from 1. A key matches a cell whose value reads as the same text.
QOT_DECLARE_INTERFACE(QOTIOrzWYDTable);
class QOTIOrzWYDTable : public QOTInterface<IID_QOTIOrzWYDTable> {
 public:
  virtual QOTUnicodeString GetDiscipline() = 0;
  virtual HRESULT GetColumnNames(QOTListValQOTUnicodeString& names) = 0;
  virtual int GetRowCount() = 0;

  // A cell without a value gives a null parameter.
  virtual HRESULT GetCell(int row, const QOTUnicodeString& column, QOTILmvParm_var& cell) = 0;
  virtual HRESULT GetColumnValues(const QOTUnicodeString& column, QOTListValQOTILmvParm_var& cells) = 0;

  /// The rows that match in every key column. With `matchEmpty`, a cell without a value matches any key.
  virtual HRESULT FindRows(const QOTListValQOTUnicodeString& columns, const QOTListValQOTILmvParm_var& keys,
                           QOTRawCollint& rows, const bool& matchEmpty) = 0;
  HRESULT FindRowsOnColumn(const QOTUnicodeString& column, const QOTILmvParm_var& key, QOTRawCollint& rows,
                           const bool& matchEmpty) {
    return FindRows({column}, {key}, rows, matchEmpty);
  }

  virtual HRESULT GetSubTable(const QOTRawCollint& rows, QOTIOrzWYDTable_var& table) = 0;
  virtual HRESULT GetColumnProjection(const QOTListValQOTUnicodeString& columns,
                                      QOTIOrzWYDProjection_var& projection) = 0;
};

/// Some of the columns of a table.
class QOTIOrzWYDProjection : public QOTInterface<IID_QOTIOrzWYDProjection> {
 public:
  /// The first of each set of rows that are alike.
  virtual HRESULT GetDistinctRows(QOTIOrzWYDTable_var& table) = 0;
};
