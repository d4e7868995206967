#pragma once
// "engines.ini", the engine profiles the user may choose, fix and add: read at
// start-up, written with the built-in profiles when it is missing, and the chosen
// engine written back into its [current] section. A file that is there but cannot
// be read is the user's all the same: it is never written over.
#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/file_path.h"
#include "app/file_problems_message.h"
#include "search/engines/engine_profiles.h"

namespace app {

struct LoadedEngines {
  search::EngineChoice choice;
  // The file exists but could not be read (another program holds it, no permission,
  // a folder of that name): the built-in profiles are used and the file is left alone.
  bool unreadable = false;
  DWORD readError = 0;
};

// The profiles of the file at `path`. A missing file is first written with the
// built-in profiles (a failed write is not an error: the built-ins are used).
LoadedEngines LoadEnginesFile(const FilePath& path);

// The profile to search with: the choice's current one, else the classic engine.
std::shared_ptr<const search::EngineProfile> CurrentEngine(const search::EngineChoice& choice);

// One message for the file's problems: the file, then each line and reason, at most
// kListedProblems of them and how many more there are.
std::string EngineProblemsMessage(const FilePath& path,
                                  const std::vector<search::ProfileProblem>& problems);

// The message for a file that could not be read.
std::string EnginesFileUnreadableMessage(const FilePath& path, DWORD error);

// Makes `nameGbk` the file's current engine, keeping the rest of the file as it is
// now (a missing file becomes the built-ins with that choice). Whole-file write. A
// file that exists but cannot be read is not written: false.
bool SaveCurrentEngine(const FilePath& path, std::string_view nameGbk);

}  // namespace app
