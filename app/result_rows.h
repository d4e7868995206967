#pragma once
// Rows of a result list as the user works with them: opened, copied, exported.
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "search/row_details.h"

namespace app {

struct ResultRow {
  std::string number;  // 序号
  std::string title;   // 名称
  std::string link;    // 地址
  std::string snippet;  // 摘要
  std::string code = {};         // 提取码
  std::string state = {};        // 状态, as the list shows it
  std::string checkedAt = {};    // 检查时间, local "2027-01-05 09:05"; empty when not checked
  std::string pastedLink = {};   // the link with its code as the service takes it; empty: `link`
};

// The given rows (0-based, in that order) of a result list, with what `details`
// holds of them.
std::vector<ResultRow> ReadResultRows(HWND list, const std::vector<int>& rows,
                                      const search::RowDetailsStore& details);
std::vector<ResultRow> ReadAllResultRows(HWND list, const search::RowDetailsStore& details);

enum class CopiedPart { Link, TitleAndLink };

// One row a line (CR LF between lines): the link, or title TAB link, each link with
// its code the way the service takes it. Tabs and line breaks inside a field become
// spaces, so that a line is always one row.
std::string CopiedText(const std::vector<ResultRow>& rows, CopiedPart part);

// The rows as CSV in UTF-8 with a byte-order mark: a header line
// 序号,名称,地址,提取码,状态,检查时间,摘要,
// then one record per row, CR LF after every record. A field holding a comma, a
// quote or a line break is quoted (quotes doubled). A field that a spreadsheet would
// take for a formula (it begins with =, +, -, @, TAB or CR) gets a leading
// apostrophe, so that text from a web page is never run.
std::string ResultsCsv(const std::vector<ResultRow>& rows);

}  // namespace app
