// engines.ini read into profiles. The file is taken apart in UTF-8, where no byte of
// a Chinese character can pass for "[", "]", "=", "{", "}" or "|" as a GBK
// character's second byte can; each value is converted to GBK once it is cut out.
#include <optional>
#include <set>
#include <tuple>

#include "regex/regex_object.h"
#include "search/engines/engine_profile_words.h"
#include "search/engines/engine_profiles.h"
#include "search/engines/pattern_walk.h"
#include "search/text_encoding.h"
#include "text/gbk_text.h"
#include "text/ini_text.h"

namespace search {
namespace {

constexpr int kLargestNumber = 1000000;

bool StartsWithWord(std::string_view text, std::string_view lowerWord) {
  return text.size() >= lowerWord.size() && text::LowerAscii(text.substr(0, lowerWord.size())) == lowerWord;
}

std::string Gbk(std::string_view utf8) { return Utf8ToGbk(utf8); }

// Where a text value seems to go on with a comment: a ";" after a blank, at the end
// or before another blank. Such a value is refused rather than read with the
// comment in it.
bool SeemsCommented(std::string_view value) {
  for (size_t at = value.find(';'); at != std::string_view::npos; at = value.find(';', at + 1)) {
    if (at > 0 && text::IsIniBlank(value[at - 1]) && (at + 1 == value.size() || text::IsIniBlank(value[at + 1])))
      return true;
  }
  return false;
}

// The [current] engine's name: what stands before a "; comment".
std::string_view EngineNameOf(std::string_view value) {
  for (size_t at = value.find(';'); at != std::string_view::npos; at = value.find(';', at + 1)) {
    if (at == 0 || text::IsIniBlank(value[at - 1])) return text::IniTrimmed(value.substr(0, at));
  }
  return value;
}

// Groups of a regular expression: "(" not escaped, not in a class, not "(?".
int GroupCount(std::string_view pattern) {
  int groups = 0;
  ForEachBareCharacter(pattern, [&](size_t at) {
    if (pattern[at] == '(' && (at + 1 >= pattern.size() || pattern[at + 1] != '?')) ++groups;
    return true;
  });
  return groups;
}

constexpr char kCommentProblem[] = "行尾的 ; 之后是注释吗？";

std::vector<std::string> ListOf(std::string_view value) {
  std::vector<std::string> items;
  for (const std::string_view item : text::IniPieces(value, '|')) items.push_back(Gbk(item));
  return items;
}

// An empty reason: the address is well formed. `placeholders` are the names allowed.
std::string AddressProblem(std::string_view key, std::string_view address,
                           std::initializer_list<std::string_view> placeholders) {
  if (!StartsWithWord(address, "http://") && !StartsWithWord(address, "https://"))
    return std::string(key) + " 应以 http:// 或 https:// 开头";
  for (size_t at = address.find('{'); at != std::string_view::npos; at = address.find('{', at + 1)) {
    const size_t close = address.find('}', at);
    if (close == std::string_view::npos) return std::string(key) + " 中的 { 没有配对的 }";
    const std::string_view name = address.substr(at + 1, close - at - 1);
    bool known = false;
    for (const std::string_view allowed : placeholders) known = known || name == allowed;
    if (!known) return std::string(key) + " 中有未知的占位符 {" + Gbk(name) + "}";
  }
  return {};
}

struct Section {
  enum class Kind { None, Current, Engine, Ignored };
  Kind kind = Kind::None;
  int line = 0;
  EngineProfile profile;
  bool broken = false;
  std::set<std::string> keys;  // seen so far, to refuse a key given twice
  // Lines of the keys checked once the section is whole.
  int resultLine = 0;
  int linkGroupLine = 0;
  int titleGroupLine = 0;
  struct PatternLine {
    int line;
    std::string key;
    std::string pattern;
  };
  std::vector<PatternLine> patterns;  // checked as regular expressions unless the format is json
};

class EnginesFileReader {
 public:
  EngineChoice Read(std::string_view text);

