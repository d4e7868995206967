#pragma once
// "engines.ini", the engine profiles the user may choose, fix and add: read at
// start-up, written with the built-in profiles when it is missing, and the chosen
// engine written back into its [current] section.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/file_path.h"
#include "search/engines/engine_profiles.h"

namespace app {

// The profiles of the file at `path`. A missing file is first written with the
// built-in profiles (a failed write is not an error: the built-ins are used).
search::EngineChoice LoadEnginesFile(const FilePath& path);

// The profile to search with: the choice's current one, else the classic engine.
std::shared_ptr<const search::EngineProfile> CurrentEngine(const search::EngineChoice& choice);

// One message for all of the file's problems: the file, then each line and reason.
std::string EngineProblemsMessage(const FilePath& path,
                                  const std::vector<search::ProfileProblem>& problems);

// Makes `nameGbk` the file's current engine, keeping the rest of the file as it is
// now (a missing file becomes the built-ins with that choice). Whole-file write.
bool SaveCurrentEngine(const FilePath& path, std::string_view nameGbk);

}  // namespace app
