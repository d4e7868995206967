#pragma once
// Whole-file reads and writes of the program's small text files.
#include <string>
#include <string_view>

namespace app {

// The whole content of `path`; false (and `content` empty) when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& content);

// Replaces the whole content of `path` with `content`. The bytes go to a temporary
// file beside it first, which then takes the file's place, so a failed write leaves
// the old file whole. Returns whether the new content is in place.
bool WriteWholeFile(const std::string& path, std::string_view content);

}  // namespace app