 private:
  void ReadLine(std::string_view line);
  void OpenSection(std::string_view inner);
  void CloseSection();
  void ReadKey(std::string_view key, std::string_view value);
  // An empty reason: the key was taken into the profile.
  std::string ApplyKey(EngineProfile& profile, std::string_view key, std::string_view value);
  std::string RegexProblem(std::string_view key, std::string_view pattern);
  void Problem(int line, std::string reason) { choice_.problems.push_back({line, std::move(reason)}); }

  regex::RegexObject checker_;  // initialises COM on this thread while the read lasts
  EngineChoice choice_;
  std::vector<EngineProfile> fileProfiles_;
  std::vector<std::pair<std::string, int>> sectionLines_;  // engine name, line of its section
  std::optional<std::string> current_;
  Section section_;
  int line_ = 0;
};

EngineChoice EnginesFileReader::Read(std::string_view text) {
  for (const std::string_view line : text::IniLines(text)) {
    ++line_;
    ReadLine(line);
  }
  CloseSection();

  choice_.profiles = BuiltInEngineProfiles();
  for (EngineProfile& profile : fileProfiles_) {
    bool replaced = false;
    for (EngineProfile& builtIn : choice_.profiles) {
      if (builtIn.name != profile.name) continue;
      builtIn = profile;
      replaced = true;
    }
    if (!replaced) choice_.profiles.push_back(std::move(profile));
  }
  choice_.current = current_ && FindEngineProfile(choice_, *current_) ? *current_ : kClassicEngineName;
  return std::move(choice_);
}

void EnginesFileReader::ReadLine(std::string_view raw) {
  const text::IniLine line = text::ReadIniLine(raw);
  switch (line.kind) {
    case text::IniLine::Kind::Nothing:
      return;
    case text::IniLine::Kind::UnclosedSection:
      // Its keys belong to no section the reader knows.
      Problem(line_, "节名缺少 ]");
      CloseSection();
      section_ = Section{};
      section_.kind = Section::Kind::Ignored;
      return;
    case text::IniLine::Kind::Section:
      CloseSection();
      OpenSection(line.name);
      return;
    case text::IniLine::Kind::Other:
      Problem(line_, "这一行既不是“键 = 值”，也不是 [节名]");
      section_.broken = true;
      return;
    case text::IniLine::Kind::Key:
      ReadKey(text::LowerAscii(line.name), line.value);
      return;
  }
}

void EnginesFileReader::OpenSection(std::string_view inner) {
  section_ = Section{};
  section_.line = line_;
  if (text::LowerAscii(inner) == "current") {
    section_.kind = Section::Kind::Current;
    return;
  }
  const bool engine = StartsWithWord(inner, "engine") && (inner.size() == 6 || text::IsIniBlank(inner[6]));
  if (!engine) {
    Problem(line_, "未知的节 [" + Gbk(inner) + "]");
    section_.kind = Section::Kind::Ignored;
    return;
  }
  const std::string name = Gbk(text::IniTrimmed(inner.substr(6)));
  section_.kind = Section::Kind::Ignored;
  if (name.empty()) {
    Problem(line_, "[engine] 节缺少引擎的名称");
    return;
  }
  for (const auto& [earlier, line] : sectionLines_) {
    if (earlier != name) continue;
    Problem(line_, "引擎“" + name + "”已在第 " + std::to_string(line) + " 行定义");
    return;
  }
  sectionLines_.emplace_back(name, line_);
  section_.kind = Section::Kind::Engine;
  section_.profile.name = name;
}

void EnginesFileReader::CloseSection() {
  if (section_.kind != Section::Kind::Engine || section_.broken) return;
  const EngineProfile& profile = section_.profile;
  const bool json = profile.format == PageFormat::Json;
  bool broken = false;
  if (!json) {
    for (const Section::PatternLine& pattern : section_.patterns) {
      if (std::string reason = RegexProblem(pattern.key, pattern.pattern); !reason.empty()) {
        Problem(pattern.line, reason);
        broken = true;
      }
    }
  }
  if (!json && !profile.result.empty()) {
    const int groups = GroupCount(profile.result);
    for (const auto& [line, value, key] : {std::tuple{section_.linkGroupLine, profile.linkGroup, "link_group"},
                                           std::tuple{section_.titleGroupLine, profile.titleGroup, "title_group"}}) {
      if (value <= groups) continue;
      Problem(line > 0 ? line : section_.resultLine,
              std::string(key) + " 是 " + std::to_string(value) + "，但 result 只有 " + std::to_string(groups) + " 组");
      broken = true;
    }
  }
  if (broken) return;
  const std::string named = "引擎“" + profile.name + "”";
  std::string missing;
  if (profile.address.empty()) {
    missing = "缺少 address";
  } else if (json && (profile.items.empty() || profile.link.empty() || profile.title.empty())) {
    missing = "format = json 须有 items、link 和 title";
  } else if (!json && profile.result.empty() && profile.block.empty()) {
    missing = "缺少 result 或 block";
  } else if (!json && !profile.block.empty() && (profile.link.empty() || profile.title.empty())) {
    missing = "有 block，还须有 link 和 title";
  }
  if (!missing.empty()) {
    Problem(section_.line, named + missing);
    return;
  }
  fileProfiles_.push_back(profile);
}

void EnginesFileReader::ReadKey(std::string_view key, std::string_view value) {
  const std::string keyGbk = Gbk(key);
  switch (section_.kind) {
    case Section::Kind::None:
      Problem(line_, "键 " + keyGbk + " 不在任何节中");
      return;
    case Section::Kind::Ignored:
      return;
    case Section::Kind::Current:
      if (key != "engine") {
        Problem(line_, "[current] 中只有 engine 这个键，没有 " + keyGbk);
      } else if (current_) {
        Problem(line_, "键 engine 重复");
      } else {
        current_ = Gbk(EngineNameOf(value));
      }
      return;
    case Section::Kind::Engine:
      break;
  }
  std::string reason;
  const bool repeatable = key == "header" || key == "link" || key == "title" || key == "snippet";
  if (!repeatable && !section_.keys.insert(std::string(key)).second) {
    reason = "键 " + keyGbk + " 重复";
  } else {
    reason = ApplyKey(section_.profile, key, value);
  }
  if (reason.empty()) return;
  Problem(line_, reason);
  section_.broken = true;
}

std::string EnginesFileReader::ApplyKey(EngineProfile& profile, std::string_view key, std::string_view value) {
  const std::string keyGbk = Gbk(key);
  struct NumberKey {
    std::string_view name;
    int EngineProfile::*field;
    int least;
  };
  static constexpr NumberKey kNumberKeys[] = {
      {"first", &EngineProfile::first, 0},         {"step", &EngineProfile::step, 0},
      {"link_group", &EngineProfile::linkGroup, 1}, {"title_group", &EngineProfile::titleGroup, 1},
      {"parallel", &EngineProfile::parallel, 0},    {"delay_ms", &EngineProfile::delayMs, 0},
      {"max_pages", &EngineProfile::maxPages, 1},   {"resolve_delay_ms", &EngineProfile::resolveDelayMs, 0},
  };
  struct SwitchKey {
    std::string_view name;
    bool EngineProfile::*field;
  };
  static constexpr SwitchKey kSwitchKeys[] = {
      {"blocked_empty", &EngineProfile::blockedWhenEmpty}, {"same_host", &EngineProfile::sameHost},
      {"until_empty", &EngineProfile::untilEmpty},         {"follow_redirects", &EngineProfile::followRedirects},
  };
  static constexpr std::string_view kTextKeys[] = {"address", "prime", "result", "block", "link", "title", "snippet",
                                                   "next", "no_results", "blocked", "skip", "resolve", "items",
                                                   "blocked_field"};
  for (const std::string_view text : kTextKeys) {
    if (key == text && SeemsCommented(value)) return keyGbk + " " + kCommentProblem;
  }
  for (const NumberKey& number : kNumberKeys) {
    if (key != number.name) continue;
    const std::optional<int> read = text::IniNumber(text::IniWithoutComment(value));
    if (!read || *read < number.least || *read > kLargestNumber)
      return keyGbk + " 应为 " + std::to_string(number.least) + " 到 " + std::to_string(kLargestNumber) + " 的整数";
    profile.*number.field = *read;
    if (key == "link_group") section_.linkGroupLine = line_;
    if (key == "title_group") section_.titleGroupLine = line_;
    return {};
  }
  const std::string word = text::LowerAscii(text::IniWithoutComment(value));
  for (const SwitchKey& flag : kSwitchKeys) {
    if (key != flag.name) continue;
    if (word != "0" && word != "1") return keyGbk + " 应为 0 或 1";
    profile.*flag.field = word == "1";
    return {};
  }
  if (key == "format") {
    const std::optional<PageFormat> format = FormatOfWord(word);
    if (!format) return "format 应为 html 或 json";
    profile.format = *format;
  } else if (key == "blocked_status") {
    std::vector<int> statuses;
    for (const std::string& item : ListOf(text::IniWithoutComment(value))) {
      const std::optional<int> status = text::IniNumber(item);
      if (!status || *status < 100 || *status > 599) return "blocked_status 应为 100 到 599 的状态码，多个用 | 分开";
      statuses.push_back(*status);
    }
    profile.blockedStatus = std::move(statuses);
  } else if (key == "charset") {
    const std::optional<PageCharset> charset = CharsetOfWord(word);
    if (!charset) return "charset 应为 utf-8 或 gbk";
    profile.charset = *charset;
  } else if (key == "title_clean") {
    const std::optional<TitleClean> clean = TitleCleanOfWord(word);
    if (!clean) return "title_clean 应为 em 或 text";
    profile.titleClean = *clean;
  } else if (key == "link_decode") {
    const std::optional<LinkDecode> decode = LinkDecodeOfWord(word);
    if (!decode) return "link_decode 应为 none、entities 或 bing";
    profile.linkDecode = *decode;
  } else if (key == "address") {
    if (std::string reason = value.empty() ? std::string() : AddressProblem("address", value, {"site", "keyword", "offset", "page"});
        !reason.empty())
      return reason;
    profile.address = Gbk(value);
  } else if (key == "prime") {
    if (!value.empty()) {
      if (std::string reason = AddressProblem("prime", value, {}); !reason.empty()) return reason;
    }
    profile.prime = Gbk(value);
  } else if (key == "result" || key == "block") {
    std::string pattern = Gbk(value);
    if (key == "result") section_.resultLine = line_;
    section_.patterns.push_back({line_, std::string(key), pattern});
    (key == "result" ? profile.result : profile.block) = std::move(pattern);
  } else if (key == "link" || key == "title" || key == "snippet") {
    if (value.empty()) return keyGbk + " 不能为空";
    std::string pattern = Gbk(value);
    section_.patterns.push_back({line_, std::string(key), pattern});
    (key == "link" ? profile.link : key == "title" ? profile.title : profile.snippet).push_back(std::move(pattern));
  } else if (key == "items") {
    profile.items = Gbk(value);
  } else if (key == "blocked_field") {
    const size_t equals = value.find('=');
    if (!value.empty() && (equals == std::string_view::npos || equals == 0))
      return "blocked_field 应为“路径=值”";
    profile.blockedField = Gbk(value);
  } else if (key == "skip") {
    profile.skip = ListOf(value);
  } else if (key == "resolve") {
    profile.resolve = ListOf(value);
  } else if (key == "next") {
    profile.next = Gbk(value);
  } else if (key == "no_results") {
    profile.noResults = ListOf(value);
  } else if (key == "blocked") {
    profile.blocked = ListOf(value);
  } else if (key == "header") {
    const std::optional<text::IniHeader> header = text::IniHeaderLine(value);
    if (!header) return "header 应为“名称: 值”";
    profile.headers.push_back(Gbk(header->name) + ": " + Gbk(header->value));
  } else {
    return "未知的键 " + keyGbk;
  }
  return {};
}

std::string EnginesFileReader::RegexProblem(std::string_view key, std::string_view pattern) {
  if (pattern.empty() || checker_.Create(pattern, "-")) return {};
  return std::string(key) + " 的正则表达式无法使用";
}

}  // namespace

EngineChoice ReadEngineProfiles(std::string_view fileTextUtf8) { return EnginesFileReader().Read(fileTextUtf8); }

const EngineProfile* FindEngineProfile(const EngineChoice& choice, std::string_view nameGbk) {
  for (const EngineProfile& profile : choice.profiles) {
    if (profile.name == nameGbk) return &profile;
  }
  return nullptr;
}

}  // namespace search
