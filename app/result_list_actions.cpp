/*
 * Turns list-view notifications and menu picks into actions on a result list's rows. Double-click,
 * Enter and Ctrl+C go straight to OpenRow or CopySelected, while a right-click or the menu keys go
 * through ShowMenu, whose pick ends in Run, the public entry for commands. Rows are read from the
 * list when an action runs and are not kept between calls. The browser, the export dialog and the
 * link check are reached through replaceable functions, and an unset one turns its action into
 * nothing.
 */
#include "app/result_list_actions.h"

#include "app/clipboard_text.h"
#include "app/result_export.h"
#include "text/wide_text.h"
#include "ui/list_view.h"
#include "ui/scoped_handles.h"

namespace app {
namespace {

struct MenuItem {
  ResultCommand command;
  const char* text;
};
constexpr MenuItem kMenu[] = {
    {ResultCommand::Open, "打开链接"},
    {ResultCommand::CopyLink, "复制链接"},
    {ResultCommand::CopyTitleAndLink, "复制标题和链接"},
    {ResultCommand::CheckLinks, "检查所选链接"},
    {ResultCommand::ExportAll, "导出全部结果…"},
};

int FirstSelectedRow(HWND list) {
  const std::vector<int> rows = ui::ListSelectedRows(list);
  return rows.empty() ? -1 : rows.front();
}

// GetKeyState sets the high bit while the key is down, which makes the returned short negative.
bool KeyIsDown(int key) { return GetKeyState(key) < 0; }

// Where the keyboard opens the menu: under the selected row, else the list's corner.
POINT MenuPointForKeyboard(HWND list) {
  POINT point{0, 0};
  RECT row{};
  // LVM_GETITEMRECT reads from left which part of the row is wanted, then overwrites the rectangle
  // with client coordinates. A row with left 0 and bottom 40 puts the menu at (16, 40) in the
  // list.
  row.left = LVIR_BOUNDS;
  const int selected = FirstSelectedRow(list);
  if (selected >= 0 && SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(selected),
                                    reinterpret_cast<LPARAM>(&row))) {
    point = {row.left + 16, row.bottom};
  }
  ClientToScreen(list, &point);
  return point;
}

}  // namespace

void ResultListActions::OnListNotify(HWND owner, const NMHDR& notification) {
  HWND list = notification.hwndFrom;
  switch (notification.code) {
    case NM_DBLCLK:
      OpenRow(list, reinterpret_cast<const NMITEMACTIVATE&>(notification).iItem);
      break;
    case NM_RCLICK: {
      // ptAction is relative to the list, but TrackPopupMenu wants screen coordinates.
      POINT point = reinterpret_cast<const NMITEMACTIVATE&>(notification).ptAction;
      ClientToScreen(list, &point);
      ShowMenu(owner, list, point);
      break;
    }
    case LVN_KEYDOWN:
      OnKeyDown(owner, list, reinterpret_cast<const NMLVKEYDOWN&>(notification).wVKey);
      break;
    default:
      break;
  }
}

void ResultListActions::OnKeyDown(HWND owner, HWND list, WORD key) {
  if (key == VK_RETURN) {
    OpenRow(list, FirstSelectedRow(list));
  } else if (key == 'C' && KeyIsDown(VK_CONTROL)) {
    CopySelected(owner, list, CopiedPart::TitleAndLink);
  } else if (key == VK_APPS || (key == VK_F10 && KeyIsDown(VK_SHIFT))) {
    ShowMenu(owner, list, MenuPointForKeyboard(list));
  }
}

void ResultListActions::ShowMenu(HWND owner, HWND list, POINT screen) {
  ui::UniqueMenu menu(CreatePopupMenu());
  if (!menu) return;
  const bool rowSelected = FirstSelectedRow(list) >= 0;
  const bool hasRows = ui::ListRowCount(list) > 0;
  for (const MenuItem& item : kMenu) {
    // The export takes the whole list, so it needs a row but no selection; the other commands work
    // on selected rows.
    const bool enabled = item.command == ResultCommand::ExportAll ? hasRows : rowSelected;
    AppendMenuW(menu.Get(), MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED),
                static_cast<UINT_PTR>(item.command), text::WideArg(item.text).Get());
  }
  // The menu's own message loop keeps serving the search threads while it is open.
  const int chosen = TrackPopupMenu(menu.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY,
                                    screen.x, screen.y, 0, owner, nullptr);
  // With TPM_RETURNCMD the call returns the chosen item's id, or 0 when the menu is dismissed. The
  // commands serve as ids, so none of them may be 0.
  if (chosen != 0) Run(owner, list, static_cast<ResultCommand>(chosen));
}

void ResultListActions::Run(HWND owner, HWND list, ResultCommand command) {
  switch (command) {
    case ResultCommand::Open:
      OpenRow(list, FirstSelectedRow(list));
      break;
    case ResultCommand::CopyLink:
      CopySelected(owner, list, CopiedPart::Link);
      break;
    case ResultCommand::CopyTitleAndLink:
      CopySelected(owner, list, CopiedPart::TitleAndLink);
      break;
    case ResultCommand::CheckLinks:
      if (checkRows_) checkRows_(list, ui::ListSelectedRows(list));
      break;
    case ResultCommand::ExportAll:
      ExportAll(owner, list);
      break;
  }
}

void ResultListActions::OpenRow(HWND list, int row) {
  // The row is -1 when nothing is selected or the double-click missed the rows.
  if (row < 0 || row >= ui::ListRowCount(list)) return;
  const std::string address = BrowserAddress(ReadResultRows(list, {row}, details_).front().link);
  if (!address.empty() && seams_.openLink) seams_.openLink(address);
}

void ResultListActions::CopySelected(HWND owner, HWND list, CopiedPart part) {
  const std::vector<ResultRow> rows = ReadResultRows(list, ui::ListSelectedRows(list), details_);
  // With nothing selected the clipboard keeps what it held.
  if (!rows.empty()) PutTextOnClipboard(owner, CopiedText(rows, part));
}

void ResultListActions::ExportAll(HWND owner, HWND list) {
  if (!seams_.askExportPath) return;
  const FilePath path = seams_.askExportPath(owner);
  if (path.empty()) return;
  // Rows that arrived while the dialog was open are part of the list now: read it here.
  ExportResults(owner, path, ReadAllResultRows(list, details_));
}

}  // namespace app
