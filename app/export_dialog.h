#pragma once
#include <windows.h>

#include <string>

#include "app/file_path.h"

namespace app {

// The standard save dialog for the exported results (CSV files; an existing file is
// replaced only after the user confirms). Empty when the user cancels.
FilePath AskExportPath(HWND owner);

}  // namespace app
