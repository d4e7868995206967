/*
 * Reads list rows into ResultRow values and formats those as clipboard text or as CSV. The cells
 * give number, title and link; the details store adds the snippet, code, state, check time and the
 * link to paste. The formatters use only the copied values, so they need no window.
 */
#include "app/result_rows.h"

#include <algorithm>

#include "app/link_row_look.h"
#include "search/result_columns.h"
#include "search/text_encoding.h"
#include "ui/list_view.h"

namespace app {
namespace {

using search::kLinkColumn;
using search::kNumberColumn;
using search::kTitleColumn;

// Tabs and line breaks become spaces, so a field can't split its line or be taken for the tab
// between title and link.
void AppendOnOneLine(std::string& out, std::string_view field) {
  for (const char ch : field) out.push_back(ch == '\t' || ch == '\r' || ch == '\n' ? ' ' : ch);
}

// Spreadsheets may evaluate a cell that begins with one of these characters; CsvFieldGbk puts an
// apostrophe before it. So =1+1,"a" is written as "'=1+1,""a""".
bool LooksLikeFormula(std::string_view field) {
  return !field.empty() && std::string_view("=+-@\t\r").find(field.front()) != std::string_view::npos;
}

// Quoting works on the GBK bytes: the bytes it looks for (comma, quote, CR, LF) are
// never part of a double-byte character.
std::string CsvFieldGbk(std::string_view gbk) {
  std::string field(gbk);
  if (LooksLikeFormula(field)) field.insert(0, 1, '\'');
  if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
  std::string quoted = "\"";
  for (const char ch : field) {
    if (ch == '"') quoted += '"';
    quoted += ch;
  }
  quoted += '"';
  return quoted;
}

}  // namespace

std::vector<ResultRow> ReadResultRows(HWND list, const std::vector<int>& rows,
                                      const search::RowDetailsStore& details) {
  std::vector<ResultRow> read;
  read.reserve(rows.size());
  for (const int row : rows) {
    const search::RowDetails* kept = search::ListRowDetails(details, list, row);
    ResultRow one{ui::ListGetCell(list, row, kNumberColumn), ui::ListGetCell(list, row, kTitleColumn),
                  ui::ListGetCell(list, row, kLinkColumn), kept ? kept->snippet : std::string()};
    // A row without details keeps these fields empty, and CopiedText then falls back to the link
    // cell.
    if (kept) {
      one.code = kept->share.code;
      one.state = search::StateCellText(*kept);
      if (kept->verdict.state != links::LinkState::Unchecked) one.checkedAt = CheckTimeText(kept->checkedAt);
      one.pastedLink = links::LinkWithCode(kept->share);
    }
    read.push_back(std::move(one));
  }
  return read;
}

std::vector<ResultRow> ReadAllResultRows(HWND list, const search::RowDetailsStore& details) {
  // A negative count would turn into a huge size_t, hence the floor of 0.
  std::vector<int> rows(static_cast<size_t>(std::max(ui::ListRowCount(list), 0)));
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<int>(i);
  return ReadResultRows(list, rows, details);
}

std::string CopiedText(const std::vector<ResultRow>& rows, CopiedPart part) {
  std::string text;
  for (const ResultRow& row : rows) {
    if (!text.empty()) text += "\r\n";
    if (part == CopiedPart::TitleAndLink) {
      AppendOnOneLine(text, row.title);
      text += '\t';
    }
    AppendOnOneLine(text, row.pastedLink.empty() ? row.link : row.pastedLink);
  }
  return text;
}

// An empty list still gives the byte order mark and the header line.
std::string ResultsCsv(const std::vector<ResultRow>& rows) {
  std::string csv = "序号,名称,地址,提取码,状态,检查时间,摘要\r\n";
  for (const ResultRow& row : rows) {
    // In the header's order.
    for (const std::string* field :
         {&row.number, &row.title, &row.link, &row.code, &row.state, &row.checkedAt, &row.snippet}) {
      // Compares addresses, not text: number is the first field, so a comma precedes each field
      // but that one.
      if (field != &row.number) csv += ',';
      csv += CsvFieldGbk(*field);
    }
    csv += "\r\n";
  }
  // One conversion of the whole text: per field, it was most of an export's time.
  return "\xEF\xBB\xBF" + search::GbkToUtf8(csv);
}

}  // namespace app
