#include "search/engine_profiles.h"

#include "search/text_encoding.h"
#include "text/gbk_text.h"

namespace search {
namespace {
EngineProfile Named(std::string name) {
  EngineProfile profile;
  profile.name = std::move(name);
  profile.address = "a";
  profile.result = "r";
  return profile;
}
}  // namespace

const EngineProfile& ClassicEngineProfile() {
  static const EngineProfile classic = Named(kClassicEngineName);
  return classic;
}

const std::vector<EngineProfile>& BuiltInEngineProfiles() {
  static const std::vector<EngineProfile> profiles = {
      ClassicEngineProfile(),
      Named("百度"),
      Named("360搜索"),
      Named("必应"),
  };
  return profiles;
}

EngineChoice ReadEngineProfiles(std::string_view fileTextUtf8) {
  EngineChoice choice;
  choice.profiles = BuiltInEngineProfiles();
  choice.current = kClassicEngineName;
  const std::string gbk = Utf8ToGbk(std::string(fileTextUtf8));
  int lineNumber = 0;
  std::string section;
  for (const std::string& raw : text::SplitText(gbk, "\n")) {
    ++lineNumber;
    std::string line = text::TrimSpaces(text::ReplaceAll(raw, "\r", ""));
    if (line.empty() || line[0] == ';') continue;
    if (line.front() == '[' && line.back() == ']') {
      section = line.substr(1, line.size() - 2);
      if (section.rfind("engine ", 0) == 0) choice.profiles.push_back(Named(section.substr(7)));
      continue;
    }
    const size_t equals = line.find('=');
    if (equals == std::string::npos) {
      choice.problems.push_back({lineNumber, "无法识别的行"});
      continue;
    }
    if (section == "current") choice.current = text::TrimSpaces(line.substr(equals + 1));
  }
  if (!FindEngineProfile(choice, choice.current)) choice.current = kClassicEngineName;
  return choice;
}

std::string DefaultEnginesFileText() { return GbkToUtf8("[current]\nengine = 百度（经典）\n"); }

std::string WithCurrentEngine(std::string_view fileTextUtf8, std::string_view nameGbk) {
  return "[current]\nengine = " + GbkToUtf8(std::string(nameGbk)) + "\n" + std::string(fileTextUtf8);
}

const EngineProfile* FindEngineProfile(const EngineChoice& choice, std::string_view nameGbk) {
  for (const EngineProfile& profile : choice.profiles) {
    if (profile.name == nameGbk) return &profile;
  }
  return nullptr;
}

}  // namespace search
