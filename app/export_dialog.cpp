#include "app/export_dialog.h"

#include <commdlg.h>

namespace app {

FilePath AskExportPath(HWND owner) {
  wchar_t path[MAX_PATH] = L"搜索结果.csv";
  static constexpr wchar_t kFilter[] = L"CSV 文件 (*.csv)\0*.csv\0所有文件 (*.*)\0*.*\0";
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = kFilter;
  dialog.lpstrFile = path;
  dialog.nMaxFile = MAX_PATH;
  dialog.lpstrTitle = L"导出全部结果";
  dialog.lpstrDefExt = L"csv";
  dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  return GetSaveFileNameW(&dialog) ? FilePath(std::wstring(path)) : FilePath();
}

}  // namespace app
