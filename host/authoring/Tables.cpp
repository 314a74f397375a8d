/*
 * Builds a RuleTable from a plain specification: the discipline and origin pick its kind, and each
 * row of texts becomes a row of values, an empty text being stored as an unset text cell.
 */
#include "host/authoring/Tables.h"

#include <string_view>

#include "host/authoring/Require.h"
#include "host/tables/RuleTable.h"

namespace host {
namespace {

/// For each discipline, by TableSpec::Origin.
constexpr RuleTable::Kind kKinds[][2] = {
    {{"QOTEOrzWYDPipingExcelTable", kPipingDiscipline}, {"QOTEOrzWYDPipingTechnoTable", kPipingDiscipline}},
    {{"QOTEOrzWYDHvacExcelTable", kHvacDiscipline}, {"QOTEOrzWYDHvacTechnoTable", kHvacDiscipline}},
    {{"QOTEOrzWYDRacewayExcelTable", kRacewayDiscipline}, {"QOTEOrzWYDRacewayTechnoTable", kRacewayDiscipline}},
};

// Compares the discipline by its characters, so equal names at different addresses match. The
// result points into kKinds and stays valid for the whole run; it is null for a discipline that
// has no entry.
const RuleTable::Kind* KindOf(const TableSpec& spec) {
  for (const auto& kinds : kKinds) {
    if (std::string_view(kinds[spec.origin].discipline) == spec.discipline) return &kinds[spec.origin];
  }
  return nullptr;
}

}  // namespace

QOTIOrzWYDTable_var MakeTable(const TableSpec& spec) {
  std::vector<RuleTable::Row> rows;
  for (const std::vector<std::string>& texts : spec.rows) {
    // Two texts under three columns count as E_INVALIDARG.
    Require(std::ssize(texts) == spec.columns.Size() ? S_OK : E_INVALIDARG, "fit a row to the columns");
    RuleTable::Row& row = rows.emplace_back();
    for (const std::string& text : texts) row.push_back(text.empty() ? Value::Unset(Value::kText) : Value::Text(text));
  }
  return QOTMake<RuleTable>(Require(KindOf(spec), "find the discipline"), spec.columns, std::move(rows));
}

}  // namespace host
