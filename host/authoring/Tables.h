#pragma once

#include <string>
#include <vector>

#include <routing/QOTIOrzObject.h>
#include <tables/QOTIOrzWYDTable.h>

namespace host {

struct TableSpec {
  enum Origin { kSpreadsheet, kTechnology };

  const char* discipline = kPipingDiscipline;
  Origin origin = kSpreadsheet;
  QOTListValQOTUnicodeString columns;
  std::vector<std::vector<std::string>> rows;  ///< An empty text is a cell without a value.
};

QOTIOrzWYDTable_var MakeTable(const TableSpec& spec);

}  // namespace host
