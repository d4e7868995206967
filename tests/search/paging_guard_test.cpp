#include <string>
#include <vector>

#include "doctest.h"
#include "regex/regex_object.h"
#include "search/paging_guard.h"

namespace {

// The match texts of a page whose "r<n>" words are its rows.
std::vector<std::string> RowTexts(const std::string& text) {
  regex::RegexObject page;
  page.Create("r\\d+", text);
  std::vector<std::string> matches;
  for (int match = 1; match <= page.MatchCount(); ++match) matches.push_back(page.MatchText(match));
  return matches;
}

// Feeds pages (each a text whose "r<n>" words are its rows) to a guard; returns how
// many it took before one was refused, or all of them.
int PagesTaken(search::PagingGuard& guard, const std::vector<std::string>& pages) {
  int taken = 0;
  for (const std::string& text : pages) {
    if (!guard.TakePage(RowTexts(text))) break;
    ++taken;
  }
  return taken;
}

}  // namespace

TEST_CASE("paging stops at a page that repeats the rows of the page before it") {
  struct Case {
    const char* what;
    std::vector<std::string> pages;
    int taken;
  };
  const Case cases[] = {
      {"new rows on every page", {"r1 r2", "r3 r4", "r5"}, 3},
      {"the last page again", {"r1 r2", "r3 r4", "r3 r4", "r3 r4"}, 2},
      {"the first page again", {"r1", "r1"}, 1},
      {"an empty page is never a repeat", {"r1", "", "", "r2"}, 4},
      {"rows seen two pages back come again", {"r1", "r2", "r1"}, 3},
      {"the same rows in another order", {"r1 r2", "r2 r1"}, 2},
      {"one row more", {"r1 r2", "r1 r2 r3"}, 2},
  };
  for (const Case& c : cases) {
    const std::string what = c.what;
    CAPTURE(what);
    search::PagingGuard guard;
    CHECK(PagesTaken(guard, c.pages) == c.taken);
  }
}

TEST_CASE("paging may go on until the page limit is reached") {
  search::PagingGuard guard(3);
  for (int taken = 0; taken < 3; ++taken) {
    CHECK(guard.MayFetchAnother());
    CHECK(guard.TakePage(RowTexts("r" + std::to_string(taken))));
  }
  CHECK_FALSE(guard.MayFetchAnother());
}
