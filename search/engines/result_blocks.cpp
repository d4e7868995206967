#include "search/engines/result_blocks.h"

#include <algorithm>

#include "search/engines/pattern_walk.h"
#include "search/engines/windowed_matches.h"
#include "text/gbk_text.h"

namespace search {
namespace {

// No real opening tag is longer.
constexpr size_t kLongestTag = 4096;

bool IsAsciiLetter(char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }
bool IsAsciiDigit(char ch) { return ch >= '0' && ch <= '9'; }

char Lower(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

size_t CharacterLength(std::string_view gbk, size_t at) {
  return text::IsGbkLeadByte(static_cast<unsigned char>(gbk[at])) && at + 1 < gbk.size() ? 2 : 1;
}

bool StartsWithIgnoringCase(std::string_view text, size_t at, std::string_view lowerWord) {
  if (text.size() - at < lowerWord.size()) return false;
  for (size_t i = 0; i < lowerWord.size(); ++i) {
    if (Lower(text[at + i]) != lowerWord[i]) return false;
  }
  return true;
}

// Where the tag opening at `at` ends (just after its ">"), or where a scan for it
// gave up: at a "<" (no tag of ours holds one), or past kLongestTag. `closed` says
// which.
size_t TagEnd(std::string_view page, size_t at, bool& closed) {
  closed = false;
  char quote = 0;
  const size_t limit = std::min(page.size(), at + kLongestTag);
  for (size_t walk = at + 1; walk < limit; ++walk) {
    const char ch = page[walk];
    if (ch == '<') return walk;
    if (quote) {
      if (ch == quote) quote = 0;
    } else if (ch == '"' || ch == '\'') {
      quote = ch;
    } else if (ch == '>') {
      closed = true;
      return walk + 1;
    }
  }
  return limit;
}

}  // namespace

std::string OpeningTagStart(std::string_view pattern) {
  if (pattern.size() < 3 || pattern[0] != '<' || !IsAsciiLetter(pattern[1]) || pattern.back() != '>') return {};
  if (pattern.find("</") != std::string_view::npos) return {};
  // No bare ">" before the one at its end.
  const std::string_view beforeEnd = pattern.substr(0, pattern.size() - 1);
  if (!ForEachBareCharacter(beforeEnd, [beforeEnd](size_t at) { return beforeEnd[at] != '>'; })) return {};
  std::string start = "<";
  for (size_t at = 1; at < pattern.size() && (IsAsciiLetter(pattern[at]) || IsAsciiDigit(pattern[at])); ++at)
    start += Lower(pattern[at]);
  return start;
}

bool FindBlockStarts(regex::RegexObject& regex, std::string_view pattern, std::string_view page,
                     const std::function<bool()>& giveUp, std::vector<size_t>& starts) {
  const std::string tagStart = OpeningTagStart(pattern);
  if (tagStart.empty()) {
    return ForEachMatch(regex, pattern, page, giveUp,
                        [&](const WindowMatch& match, const regex::RegexObject&) { starts.push_back(match.at); });
  }
  // The opening tags of that name one after the other: each ends with its ">", and
  // a try of the pattern stays within one.
  std::string tags;
  std::vector<size_t> tagOffsets;  // in `tags`
  std::vector<size_t> tagPlaces;   // in the page
  for (size_t at = 0; at < page.size();) {
    if (!StartsWithIgnoringCase(page, at, tagStart)) {
      at += CharacterLength(page, at);
      continue;
    }
    bool closed = false;
    const size_t end = TagEnd(page, at, closed);
    if (closed) {
      tagOffsets.push_back(tags.size());
      tagPlaces.push_back(at);
      tags.append(page.substr(at, end - at));
    }
    // What the scan passed over is inside this tag (or no tag at all); an unclosed
    // quote or an endless tag is passed over once. (The scan stops on a "<" or a ">",
    // each a character of its own, or at its limit, which may fall within one.)
    at = closed || end == page.size() || page[end] == '<' ? end : CharacterBoundaryBefore(page, end, at);
  }
  if (tags.empty()) return true;
  return ForEachMatch(regex, pattern, tags, giveUp, [&](const WindowMatch& match, const regex::RegexObject&) {
    const auto tag = std::upper_bound(tagOffsets.begin(), tagOffsets.end(), match.at) - 1;
    if (*tag != match.at) return;  // a match must begin where a tag does
    starts.push_back(tagPlaces[static_cast<size_t>(tag - tagOffsets.begin())]);
  });
}

}  // namespace search
