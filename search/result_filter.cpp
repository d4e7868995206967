#include "search/result_filter.h"

#include "search/result_columns.h"
#include "text/gbk_text.h"
#include "ui/control_state.h"
#include "ui/list_view.h"

namespace search {
namespace {


void ShowFilteredList(const SearchControls& controls, bool filtered) {
  ui::HwndSetVisible(controls.filteredList, filtered);
  ui::HwndSetVisible(controls.resultList, !filtered);
}

}  // namespace

void ShowFullList(const SearchControls& controls) { ShowFilteredList(controls, false); }

std::string ResourceCountText(HWND list, const LinkTally& tally) {
  std::string text = "资源数：" + std::to_string(ui::ListRowCount(list));
  if (!tally.counted) return text;
  return text + "　有效 " + std::to_string(tally.alive) + "　失效 " + std::to_string(tally.dead) + "　待查 " +
         std::to_string(tally.waiting);
}

int CopyToFilteredList(const SearchControls& controls, int row, int number) {
  // The copy names the row's details, which stay where they are.
  const int copy = ui::ListAppendRow(controls.filteredList, std::to_string(number),
                                     ui::ListGetRowData(controls.resultList, row));
  for (const int column : {kTitleColumn, kLinkColumn, kCodeColumn, kStateColumn})
    ui::ListSetCell(controls.filteredList, copy, column, ui::ListGetCell(controls.resultList, row, column));
  return copy;
}

void DropFromFilteredList(const SearchControls& controls, int row) {
  ui::ListDeleteRow(controls.filteredList, row);
  const int rows = ui::ListRowCount(controls.filteredList);
  for (int after = row; after < rows; ++after)
    ui::ListSetCell(controls.filteredList, after, kNumberColumn, std::to_string(after + 1));
}

void ApplyFilter(const SearchControls& controls, const RowKeep& keep) {
  ui::ListDeleteAllRows(controls.filteredList);
  int kept = 0;
  const int rows = ui::ListRowCount(controls.resultList);
  for (int row = 0; row < rows; ++row) {
    const std::string title = ui::ListGetCell(controls.resultList, row, kTitleColumn);
    const std::string filter = ui::HwndGetText(controls.filterBox);
    // Case-sensitive, character-aware; an empty filter is held by every non-empty title.
    if (text::FindText(title, filter) < 1) continue;
    if (keep && !keep(controls.resultList, row)) continue;
    ShowFilteredList(controls, true);
    CopyToFilteredList(controls, row, ++kept);
    ui::HwndSetText(controls.promptLabel,
                    "结果：" + std::to_string(ui::ListRowCount(controls.filteredList)));
  }
  // Nothing matched: the full list, whatever an earlier filter showed; unless rows
  // are held back, when an empty list says that none is left.
  if (keep) {
    ShowFilteredList(controls, true);
    ui::HwndSetText(controls.promptLabel, "结果：" + std::to_string(kept));
  } else if (kept == 0) {
    ShowFullList(controls);
  }
}

void ResetFilter(const SearchControls& controls, const LinkTally& tally) {
  if (!ui::HwndGetText(controls.filterBox).empty()) return;
  ShowFullList(controls);
  ui::HwndSetText(controls.statusLabel, ResourceCountText(controls.resultList, tally));
}

}  // namespace search
