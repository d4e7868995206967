/*
 * Runs RegexObject through creation, reading of matches and groups, replacement, copying and COM
 * set-up on different threads. Create compiles a pattern and matches it against a text; the
 * readers then take match and group numbers that start at 1 and report positions as byte offsets
 * that start at 0, or -1 when there is nothing to read. Double-byte text appears throughout
 * because there a character index and a byte offset differ. The larger tests compare with pages
 * from BuildResultPage, which records where it put each piece.
 */
#include <objbase.h>

#include <cstring>
#include <thread>

#include "doctest.h"
#include "regex/regex_object.h"
#include "tests/regex/result_page.h"

using regex::RegexObject;
using regex::RegexOptions;
using regex_test::BuildResultPage;
using regex_test::kResultPattern;
using regex_test::PageEntry;
using regex_test::ResultPage;

namespace {

// Match numbers run from 1 up to and including the count, so no matches gives an empty list.
std::vector<std::string> AllMatches(const RegexObject& re) {
  std::vector<std::string> found;
  for (int i = 1; i <= re.MatchCount(); ++i) found.push_back(re.MatchText(i));
  return found;
}

// Checks every match of a result page against where the page builder put it.
void CheckPage(const ResultPage& page, const std::vector<PageEntry>& entries) {
  RegexObject re;
  REQUIRE(re.Create(kResultPattern, page.text));
  // Required rather than checked, because the loop uses the match number to index both entries and
  // placed.
  REQUIRE(re.MatchCount() == static_cast<int>(entries.size()));
  CHECK(re.SubmatchCount() == 2);
  for (int i = 1; i <= re.MatchCount(); ++i) {
    CAPTURE(i);
    const auto& entry = entries[i - 1];
    const auto& placed = page.placed[i - 1];
    int titleAt = 0;
    int linkAt = 0;
    int matchAt = 0;
    // The worker's order: title first, then link.
    CHECK(re.SubmatchText(i, 2, &titleAt) == entry.title);
    CHECK(re.SubmatchText(i, 1, &linkAt) == entry.link);
    CHECK(titleAt == placed.titleOffset);
    CHECK(linkAt == placed.linkOffset);
    const std::string whole = re.MatchText(i, &matchAt);
    CHECK(matchAt == placed.matchOffset);
    // Ties the reported offset to the reported text: the page must hold that very text at that
    // place.
    CHECK(page.text.compare(matchAt, whole.size(), whole) == 0);
  }
}

std::string Repeat(const std::string& piece, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += piece;
  return result;
}

// Changes one field of the default options, as the three builders below do, so that a failing row
// points to one option.
RegexOptions CaseSensitive() {
  RegexOptions options;
  options.caseSensitive = true;
  return options;
}
RegexOptions FirstOnly() {
  RegexOptions options;
  options.global = false;
  return options;
}
RegexOptions SingleLine() {
  RegexOptions options;
  options.multiline = false;
  return options;
}
RegexOptions QuoteEscape() {
  RegexOptions options;
  options.quoteEscape = true;
  return options;
}

}  // namespace

TEST_CASE("Result pages yield link and title of every result at their byte offsets") {
  const std::vector<PageEntry> entries = {
      {"http://www.example.com/link?url=AbC1", "<em>电影</em>合集 百度网盘"},
      {"http://www.example.com/link?url=dEf2", "Movie <em>电影</em> 2019 高清"},
      {"http://www.example.com/link?url=gHi3", "没有标记的标题"},
      // The same result twice: each must report its own place, not the first one's.
      {"http://www.example.com/link?url=dup", "重复"},
      {"http://www.example.com/link?url=dup", "重复"},
  };
  // The head comes before the first result, and the between text follows each result, the last one
  // included.
  struct Layout { std::string name; std::string head; std::string between; };
  // In the second layout, Repeat writes 400 characters in 800 bytes, so a position counted in
  // characters would fall at least 400 short. In the third, the lone \xA1 is a GBK lead byte
  // standing before a '<', which cannot complete it and must still be read as a character of its
  // own.
  const Layout layouts[] = {
      {"single-byte text only", "<html>\n", ""},
      {"double-byte text before and between matches",
       // More double-byte characters than one result is long, so that a character
       // index read as a byte offset lands before the previous result.
       "<title>网盘资源</title>\n" + std::string(300, 'x') + Repeat("中文", 200) + "\n",
       "<span>相关搜索：电影 网盘 分享</span>\n"},
      // Bytes outside the GBK table still count as one character each.
      {"stray bytes before the matches", "\x80 \xFF \x81\x30 尾\n", "\xA1"},
  };
  for (const Layout& layout : layouts) {
    CAPTURE(layout.name);
    CheckPage(BuildResultPage(entries, layout.head, layout.between), entries);
  }
}

