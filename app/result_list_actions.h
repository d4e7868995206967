#pragma once
// What a user does with the rows of a result list: open a link (double-click,
// Enter), copy (Ctrl+C, the menu), export the whole list (the menu). Driven by the
// list view's own notifications, so it works however the lists are painted.
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>

#include "app/export_dialog.h"
#include "app/link_opener.h"
#include "app/result_rows.h"

namespace app {

// The commands of a result list's menu, in menu order.
enum class ResultCommand { Open = 1, CopyLink, CopyTitleAndLink, CheckLinks, ExportAll };

// Where the actions reach outside the program; tests put recorders here.
struct ResultListSeams {
  LinkOpener openLink = OpenInBrowser;
  std::function<FilePath(HWND owner)> askExportPath = AskExportPath;
};

class ResultListActions {
 public:
  // `details` holds what the lists' rows carry beyond their cells.
  ResultListActions(ResultListSeams seams, const search::RowDetailsStore& details)
      : seams_(std::move(seams)), details_(details) {}

  // A notification from a result list whose windows are owned by `owner`.
  void OnListNotify(HWND owner, const NMHDR& notification);
  // Runs a menu command on `list`: the selected rows, or every row for the export.
  void Run(HWND owner, HWND list, ResultCommand command);
  // What 检查所选链接 does with the selected rows (0-based, top to bottom).
  void OnCheckRows(std::function<void(HWND list, const std::vector<int>& rows)> checkRows) {
    checkRows_ = std::move(checkRows);
  }

 private:
  void OnKeyDown(HWND owner, HWND list, WORD key);
  void ShowMenu(HWND owner, HWND list, POINT screen);
  void OpenRow(HWND list, int row);
  void CopySelected(HWND owner, HWND list, CopiedPart part);
  void ExportAll(HWND owner, HWND list);

  ResultListSeams seams_;
  const search::RowDetailsStore& details_;
  std::function<void(HWND list, const std::vector<int>& rows)> checkRows_;
};

}  // namespace app
