#include "app/engines_file.h"

#include <windows.h>

#include "app/whole_file.h"

namespace app {
namespace {

bool FileIsMissing(const FilePath& path) {
  if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) return false;
  const DWORD error = GetLastError();
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// The file's text, or the built-ins' when it cannot be read.
std::string EnginesFileText(const FilePath& path) {
  std::string text;
  if (ReadWholeFile(path, text)) return text;
  return search::DefaultEnginesFileText();
}

}  // namespace

search::EngineChoice LoadEnginesFile(const FilePath& path) {
  std::string text;
  if (!ReadWholeFile(path, text)) {
    text = search::DefaultEnginesFileText();
    if (FileIsMissing(path)) WriteWholeFile(path, text);
  }
  return search::ReadEngineProfiles(text);
}

std::shared_ptr<const search::EngineProfile> CurrentEngine(const search::EngineChoice& choice) {
  const search::EngineProfile* current = search::FindEngineProfile(choice, choice.current);
  return std::make_shared<const search::EngineProfile>(current ? *current : search::ClassicEngineProfile());
}

std::string EngineProblemsMessage(const FilePath& path,
                                  const std::vector<search::ProfileProblem>& problems) {
  std::string message = path.Gbk() + " 有写错的地方，出错的引擎没有载入，其余照常可用：\r\n";
  for (const search::ProfileProblem& problem : problems) {
    message += "\r\n第 " + std::to_string(problem.line) + " 行：" + problem.reason;
  }
  return message;
}

bool SaveCurrentEngine(const FilePath& path, std::string_view nameGbk) {
  return WriteWholeFile(path, search::WithCurrentEngine(EnginesFileText(path), nameGbk));
}

}  // namespace app
