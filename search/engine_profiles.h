#pragma once
// Stand-in for the engine-profile reader (replaced when the reader's branch comes in).
#include <string>
#include <string_view>
#include <vector>

#include "search/engine_profile.h"

namespace search {

inline constexpr char kClassicEngineName[] = "百度（经典）";

const EngineProfile& ClassicEngineProfile();
const std::vector<EngineProfile>& BuiltInEngineProfiles();

struct ProfileProblem {
  int line = 0;
  std::string reason;  // GBK
};

struct EngineChoice {
  std::vector<EngineProfile> profiles;
  std::string current;
  std::vector<ProfileProblem> problems;
};

EngineChoice ReadEngineProfiles(std::string_view fileTextUtf8);
std::string DefaultEnginesFileText();
std::string WithCurrentEngine(std::string_view fileTextUtf8, std::string_view nameGbk);
const EngineProfile* FindEngineProfile(const EngineChoice& choice, std::string_view nameGbk);

}  // namespace search
