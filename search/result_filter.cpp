#include "search/result_filter.h"

#include "text/gbk_text.h"
#include "ui/control_state.h"
#include "ui/list_view.h"

namespace search {
namespace {

constexpr int kTitleColumn = 1;
constexpr int kLinkColumn = 2;

void ShowFilteredList(const SearchControls& controls, bool filtered) {
  ui::HwndSetVisible(controls.filteredList, filtered);
  ui::HwndSetVisible(controls.resultList, !filtered);
}

}  // namespace

void ShowFullList(const SearchControls& controls) { ShowFilteredList(controls, false); }

std::string ResourceCountText(HWND list) {
  return "资源数：" + std::to_string(ui::ListRowCount(list));
}

void ApplyFilter(const SearchControls& controls) {
  ui::ListDeleteAllRows(controls.filteredList);
  int kept = 0;
  const int rows = ui::ListRowCount(controls.resultList);
  for (int row = 0; row < rows; ++row) {
    const std::string title = ui::ListGetCell(controls.resultList, row, kTitleColumn);
    const std::string filter = ui::HwndGetText(controls.filterBox);
    // Case-sensitive, character-aware; an empty filter is held by every non-empty title.
    if (text::FindText(title, filter) < 1) continue;
    ShowFilteredList(controls, true);
    // The copy names the row's details, which stay where they are.
    const int copy = ui::ListAppendRow(controls.filteredList, std::to_string(++kept),
                                       ui::ListGetRowData(controls.resultList, row));
    ui::ListSetCell(controls.filteredList, copy, kTitleColumn, title);
    ui::ListSetCell(controls.filteredList, copy, kLinkColumn,
                    ui::ListGetCell(controls.resultList, row, kLinkColumn));
    ui::HwndSetText(controls.promptLabel,
                    "结果：" + std::to_string(ui::ListRowCount(controls.filteredList)));
  }
  // Nothing matched: the full list, whatever an earlier filter showed.
  if (kept == 0) ShowFullList(controls);
}

void ResetFilter(const SearchControls& controls) {
  if (!ui::HwndGetText(controls.filterBox).empty()) return;
  ShowFullList(controls);
  ui::HwndSetText(controls.statusLabel, ResourceCountText(controls.resultList));
}

}  // namespace search
