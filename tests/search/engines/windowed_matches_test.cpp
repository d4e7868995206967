#include <string>
#include <vector>

#include "doctest.h"
#include "regex/regex_object.h"
#include "search/engines/windowed_matches.h"

namespace {

struct Found {
  size_t at;
  std::string text;
  bool operator==(const Found&) const = default;
};

std::vector<Found> MatchesOf(std::string_view pattern, std::string_view text, size_t windowBytes) {
  regex::RegexObject regex;
  std::vector<Found> found;
  CHECK(search::ForEachMatch(
      regex, pattern, text, {},
      [&](const search::WindowMatch& match, const regex::RegexObject& in) {
        found.push_back({match.at, in.MatchText(match.index)});
        CHECK(match.length == found.back().text.size());
      },
      windowBytes));
  return found;
}

}  // namespace

TEST_CASE("a pattern run window by window finds every match once, where one run over the text finds it") {
  // Matches of several lengths, some across where the windows end, among GBK text.
  std::string text;
  std::vector<Found> expected;
  for (int i = 0; text.size() < 3 * search::kMatchWindowBytes; ++i) {
    text += std::string(static_cast<size_t>(997 * (i % 7) + 13), 'x');
    text += "电影";
    const std::string match = "<a" + std::string(static_cast<size_t>(i % 5) * 301, 'b') + ">";
    expected.push_back({text.size(), match});
    text += match;
  }
  CHECK(MatchesOf("<ab*>", text, search::kMatchWindowBytes) == expected);
  const std::vector<Found> small = MatchesOf("<ab*>", text, 4096);
  CHECK(small.size() == expected.size());
  for (size_t i = 0; i < std::min(small.size(), expected.size()); ++i) {
    CAPTURE(i);
    CHECK(small[i].at == expected[i].at);
    CHECK(small[i].text.size() == expected[i].text.size());
    if (small[i].at != expected[i].at) break;
  }
  CHECK(MatchesOf("<ab*>", text, 0) == expected);
  CHECK(MatchesOf("<ab*>", "", search::kMatchWindowBytes).empty());
  CHECK(MatchesOf("电影", std::string(300000, '\xB5'), search::kMatchWindowBytes).empty());  // never cut within a character
}

TEST_CASE("a pattern run window by window stops when told, and fails when the engine refuses it") {
  const std::string text(3 * search::kMatchWindowBytes, 'a');
  regex::RegexObject regex;
  int windows = 0;
  size_t taken = 0;
  CHECK_FALSE(search::ForEachMatch(
      regex, "a", text, [&windows] { return ++windows > 2; },
      [&taken](const search::WindowMatch&, const regex::RegexObject&) { ++taken; }));
  CHECK(taken > 0);
  CHECK(taken < text.size());
  CHECK_FALSE(search::ForEachMatch(regex, "(a", text, {}, [](const search::WindowMatch&, const regex::RegexObject&) {}));
}