TEST_CASE("The result pattern needs its tabs, line feeds and spaces exactly") {
  const ResultPage good = BuildResultPage({{"http://a/1", "t"}});
  struct Damage { std::string name; const char* from; const char* to; };
  const Damage damages[] = {
      {"tab turned into spaces", "\n\t\t\n\t\t ", "\n        \n\t\t "},
      {"one space fewer before target", "            target", "           target"},
      {"CR LF instead of LF", "\"_blank\"\n", "\"_blank\"\r\n"},
  };
  RegexObject re;
  REQUIRE(re.Create(kResultPattern, good.text));
  // The undamaged page matches once, so a count of 0 below is due to the damage alone.
  CHECK(re.MatchCount() == 1);
  for (const Damage& damage : damages) {
    CAPTURE(damage.name);
    std::string page = good.text;
    const size_t at = page.find(damage.from);
    // If the page layout changed and the piece were not there, the row would prove nothing, so the
    // test stops.
    REQUIRE(at != std::string::npos);
    page.replace(at, std::strlen(damage.from), damage.to);
    // Finding nothing is not a failure: Create returns true and the match from the previous text
    // is gone.
    CHECK(re.Create(kResultPattern, page));
    CHECK(re.MatchCount() == 0);
  }
}

TEST_CASE("Matching follows the object's semantics and the options") {
  struct Row {
    std::string name;
    const char* pattern;
    const char* text;
    RegexOptions options;
    std::vector<std::string> matches;
  };
  // An empty last column means no match is expected. The lazy pattern stops at the first closing
  // tag and gives two matches, while the greedy one runs to the last and gives one. In the
  // double-byte row the dot must take both bytes of 文 or 国. With quoteEscape on, the marker #引号 in
  // a pattern stands for a double quote; with it off, the marker is searched for as written.
  const Row rows[] = {
      {"case ignored by default", "abc", "ABC abc", {}, {"ABC", "abc"}},
      {"case kept on request", "abc", "ABC abc", CaseSensitive(), {"abc"}},
      {"global by default", "\\d", "1a2", {}, {"1", "2"}},
      {"first match only", "\\d", "1a2", FirstOnly(), {"1"}},
      {"multi-line by default", "^x", "x\nx", {}, {"x", "x"}},
      {"single line on request", "^x", "x\nx", SingleLine(), {"x"}},
      {"lazy quantifier", "<b>(.*?)</b>", "<b>1</b><b>2</b>", {}, {"<b>1</b>", "<b>2</b>"}},
      {"greedy quantifier", "<b>.*</b>", "<b>1</b><b>2</b>", {}, {"<b>1</b><b>2</b>"}},
      {"dot stops at a line feed", "a.b", "a\nb axb", {}, {"axb"}},
      {"no single-line mode", "a.*b", "a\nb", {}, {}},
      {"tab in the pattern", "x\ty", "x y x\ty", {}, {"x\ty"}},
      {"double-byte characters", "中(.)", "中文和中国", {}, {"中文", "中国"}},
      {"quote escape", "=#引号(\\w+)#引号", "a=\"v1\" b=\"v2\"", QuoteEscape(),
       {"=\"v1\"", "=\"v2\""}},
      {"quote escape off", "=#引号(\\w+)#引号", "a=\"v1\"", {}, {}},
  };
  // One object serves all rows, so options or matches left over from one row would show in the
  // next.
  RegexObject re;
  for (const Row& row : rows) {
    CAPTURE(row.name);
    CHECK(re.Create(row.pattern, row.text, row.options));
    CHECK(AllMatches(re) == row.matches);
  }
}

