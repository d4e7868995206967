#pragma once
// Whole-file reads and writes of the program's small text files.
#include <string>
#include <string_view>

#include "app/file_path.h"

namespace app {

// The whole content of `path`; false (and `content` empty) when it cannot be read.
bool ReadWholeFile(const FilePath& path, std::string& content);

// Whether `path` names nothing at all (not a file that is there but cannot be read).
bool FileIsMissing(const FilePath& path);

// Which step of a whole-file write failed, with the system's error code.
struct FileWriteError {
  enum class Step { CreateTemporary, Write, Replace };
  Step step = Step::CreateTemporary;
  unsigned long code = 0;
};

// Replaces the whole content of `path` with `content`. The bytes go to a temporary
// file beside it first, which then takes the file's place, so a failed write leaves
// the old file whole. Returns whether the new content is in place; when not, and
// `error` is given, it says what failed.
bool WriteWholeFile(const FilePath& path, std::string_view content,
                    FileWriteError* error = nullptr);

}  // namespace app
