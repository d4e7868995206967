#pragma once
// "settings.ini" beside engines.ini: the window's switches that outlive a run, in
// a [current] section like engines.ini's (UTF-8, "key = value", ";" comments).
// Today one key: check_links = 1 or 0 (检查链接).
#include <string>

#include "app/file_path.h"

namespace app {

inline constexpr char kSettingsFileName[] = "settings.ini";

// check_links of the file; `otherwise` when the file or the key is missing or unreadable.
bool ReadCheckLinks(const FilePath& path, bool otherwise = true);
// Writes check_links, keeping the file's other lines. False when it could not.
bool SaveCheckLinks(const FilePath& path, bool on);

}  // namespace app
