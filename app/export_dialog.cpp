/*
 * Fills in a save-dialog request and returns the chosen path, or an empty string on cancel or
 * failure.
 */
#include "app/export_dialog.h"

#include <commdlg.h>

namespace app {

std::string AskExportPath(HWND owner) {
  char path[MAX_PATH] = "搜索结果.csv";
  // The literal's own terminator supplies the second null that ends the filter list.
  static constexpr char kFilter[] = "CSV 文件 (*.csv)\0*.csv\0所有文件 (*.*)\0*.*\0";
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = kFilter;
  dialog.lpstrFile = path;
  dialog.nMaxFile = MAX_PATH;
  dialog.lpstrTitle = "导出全部结果";
  dialog.lpstrDefExt = "csv";
  // OFN_NOCHANGEDIR preserves the current directory, on which relative paths depend.
  dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  return GetSaveFileNameA(&dialog) ? std::string(path) : std::string();
}

}  // namespace app
