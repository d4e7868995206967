/*
 * Turns rows into CSV text, hands it to the whole-file writer and, if that fails, builds a message
 * from the step that failed and the system's error code.
 */
#include "app/result_export.h"

#include "app/message_box.h"
#include "app/system_error_text.h"

namespace app {
std::string ExportFailureText(const FilePath& path, const FileWriteError& error) {
  std::string what;
  switch (error.step) {
    case FileWriteError::Step::CreateTemporary:
      what = "无法在文件夹“" + path.Folder().Gbk() + "”中创建临时文件。";
      break;
    case FileWriteError::Step::Write:
      what = "无法把结果写入文件夹“" + path.Folder().Gbk() + "”中的临时文件。";
      break;
    // Only this step names the target file itself; the other two concern the temporary file, so
    // they name the folder.
    case FileWriteError::Step::Replace:
      what = "无法用导出的结果替换文件“" + path.Gbk() + "”，原文件保持不变。";
      break;
  }
  return "导出失败：" + what + "\r\n\r\n" + SystemErrorText(error.code);
}

bool ExportResults(HWND owner, const FilePath& path, const std::vector<ResultRow>& rows) {
  FileWriteError error;
  if (WriteWholeFile(path, ResultsCsv(rows), &error)) return true;
  ShowSkinnedMessageBox(owner, ExportFailureText(path, error), "导出全部结果", MB_OK | MB_ICONERROR);
  return false;
}

}  // namespace app
