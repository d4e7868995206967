#include "app/engines_file.h"

#include "app/system_error_text.h"
#include "app/whole_file.h"

namespace app {

LoadedEngines LoadEnginesFile(const FilePath& path) {
  LoadedEngines loaded;
  std::string text;
  if (!ReadWholeFile(path, text)) {
    const DWORD error = GetLastError();
    text = search::DefaultEnginesFileText();
    if (FileIsMissing(path)) {
      WriteWholeFile(path, text);
    } else {
      loaded.unreadable = true;
      loaded.readError = error;
    }
  }
  loaded.choice = search::ReadEngineProfiles(text);
  return loaded;
}

std::shared_ptr<const search::EngineProfile> CurrentEngine(const search::EngineChoice& choice) {
  const search::EngineProfile* current = search::FindEngineProfile(choice, choice.current);
  return std::make_shared<const search::EngineProfile>(current ? *current : search::ClassicEngineProfile());
}

std::string EngineProblemsMessage(const FilePath& path,
                                  const std::vector<search::ProfileProblem>& problems) {
  return FileProblemsMessage(path.Gbk() + " 有写错的地方，出错的引擎没有载入，其余照常可用：\r\n", problems);
}

std::string EnginesFileUnreadableMessage(const FilePath& path, DWORD error) {
  return "无法读取 " + path.Gbk() + "：" + SystemErrorText(error) +
         "\r\n\r\n这次使用内置的引擎；这个文件保持原样，不会被改写。";
}

bool SaveCurrentEngine(const FilePath& path, std::string_view nameGbk) {
  std::string text;
  if (!ReadWholeFile(path, text)) {
    if (!FileIsMissing(path)) return false;
    text = search::DefaultEnginesFileText();
  }
  return WriteWholeFile(path, search::WithCurrentEngine(text, nameGbk));
}

}  // namespace app
