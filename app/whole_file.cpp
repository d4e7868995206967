/*
 * Moves whole files between disk and memory in chunks of at most 1 MiB. Reading fills a string
 * sized from the file's length; writing fills a temporary file, flushes it and renames it over the
 * target, removing it if a step fails.
 */
#include "app/whole_file.h"

#include <windows.h>

#include <algorithm>

#include "ui/scoped_handles.h"

namespace app {
namespace {

bool WriteAll(HANDLE file, std::string_view content) {
  while (!content.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(content.size(), 1u << 20));
    DWORD written = 0;
    // A write may take fewer bytes than asked, so the loop advances by `written`; a success with 0
    // bytes counts as failure, or it would never end.
    if (!WriteFile(file, content.data(), chunk, &written, nullptr) || written == 0) return false;
    content.remove_prefix(written);
  }
  return true;
}

}  // namespace

bool FileIsMissing(const FilePath& path) {
  if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) return false;
  const DWORD error = GetLastError();
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

bool ReadWholeFile(const FilePath& path, std::string& content) {
  content.clear();
  ui::UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  LARGE_INTEGER size{};
  // Files above 1 GiB are refused before any memory is reserved for them.
  if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart > (1LL << 30)) return false;
  content.resize(static_cast<size_t>(size.QuadPart));
  size_t filled = 0;
  while (filled < content.size()) {
    DWORD read = 0;
    const DWORD want = static_cast<DWORD>(std::min<size_t>(content.size() - filled, 1u << 20));
    // A failed read is no file: half of it, written back, would lose the rest.
    if (!ReadFile(file.Get(), content.data() + filled, want, &read, nullptr)) {
      content.clear();
      return false;
    }
    // The file ended before the size taken above, as when it was shortened meanwhile; the resize
    // below drops the unfilled tail.
    if (read == 0) break;
    filled += read;
  }
  content.resize(filled);
  return true;
}

bool WriteWholeFile(const FilePath& path, std::string_view content, FileWriteError* error) {
  using Step = FileWriteError::Step;
  // Takes the thread's last error, so it has to run before another system call can change it.
  const auto fail = [error](Step step) {
    if (error) *error = {step, GetLastError()};
    return false;
  };
  // A read-only file is not replaced (Wine's MoveFileEx would replace it anyway).
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return fail(Step::Replace);
  }
  wchar_t temporary[MAX_PATH];
  // With 0 as the number, the call picks an unused name and creates the file, so later failures
  // must delete it.
  if (!GetTempFileNameW(path.Folder().c_str(), L"tw", 0, temporary))
    return fail(Step::CreateTemporary);
  bool written;
  {
    ui::UniqueHandle file(CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    // The handle closes at the end of this block, before the move: it was opened with no sharing,
    // which would block the rename.
    written = file && WriteAll(file.Get(), content) && FlushFileBuffers(file.Get());
  }
  if (written && MoveFileExW(temporary, path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return true;
  const bool result = fail(written ? Step::Replace : Step::Write);  // before DeleteFile resets the code
  DeleteFileW(temporary);
  return result;
}

}  // namespace app