TEST_CASE("Groups: count, unmatched groups and positions inside double-byte text") {
  RegexObject re;
  REQUIRE(re.Create("(a)|(b)", "中b"));
  CHECK(re.SubmatchCount() == 2);
  int at = 0;
  CHECK(re.SubmatchText(1, 1, &at) == "");  // took no part
  CHECK(re.SubmatchText(1, 2, &at) == "b");
  // 中 fills bytes 0 and 1, so b is at byte 2 although it is the second character.
  CHECK(at == 2);

  const std::string list = "列表\n名称：甲 地址：http://x/1\n名称：乙 地址：http://x/2\n";
  REQUIRE(re.Create("名称：(\\S+) 地址：(\\S+)", list));
  REQUIRE(re.MatchCount() == 2);
  CHECK(re.SubmatchText(2, 1, &at) == "乙");
  CHECK(at == static_cast<int>(list.find("乙")));
  CHECK(re.SubmatchText(1, 2, &at) == "http://x/1");  // backwards after reading match 2
  CHECK(at == static_cast<int>(list.find("http://x/1")));

  REQUIRE(re.Create("x", "xyz"));
  CHECK(re.SubmatchCount() == 0);
}

TEST_CASE("Texts without a match, empty texts and indexes out of range read as empty") {
  // The case runs once for each subcase, and the checks after them apply to all four starting
  // states.
  RegexObject re;
  SUBCASE("no match") { CHECK(re.Create(kResultPattern, "<html>没有结果</html>")); }
  SUBCASE("empty text") { CHECK(re.Create(kResultPattern, "")); }
  SUBCASE("pattern that does not compile") { CHECK_FALSE(re.Create("(a", "aaa")); }
  SUBCASE("never created") {}
  CHECK(re.MatchCount() == 0);
  CHECK(re.SubmatchCount() == 0);
  // A value no reader would return, so that -1 is known to have been written by the call.
  int at = 123;
  CHECK(re.MatchText(1, &at) == "");
  CHECK(at == -1);
  at = 123;
  CHECK(re.SubmatchText(1, 1, &at) == "");
  CHECK(at == -1);

  REQUIRE(re.Create("(\\d)(\\d)", "12 34"));
  // Pairs of match and group number. The text gives two matches of two groups, so 3 is one past
  // the end in either place, and 0 and -1 lie before the start.
  const int outside[][2] = {{0, 1}, {-1, 1}, {3, 1}, {1, 0}, {1, 3}, {1, -1}};
  for (const auto& index : outside) {
    CAPTURE(index[0]);
    CAPTURE(index[1]);
    at = 123;
    CHECK(re.SubmatchText(index[0], index[1], &at) == "");
    CHECK(at == -1);
  }
  CHECK(re.MatchText(3) == "");
  CHECK(re.SubmatchText(2, 2) == "4");  // still readable after the misses
}

TEST_CASE("A failed Create drops the previous matches") {
  RegexObject re;
  REQUIRE(re.Create("a", "aaa"));
  REQUIRE(re.MatchCount() == 3);
  // The unclosed bracket does not compile. Keeping the three old matches would let a caller that
  // ignores the result read text from the wrong search.
  CHECK_FALSE(re.Create("[a", "aaa"));
  CHECK(re.MatchCount() == 0);
  CHECK(re.MatchText(1) == "");
}

TEST_CASE("A 10 MB page is matched whole") {
  std::vector<PageEntry> entries;
  for (int i = 0; entries.size() < 45000; ++i)
    entries.push_back({"http://www.example.com/link?url=" + std::to_string(i),
                       "第" + std::to_string(i) + "个<em>资源</em>"});
  const ResultPage page = BuildResultPage(entries, "<html>网盘\n");
  // 45000 results must average about 233 bytes to reach 10 MB; this stops the test from quietly
  // shrinking if the page layout does.
  REQUIRE(page.text.size() >= 10u * 1024 * 1024);
  RegexObject re;
  REQUIRE(re.Create(kResultPattern, page.text));
  REQUIRE(re.MatchCount() == 45000);
  for (int i : {1, 20000, 45000}) {
    CAPTURE(i);
    int at = 0;
    CHECK(re.SubmatchText(i, 2, &at) == entries[i - 1].title);
    // Each result holds nine double-byte characters and the head two, so before the last title a
    // character index is 44999 x 9 + 2 = 404993 short of the byte offset.
    CHECK(at == page.placed[i - 1].titleOffset);
    CHECK(re.SubmatchText(i, 1) == entries[i - 1].link);
  }
}

