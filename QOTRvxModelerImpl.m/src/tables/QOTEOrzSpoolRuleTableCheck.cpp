#include <cstdio>
#include <string>

#include "frame/Module.h"
#include "support/Reports.h"
#include "tables/QOTEOrzSpoolRuleTable.h"

namespace rvx {
namespace {

using Table = QOTEOrzSpoolRuleTable;

constexpr char kErrorKey[] = "SpoolRuleCheckError";
constexpr char kDuplicatesKey[] = "SpoolRuleCheckError.DuplicateValues";

/// As in "2, 5, 9". A table without the behaviour column has no such rows.
std::string ListRowsWithUnknownBehavior(QOTIOrzWYDTable& table) {
  QOTListValQOTILmvParm_var cells;
  if (FAILED(table.GetColumnValues(Table::kBehaviorColumn, cells))) return {};
  std::string rows;
  for (int row = 1; row <= cells.Size(); ++row) {
    if (Table::BehaviorIn(cells[row], QOTUnicodeString::kIdentical) != Table::kNoBehavior) continue;
    if (!rows.empty()) rows += ", ";
    rows += std::to_string(row);
  }
  return rows;
}

HRESULT FindDuplicates(QOTIOrzWYDTable& table, bool& found) {
  QOTIOrzWYDProjection_var keys;
  HRESULT result = table.GetColumnProjection({Table::kSubTypeColumn, Table::kEndStyleColumn}, keys);
  QOTIOrzWYDTable_var distinct;
  if (SUCCEEDED(result) && keys) result = keys->GetDistinctRows(distinct);
  found = SUCCEEDED(result) && distinct && distinct->GetRowCount() != table.GetRowCount();
  return result;
}

void PrintOnConsole(const QOTError& error, const SourceLine& where) {
  std::printf(
      "===================ORZ ERROR (see QOTOrzServErrorMacro)===================\n"
      " %s error in function %s at line %d of file : \n %s\n",
      kErrorKey, "QOTEOrzSpoolRuleTable::CheckTable", where.line, where.file);
  std::printf("Error request : %s\n Error Diagnostic : %s\n Error Advice : %s\n", error.GetNLSRequest().ConvertToChar(),
              error.GetNLSDiagnostic().ConvertToChar(), error.GetNLSAdvice().ConvertToChar());
}

HRESULT Report(const std::string& badRows, bool hasDuplicates) {
  QOTError::QOTCleanLastError();
  QOTListValQOTUnicodeString diagnosis;
  for (const Table::BehaviorText& known : Table::kBehaviorTexts) diagnosis.Append(known.text);
  diagnosis.Append(badRows);
  diagnosis.Append(hasDuplicates ? QOTMsgCatalog::BuildMessage(kFramework, kDuplicatesKey) : "");

  QOTHandle<QOTError> error = MakeError(kErrorKey);
  error->SetNLSDiagnosticParams(diagnosis);
  const SourceLine where{"QOTEOrzSpoolRuleTableCheck.cpp", __LINE__};
  if (kDisplayErrorsInConsole) PrintOnConsole(*error, where);
  return ReturnError(std::move(error), where);
}

}  // namespace

HRESULT QOTEOrzSpoolRuleTable::CheckTable() {
  const QOTIOrzWYDTable_var table(this);
  if (!table) return E_FAIL;

  const std::string badRows = ListRowsWithUnknownBehavior(*table);
  bool hasDuplicates = false;
  const HRESULT result = FindDuplicates(*table, hasDuplicates);
  return badRows.empty() && !hasDuplicates ? result : Report(badRows, hasDuplicates);
}

}  // namespace rvx
