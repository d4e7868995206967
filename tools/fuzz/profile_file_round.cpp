// engines.ini texts, valid and then mutated, through the profile reader: no crash,
// every problem names a line of the file, and every profile it gives is whole
// (an address with known placeholders only, a pattern that compiles), never a
// half-read one.
#include "regex/regex_object.h"
#include "search/engines/engine_profiles.h"
#include "search/text_encoding.h"
#include "text/gbk_text.h"
#include "tools/fuzz/fuzz_round.h"

namespace fuzz {
namespace {

// The file written when none exists, with its commented built-ins made real
// sections, and one profile of the file's own.
std::string ValidFile() {
  std::string file;
  for (const std::string& line : text::SplitText(search::DefaultEnginesFileText(), "\n")) {
    // A section heading or a setting loses its "; ": "; link = x" has a small letter third and a "
    // = ", so it becomes "link = x". A remark that starts with a capital stays a comment. The size
    // test comes before line[2] is read.
    const bool commentedSetting = line.starts_with("; [engine ") ||
                                  (line.starts_with("; ") && line.size() > 3 && line[2] >= 'a' && line[2] <= 'z' &&
                                   line.find(" = ") != std::string::npos);
    file += commentedSetting ? line.substr(2) : line;
    file += '\n';
  }
  // Adds what a reader has to split correctly: a remark after a value, alternatives parted by "|",
  // and a header whose value holds a colon. The round expects no problem from this text, so a key
  // or value added here must be one the reader accepts.
  file += "\n[engine 自建]\naddress = http://127.0.0.1/s?q={keyword}+site:{site}&p={page}\n"
          "block = <li class=\"r\">([\\s\\S]*?)</li>\nlink = href=\"([^\"]*)\"\ntitle = <b>(.*?)</b>\n"
          "title_clean = text ; every tag\nlink_decode = entities\nnext = >下一页<\nno_results = 无结果|没有找到\n"
          "header = Referer: http://127.0.0.1/\nparallel = 1\ndelay_ms = 10\n";
  return file;
}

// Mixes keys without values, good values and values out of range. 4294967296 is 2 to the 32nd,
// which would turn into 0 if cut to 32 bits.
MutationVocabulary FileVocabulary() {
  return {{"\n", "\r\n", "[engine ", "]", "[current]\nengine = ", "[", "=", " = ", ";", "; ", "address = ",
           "result = ", "block = ", "link = ", "title = ", "first = ", "step = -1", "max_pages = 99999999999",
           "parallel = -5", "delay_ms = 4294967296", "charset = gbk", "charset = latin1", "title_clean = x",
           "link_decode = bing", "{site}", "{keyword}", "{offset}", "{page}", "{nope}", "{", "}", "(", ")", "[", "\\",
           "(?<=x)", "*", "+?", "\xEF\xBB\xBF", "\xE4\xB8", "\xFF", "百度（经典）", "header = X", "snippet = ",
           "skip = ", "format = json", "format = ", "items = ", "blocked_field = ", "blocked_field = a=", "resolve = ",
           "resolve_delay_ms = ", "same_host = 1", "until_empty = 1", "follow_redirects = 0", "blocked_status = ",
           "403|429", " ; ", " ;", "|", "link_group = 9", "title_group = 3"}};
}

size_t LineCount(std::string_view file) {
  size_t lines = 1;
  for (const char byte : file) lines += byte == '\n';
  return lines;
}

// Each "{" must open a known placeholder: "{site}{nope}" fails at its second brace and "{{site}"
// at its first. A lone "}" passes, as does an address without braces.
bool HasOnlyKnownPlaceholders(std::string_view address) {
  static constexpr std::string_view kKnown[] = {"{site}", "{keyword}", "{offset}", "{page}"};
  for (size_t open = address.find('{'); open != std::string_view::npos; open = address.find('{', open + 1)) {
    bool known = false;
    for (const std::string_view placeholder : kKnown) known = known || address.substr(open).starts_with(placeholder);
    if (!known) return false;
  }
  return true;
}

// `compiler` is lent by the round and used again for each pattern; just the result of Create
// matters here.
void CheckProfile(Round& round, const search::EngineProfile& profile, regex::RegexObject& compiler) {
  if (profile.address.empty()) round.Fail("a profile without an address was kept");
  if (!HasOnlyKnownPlaceholders(profile.address)) round.Fail("a profile with an unknown placeholder was kept");
  if (profile.format == search::PageFormat::Json) {
    if (profile.items.empty() || profile.link.empty() || profile.title.empty())
      round.Fail("a JSON profile without its paths was kept");
    // In a JSON profile link and title are paths, not patterns, so they must not reach the
    // compiler below.
    return;
  }
  // One of the two is enough; the empty one is skipped when the patterns are compiled.
  if (profile.result.empty() && profile.block.empty()) round.Fail("a profile without a pattern was kept");
  std::vector<std::string> patterns{profile.result, profile.block};
  // Link, title and snippet each hold a list of patterns, and every entry of it has to compile.
  for (const auto* part : {&profile.link, &profile.title, &profile.snippet})
    patterns.insert(patterns.end(), part->begin(), part->end());
  for (const std::string& pattern : patterns) {
    if (!pattern.empty() && !compiler.Create(pattern, "")) round.Fail("a profile whose pattern fails was kept");
  }
}

void CheckChoice(Round& round, std::string_view file, const search::EngineChoice& choice,
                 regex::RegexObject& compiler) {
  const size_t lines = LineCount(file);
  for (const search::ProfileProblem& problem : choice.problems) {
    // Lines count from 1. A line of 0 is caught by the first test alone, while the cast is there
    // to compare with an unsigned count.
    if (problem.line < 1 || static_cast<size_t>(problem.line) > lines) round.Fail("a problem names no line of the file");
    if (problem.reason.empty()) round.Fail("a problem without a reason");
  }
  bool currentListed = false;
  for (const search::EngineProfile& profile : choice.profiles) {
    CheckProfile(round, profile, compiler);
    currentListed = currentListed || profile.name == choice.current;
  }
  // Also fails when no profile came back at all, so even a ruined file must yield at least one,
  // and the current one by name.
  if (!currentListed) round.Fail("the current engine is not among the profiles");
}

}  // namespace

Round RunProfileFileRound(const RoundSettings& settings) {
  Round round("engines.ini");
  // The constant differs from those of the other rounds, so one seed gives each round its own
  // sequence.
  Generator random(settings.seed ^ 0x494E490000000000ull);
  const std::string valid = ValidFile();
  const MutationVocabulary vocabulary = FileVocabulary();
  regex::RegexObject compiler;
  // Checked before the loop because the mutations start from this text: if it were already
  // refused, they would exercise little beyond the refusal.
  if (!search::ReadEngineProfiles(valid).problems.empty()) round.Fail("the unmutated file has problems");
  for (size_t number = 0; number < settings.inputs; ++number) {
    // About one file in 20 goes through unchanged, which keeps the checks running on whole
    // profiles too.
    const std::string file = random.OneIn(20) ? valid : Mutate(valid, random, vocabulary);
    round.Begin(number, file);
    const search::EngineChoice choice = search::ReadEngineProfiles(file);
    // The clock stops before CheckChoice, so compiling the patterns again is not charged to the
    // reader.
    if (round.End() > kSlowInputMs) round.Fail("a file took over a second");
    CheckChoice(round, file, choice, compiler);
  }
  return round;
}

}  // namespace fuzz
