// checks.ini read into each service's rules. The file is taken apart in UTF-8 (no
// byte of a Chinese character passes for "[", "]", "=", "|" or "&" there); the
// rules keep their texts in UTF-8, as the answers they are compared with come.
#include <optional>
#include <set>

#include "links/check_rules.h"
#include "links/service_checks.h"
#include "text/code_pages.h"
#include "text/gbk_text.h"
#include "text/ini_text.h"

namespace links {
namespace {

// Ten minutes. ApplyKey both checks against this limit and prints it in its message.
constexpr int kLongestSpacingMs = 600000;

// For service names and for reasons shown to the user; matcher texts, addresses and bodies stay in
// UTF-8 and must not pass through here.
std::string Gbk(std::string_view utf8) { return text::Utf8ToGbk(utf8); }

// Shared by step names and address placeholders. Keys arrive in lower case from ReadLine, so
// "Page.address" gives the valid step "page"; values keep their case, so a placeholder {Id} is
// refused.
bool IsPlainName(std::string_view name) {
  if (name.empty()) return false;
  for (const char ch : name)
    if (!((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_')) return false;
  return true;
}

struct OutcomeWord {
  std::string_view word;
  Outcome outcome;
};
// The part of a key after the step name, in lower case because keys are lowered before the lookup.
// Outcome::None has no word, so a file cannot set matchers for it.
constexpr OutcomeWord kOutcomeWords[] = {
    {"ratelimited", Outcome::RateLimited}, {"captcha", Outcome::Captcha},     {"cancelled", Outcome::Cancelled},
    {"expired", Outcome::Expired},         {"violating", Outcome::Violating}, {"notfound", Outcome::NotFound},
    {"empty", Outcome::Empty},             {"code", Outcome::NeedsCode},      {"alive", Outcome::Alive},
    {"next", Outcome::Next},
};

std::optional<Outcome> OutcomeOfWord(std::string_view word) {
  for (const OutcomeWord& known : kOutcomeWords)
    if (known.word == word) return known.outcome;
  return std::nullopt;
}

// An empty reason: `token` was read into `matcher`.
std::string ReadMatcher(std::string_view token, Matcher& matcher) {
  // One "!" is cut, with the blanks after it, so "! status=404" reads like "!status=404". A second
  // "!" stays in the token and ends up as an unknown condition.
  if (token.starts_with('!')) {
    matcher.negated = true;
    token = text::IniTrimmed(token.substr(1));
  }
  // Copies `token` as it stands here, so it has to follow the cut of "!".
  const auto after = [token](std::string_view prefix) { return std::string(token.substr(prefix.size())); };
  if (token == "empty") {
    matcher.kind = Matcher::Kind::Empty;
  } else if (token.starts_with("status=")) {
    const std::optional<int> status = text::IniNumber(token.substr(7));
    if (!status || *status < 100 || *status > 599) return "status= 后应为 100 到 599 的状态码";
    matcher.kind = Matcher::Kind::Status;
    matcher.status = *status;
  } else if (token.starts_with("text=")) {
    matcher.kind = Matcher::Kind::Text;
    matcher.what = after("text=");
  } else if (token.starts_with("location=")) {
    matcher.kind = Matcher::Kind::Location;
    matcher.what = after("location=");
  } else if (token.starts_with("header=")) {
    matcher.kind = Matcher::Kind::Header;
    matcher.what = after("header=");
  } else if (token.starts_with("cookie=")) {
    matcher.kind = Matcher::Kind::Cookie;
    matcher.what = after("cookie=");
  } else if (token.starts_with("json:")) {
    const std::string_view rest = token.substr(5);
    const size_t equals = rest.find('=');
    // The first "=" splits path from value: "json:data.0.state=a=b" gives path "data.0.state" and
    // value "a=b". Without "=" the whole rest is the path and the matcher tests presence;
    // "json:code=" is still a value test, against an empty value.
    matcher.what = std::string(text::IniTrimmed(rest.substr(0, equals)));
    matcher.kind = equals == std::string_view::npos ? Matcher::Kind::JsonPresent : Matcher::Kind::JsonValue;
    if (equals != std::string_view::npos) matcher.value = std::string(text::IniTrimmed(rest.substr(equals + 1)));
    if (matcher.what.empty()) return "json: 后缺少路径";
  } else {
    return "不认识的条件“" + Gbk(token) + "”（应为 status=、text=、json:、location=、header=、cookie= 或 empty）";
  }
  // An empty substring is found in every text, so such a matcher would hold for any answer. Status
  // and Empty leave `what` empty by design, and a JSON path has been checked above.
  if (matcher.what.empty() && (matcher.kind == Matcher::Kind::Text || matcher.kind == Matcher::Kind::Location ||
                               matcher.kind == Matcher::Kind::Header || matcher.kind == Matcher::Kind::Cookie))
    return "条件“" + Gbk(token) + "”缺少要找的文字";
  return {};
}

std::string ReadAlternatives(std::string_view value, std::vector<MatcherAlternative>& alternatives) {
  // "status=404|status=200&text=gone" becomes two alternatives, the first with one matcher and the
  // second with two.
  for (const std::string_view alternative : text::IniPieces(value, '|')) {
    MatcherAlternative all;
    for (const std::string_view token : text::IniPieces(alternative, '&')) {
      Matcher matcher;
      // Alternatives read before the bad token stay in the list; that does no harm, since ReadKey
      // then marks the section broken and CloseSection drops it.
      if (std::string reason = ReadMatcher(token, matcher); !reason.empty()) return reason;
      all.push_back(std::move(matcher));
    }
    // An alternative without matchers would have nothing left to fail, so it is not stored.
    if (!all.empty()) alternatives.push_back(std::move(all));
  }
  if (alternatives.empty()) return "没有条件";
  return {};
}

std::string ReadSources(std::string_view value, std::vector<std::string>& sources) {
  for (const std::string_view source : text::IniPieces(value, '|')) {
    const bool between = source.starts_with("between=") && source.find("...") != std::string_view::npos;
    // "json:" alone is five characters and names no path. Accepted sources are stored with their
    // prefix, which tells the two kinds apart later.
    if (!between && !(source.starts_with("json:") && source.size() > 5))
      return "“" + Gbk(source) + "”应为 json:路径 或 between=左边...右边";
    sources.emplace_back(source);
  }
  return {};
}

std::string AddressProblem(std::string_view address) {
  const std::string lower = text::LowerAscii(address.substr(0, 8));
  if (!lower.starts_with("http://") && !lower.starts_with("https://")) return "address 应以 http:// 或 https:// 开头";
  for (size_t at = address.find('{'); at != std::string_view::npos; at = address.find('{', at + 1)) {
    const size_t close = address.find('}', at);
    if (close == std::string_view::npos) return "address 中的 { 没有配对的 }";
    if (!IsPlainName(address.substr(at + 1, close - at - 1)))
      return "address 中的占位符 {" + Gbk(address.substr(at + 1, close - at - 1)) + "} 应由小写字母、数字和 _ 组成";
  }
  return {};
}

// What has been gathered since the last section header. It reaches the result only if it is still
// unbroken when CloseSection runs; assigning Section{} clears flags, rules and seen keys together.
struct Section {
  bool open = false;
  bool broken = false;
  int line = 0;
  CheckRules rules;
  std::set<std::string> keys;  // seen so far, to refuse a key given twice
};

// Reads the text in one pass: ReadLine sorts lines into headers and keys, ReadKey fills section_,
// and CloseSection moves an intact section to fileRules_. Problems are collected along the way and
// do not stop the reading. An object serves one Read, which moves the result out.
class ChecksFileReader {
 public:
  explicit ChecksFileReader(bool overBuiltIns) : overBuiltIns_(overBuiltIns) {}
  CheckRulesSet Read(std::string_view text);

 private:
  void ReadLine(std::string_view line);
  void OpenSection(std::string_view name);
  void CloseSection();
  void ReadKey(std::string_view key, std::string_view value);
  std::string ApplyKey(CheckRules& rules, std::string_view key, std::string_view value);
  void Problem(int line, std::string reason) { set_.problems.push_back({line, std::move(reason)}); }

  bool overBuiltIns_;
  CheckRulesSet set_;
  // Sections that closed intact, in file order; they are merged with the built-ins only after the
  // last line.
  std::vector<CheckRules> fileRules_;
  // GBK name and header line of each section accepted so far. Entries are made on opening, so a
  // section that later breaks still blocks a second one of the same name.
  std::vector<std::pair<std::string, int>> sectionLines_;
  Section section_;
  bool ignoring_ = false;  // inside a section that is not taken
  int line_ = 0;
};

CheckRulesSet ChecksFileReader::Read(std::string_view text) {
  for (const std::string_view line : text::IniLines(text)) {
    // Counted before the line is read, which makes the reported numbers 1-based.
    ++line_;
    ReadLine(line);
  }
  // No header follows the last section, so it is closed here; without this its rules would be
  // missing from the merge below.
  CloseSection();
  // The built-in text goes through the same parser with overBuiltIns_ false, which is what keeps
  // this call from recursing further.
  if (overBuiltIns_) set_.services = ReadCheckRulesOnly(BuiltInCheckRulesText()).services;
  for (CheckRules& rules : fileRules_) {
    bool replaced = false;
    for (CheckRules& builtIn : set_.services) {
      if (builtIn.serviceName != rules.serviceName) continue;
      // The whole entry is overwritten in place: its position in the list stays, and steps the
      // file does not mention are gone rather than inherited.
      builtIn = rules;
      replaced = true;
    }
    if (!replaced) set_.services.push_back(std::move(rules));
  }
  return std::move(set_);
}

void ChecksFileReader::ReadLine(std::string_view raw) {
  const text::IniLine line = text::ReadIniLine(raw);
  switch (line.kind) {
    case text::IniLine::Kind::Nothing:
      return;
    case text::IniLine::Kind::UnclosedSection:
      CloseSection();
      Problem(line_, "节名缺少 ]");
      // Keys below the bad header would otherwise each be reported as standing outside a section.
      ignoring_ = true;
      return;
    case text::IniLine::Kind::Section:
      CloseSection();
      OpenSection(line.name);
      return;
    case text::IniLine::Kind::Other:
      Problem(line_, "这一行既不是“键 = 值”，也不是 [节名]");
      // Before the first header this marks a section_ that is not open; OpenSection resets it, so
      // the next section starts unbroken.
      section_.broken = true;
      return;
    case text::IniLine::Kind::Key:
      // Only the key is lowered; values may hold case-sensitive paths and texts.
      ReadKey(text::LowerAscii(line.name), line.value);
      return;
  }
}

void ChecksFileReader::OpenSection(std::string_view nameUtf8) {
  section_ = Section{};
  // Set ahead of the checks so that both early returns leave the refused section's keys ignored.
  ignoring_ = true;
  const std::string name = Gbk(nameUtf8);
  if (ServiceNamed(name) == Service::None) {
    Problem(line_, "未知的节 [" + name + "]（节名应是网盘的名称，如 [百度网盘]）");
    return;
  }
  for (const auto& [earlier, line] : sectionLines_) {
    if (earlier != name) continue;
    Problem(line_, "“" + name + "”已在第 " + std::to_string(line) + " 行定义");
    return;
  }
  sectionLines_.emplace_back(name, line_);
  ignoring_ = false;
  section_.open = true;
  section_.line = line_;
  section_.rules.serviceName = name;
}

void ChecksFileReader::CloseSection() {
  // A broken section already has its problem on record, so it is dropped without another.
  if (!section_.open || section_.broken) {
    section_ = Section{};
    return;
  }
  // Any key creates its step, so "page.alive" alone gives a step "page" with no address. Keys may
  // come in any order, so this can only be judged at the end. The first such step by name is
  // reported, at the header's line, and the whole section is dropped.
  for (const auto& [stepName, step] : section_.rules.steps) {
    if (!step.address.empty()) continue;
    Problem(section_.line, "“" + section_.rules.serviceName + "”的步骤 " + stepName + " 缺少 address");
    section_ = Section{};
    return;
  }
  fileRules_.push_back(std::move(section_.rules));
  section_ = Section{};
}

void ChecksFileReader::ReadKey(std::string_view key, std::string_view value) {
  // Must come before the test for an open section: a refused header leaves none open, and its keys
  // would be reported one by one.
  if (ignoring_) return;
  const std::string keyGbk = Gbk(key);
  if (!section_.open) {
    Problem(line_, "键 " + keyGbk + " 不在任何节中");
    return;
  }
  std::string reason;
  // Header keys skip the set, since a step may send several. For the rest a failed insert means a
  // repeat; keys are already in lower case, so "Page.Body" repeats "page.body".
  if (!key.ends_with(".header") && !section_.keys.insert(std::string(key)).second) {
    reason = "键 " + keyGbk + " 重复";
  } else {
    reason = ApplyKey(section_.rules, key, value);
  }
  if (reason.empty()) return;
  Problem(line_, reason);
  // Later keys are still read and checked, so one pass reports all the section's bad lines even
  // though its rules will be dropped.
  section_.broken = true;
}

// Stores one key's value in `rules` and returns an empty string, or returns the reason it was
// refused, in GBK.
std::string ChecksFileReader::ApplyKey(CheckRules& rules, std::string_view key, std::string_view value) {
  const std::string keyGbk = Gbk(key);
  if (key == "spacing_ms") {
    // Only this value has a trailing comment cut; addresses, headers and matcher texts may contain
    // ";" themselves.
    const std::optional<int> spacing = text::IniNumber(text::IniWithoutComment(value));
    if (!spacing || *spacing > kLongestSpacingMs)
      return "spacing_ms 应为 0 到 " + std::to_string(kLongestSpacingMs) + " 的整数";
    rules.spacingMs = *spacing;
    return {};
  }
  // Split at the first dot, so "page.next.alive" is step "page" with the item "next.alive", which
  // is then refused as unknown.
  const size_t dot = key.find('.');
  if (dot == std::string_view::npos) return "未知的键 " + keyGbk + "（应为 spacing_ms 或 步骤.项目）";
  const std::string_view stepName = key.substr(0, dot);
  const std::string_view what = key.substr(dot + 1);
  if (!IsPlainName(stepName)) return "步骤名 " + Gbk(stepName) + " 应由小写字母、数字和 _ 组成";
  // Creates the step on its first key, whichever that is; later keys of the same step add to the
  // same entry.
  StepRules& step = rules.steps[std::string(stepName)];
  if (what == "address") {
    if (std::string reason = AddressProblem(value); !reason.empty()) return reason;
    step.address = std::string(value);
  } else if (what == "method") {
    const std::string word = text::LowerAscii(value);
    if (word != "get" && word != "post") return "method 应为 GET 或 POST";
    step.post = word == "post";
  } else if (what == "body") {
    step.body = std::string(value);
  } else if (what == "header") {
    const std::optional<text::IniHeader> header = text::IniHeaderLine(value);
    if (!header) return "header 应为“名称: 值”";
    // Rebuilt from its parts, so each stored header has the form "Name: value" however the file
    // spaced it.
    step.headers.push_back(std::string(header->name) + ": " + std::string(header->value));
  } else if (what == "name" || what == "message") {
    if (std::string reason = ReadSources(value, what == "name" ? step.nameSources : step.messageSources);
        !reason.empty())
      return keyGbk + "：" + reason;
  } else if (const std::optional<Outcome> outcome = OutcomeOfWord(what)) {
    // A repeated outcome key never gets here, so each list is filled from a single line; further
    // choices must be joined with "|" on that line.
    if (std::string reason = ReadAlternatives(value, step.outcomes[*outcome]); !reason.empty())
      return keyGbk + "：" + reason;
  } else {
    return "未知的键 " + keyGbk;
  }
  return {};
}

}  // namespace

// Matches by the service's GBK name; a service without a name finds nothing. The pointer refers
// into `services` and lasts only while that vector is unchanged.
const CheckRules* CheckRulesSet::Find(Service service) const {
  const std::string name = ServiceName(service);
  for (const CheckRules& rules : services)
    if (!name.empty() && rules.serviceName == name) return &rules;
  return nullptr;
}

CheckRulesSet ReadCheckRules(std::string_view fileTextUtf8) { return ChecksFileReader(true).Read(fileTextUtf8); }

CheckRulesSet ReadCheckRulesOnly(std::string_view fileTextUtf8) { return ChecksFileReader(false).Read(fileTextUtf8); }

std::string BuiltInCheckRulesText() {
  std::string text;
  for (const ServiceCheckEntry& entry : ServiceChecks()) {
    // Separates the entries so that one's last line cannot run into the next one's section header.
    if (!text.empty()) text += "\n";
    text += entry.builtInRules;
  }
  // The entries are held in GBK while the parser takes UTF-8, so the joined text is converted once
  // at the end.
  return text::GbkToUtf8(text);
}

}  // namespace links