TEST_CASE("GetPattern and Replace") {
  RegexObject re;
  CHECK(re.GetPattern() == "");
  CHECK(re.Replace("x") == "");
  REQUIRE(re.Create("=#引号(\\d+)#引号", "甲=\"1\" 乙=\"22\"", QuoteEscape()));
  // The pattern comes back with its quote markers already turned into quotes.
  CHECK(re.GetPattern() == "=\"(\\d+)\"");
  // $1 puts in the first group, and text outside the matches is kept.
  CHECK(re.Replace("：$1") == "甲：1 乙：22");
}

TEST_CASE("Copies share the matches and outlive the original") {
  RegexObject copy;
  RegexObject assigned;
  // Holds matches of its own, so the test covers assignment over a filled object as well as over
  // the empty copy.
  REQUIRE(assigned.Create("z", "zz"));
  {
    RegexObject original;
    REQUIRE(original.Create("(\\w)(\\d)", "中a1 b2"));
    CHECK(original.SubmatchText(2, 1) == "b");  // leaves a match selected
    RegexObject constructed(original);
    copy = constructed;
    assigned = original;
    CHECK(constructed.MatchCount() == 2);
  }
  // Self-assignment must not release the matches before taking them again.
  copy = copy;
  for (RegexObject* re : {&copy, &assigned}) {
    CHECK(re->MatchCount() == 2);
    int at = 0;
    CHECK(re->SubmatchText(1, 2, &at) == "1");
    // 中 takes bytes 0 and 1 and a takes byte 2, which puts the digit at 3.
    CHECK(at == 3);
    CHECK(re->GetPattern() == "(\\w)(\\d)");
    // Replacing with nothing removes a1 and b2 and leaves the character and the space.
    CHECK(re->Replace("") == "中 ");
  }
}

TEST_CASE("The object balances COM on its thread whatever the thread had") {
  struct Outcome {
    bool created = false;
    HRESULT after = E_FAIL;
  };
  // COM is initialised per thread, so each run gets a new thread and the test runner's own state
  // stays out of it. The join comes before the return, since the thread writes to outcome by
  // reference.
  const auto runOnThread = [](DWORD priorModel, bool initialiseFirst) {
    Outcome outcome;
    std::thread([&] {
      if (initialiseFirst) CoInitializeEx(nullptr, priorModel);
      {
        // The inner block destroys the object before the probe, so its own COM clean-up has
        // already happened.
        RegexObject re;
        outcome.created = re.Create("a", "a") && re.MatchCount() == 1;
      }
      // Asking for the thread's earlier state again tells whether it is unchanged.
      const DWORD probe = initialiseFirst ? priorModel : DWORD{COINIT_MULTITHREADED};
      // S_OK means COM was not initialised on this thread, S_FALSE that it already was in the same
      // model; a different model gives an error.
      outcome.after = CoInitializeEx(nullptr, probe);
      // A successful call needs its own CoUninitialize, S_FALSE included. The next line balances
      // the one made at the start of the thread.
      if (SUCCEEDED(outcome.after)) CoUninitialize();
      if (initialiseFirst) CoUninitialize();
    }).join();
    return outcome;
  };
  SUBCASE("thread without COM: uninitialised again afterwards") {
    const Outcome outcome = runOnThread(0, false);
    CHECK(outcome.created);
    CHECK(outcome.after == S_OK);
  }
  SUBCASE("single-threaded apartment already: still initialised afterwards") {
    const Outcome outcome = runOnThread(COINIT_APARTMENTTHREADED, true);
    CHECK(outcome.created);
    CHECK(outcome.after == S_FALSE);
  }
  SUBCASE("multithreaded apartment already: left as it was") {
    const Outcome outcome = runOnThread(COINIT_MULTITHREADED, true);
    CHECK(outcome.created);
    // S_FALSE shows that the object did not undo an initialisation that belonged to the thread.
    CHECK(outcome.after == S_FALSE);
  }
}
