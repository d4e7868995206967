#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "app/result_rows.h"
#include "app/whole_file.h"

namespace app {

// Writes `rows` to `path` as CSV; a failure is reported to the user in a message
// box owned by `owner` that says what failed. The old file is left whole if so.
bool ExportResults(HWND owner, const FilePath& path, const std::vector<ResultRow>& rows);

// The message for a failed export to `path`.
std::string ExportFailureText(const FilePath& path, const FileWriteError& error);

}  // namespace app
