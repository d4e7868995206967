#pragma once
// The engines a search may ask: the profiles compiled into the program and the
// ones engines.ini adds or replaces, and the engine chosen in that file.
//
// engines.ini is UTF-8 (with or without a byte-order mark), one "key = value" a
// line under "[engine NAME]" sections, and "[current]" with "engine = NAME". A
// line whose first non-blank character is ";" is a comment. Values run to the end
// of the line and are trimmed; only the keys with a number or a word for a value
// (first, step, link_group, title_group, charset, title_clean, link_decode,
// parallel, delay_ms, max_pages, blocked_empty) may carry a "; comment" after it,
// because addresses, regular expressions, markers and headers may hold ";".
#include <string>
#include <string_view>
#include <vector>

#include "search/engines/engine_profile.h"

namespace search {

inline constexpr char kClassicEngineName[] = "百度（经典）";
inline constexpr char kEnginesFileName[] = "engines.ini";

// Group 1 is a result's link, group 2 its title, in the classic engine's layout.
extern const std::string_view kResultPattern;
// Present on a classic result page while further pages exist.
extern const std::string_view kNextPageMarker;

// The program's first engine: its addresses, pattern and paging as they always were,
// no markers, no headers, no pacing.
const EngineProfile& ClassicEngineProfile();

// The classic engine first, then 百度, 百度（网页）, 360搜索, 必应, 搜狗.
const std::vector<EngineProfile>& BuiltInEngineProfiles();

struct ProfileProblem {
  int line = 0;        // 1-based line of engines.ini
  std::string reason;  // GBK, for the user
};

struct EngineChoice {
  // The built-ins in their order, each replaced in place by a section of the same
  // name; then the file's other profiles in file order.
  std::vector<EngineProfile> profiles;
  // The name in [current] when it names one of `profiles`, else the classic one.
  std::string current;
  // Every broken line and every broken profile once; a broken profile is left out.
  std::vector<ProfileProblem> problems;
};

// Reads engines.ini. The regular expressions are tried with the platform's engine
// on the calling thread (which initialises COM for the time of the call).
EngineChoice ReadEngineProfiles(std::string_view fileTextUtf8);

// The text written when engines.ini is missing: [current] naming the classic engine,
// a comment saying every key, and every built-in profile as comment lines.
std::string DefaultEnginesFileText();

// `fileTextUtf8` with [current] engine set to `nameGbk` (the section or the key added
// when missing); every other byte stays as it was.
std::string WithCurrentEngine(std::string_view fileTextUtf8, std::string_view nameGbk);

// The profile named `nameGbk`, or null.
const EngineProfile* FindEngineProfile(const EngineChoice& choice, std::string_view nameGbk);

}  // namespace search
