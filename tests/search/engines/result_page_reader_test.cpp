#include <string>
#include <vector>

#include "doctest.h"
#include "regex/regex_object.h"
#include "search/engines/engine_profiles.h"
#include "search/engines/result_page_reader.h"
#include "search/text_encoding.h"
#include "tests/regex/result_page.h"
#include "tests/support/built_in_engine.h"
#include "tests/support/engine_pages.h"
#include "tests/support/fixture_search_engine.h"
#include "text/gbk_text.h"

using search::PageReading;
using search::PageVerdict;
using search::ResultPageReader;
using testsupport::EnginePageState;

namespace {

// What the search took from a page before there were profiles: the rows of the
// 78-byte pattern, titles without <em> and </em>, links as matched.
struct ClassicReading {
  std::vector<search::FoundRow> rows;
  std::vector<std::string> matchTexts;
  bool hasNext = false;
};

ClassicReading ReadAsAlways(std::string_view bodyUtf8) {
  const std::string page = search::Utf8ToGbk(std::string_view(std::string(bodyUtf8).c_str()));
  regex::RegexObject re;
  re.Create(search::kResultPattern, page);
  ClassicReading reading;
  for (int match = 1; match <= re.MatchCount(); ++match) {
    reading.rows.push_back(
        {text::ReplaceAll(text::ReplaceAll(re.SubmatchText(match, 2), "<em>", ""), "</em>", ""),
         re.SubmatchText(match, 1)});
    reading.matchTexts.push_back(re.MatchText(match));
  }
  reading.hasNext = text::FindText(page, search::kNextPageMarker) != -1;
  return reading;
}

bool SameRows(const std::vector<search::FoundRow>& found, const std::vector<search::FoundRow>& expected) {
  if (found.size() != expected.size()) return false;
  for (size_t at = 0; at < found.size(); ++at) {
    if (found[at].title != expected[at].title || found[at].link != expected[at].link) return false;
  }
  return true;
}

std::vector<search::FoundRow> Rows(const std::vector<testsupport::EnginePageRow>& rows) {
  std::vector<search::FoundRow> found;
  for (const auto& row : rows) found.push_back({row.title, row.link});
  return found;
}

std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// One block per <li>, its link in an href attribute and its title in <b>.
search::EngineProfile ListItemProfile() {
  search::EngineProfile profile;
  profile.address = "http://e.cn/";
  profile.block = "<li[^>]*>[\\s\\S]*?</li>";
  profile.link = {"href=\"([^\"]*)\""};
  profile.title = {"<b>(.*?)</b>"};
  return profile;
}

}  // namespace

TEST_CASE("the classic profile reads every page as the search always did") {
  using testsupport::FixtureResult;
  using testsupport::FixtureSearchEngine;
  std::vector<std::string> bodies = {
      FixtureSearchEngine::ResultPage({{"http://pan.x.cn/1", "a <em>b</em> c"}, {"http://pan.x.cn/2", Utf8(u8"标题 2")}},
                                      true),
      FixtureSearchEngine::ResultPage({{"http://pan.x.cn/3?a=1&amp;b=2", Utf8(u8"<b>粗</b> &amp; <EM>x</EM>")}}, false),
      FixtureSearchEngine::ResultPage({}, true),
      FixtureSearchEngine::ResultPage({}, false),
      search::GbkToUtf8(regex_test::BuildResultPage({{"http://a/1", "<em>电影</em>"}, {"http://a/2", "t2"}}).text),
      search::GbkToUtf8(
          regex_test::BuildResultPage({{"http://a/3", "x"}}, "<html>\n", "<script>var a=\"<h3>\";</script>\n").text),
      "",
      "<html>no result block here</html>",
      std::string("\xFF\xFE garbage \x01", 12),
      Utf8(u8"<html><p>抱歉没有找到</p><p>百度安全验证</p></html>"),  // the classic profile names no markers
  };
  // A page is read up to its first zero byte.
  bodies.push_back(bodies[0].substr(0, bodies[0].find("pan.x.cn/2")) + std::string(1, '\0') +
                   bodies[0].substr(bodies[0].find("pan.x.cn/2")));
  ResultPageReader reader(search::ClassicEngineProfile());
  for (size_t at = 0; at < bodies.size(); ++at) {
    CAPTURE(at);
    const ClassicReading always = ReadAsAlways(bodies[at]);
    const PageReading reading = reader.Read(bodies[at], "http://www.baidu.com/s?wd=x");
    CHECK(SameRows(reading.rows, always.rows));
    CHECK(reading.matchTexts == always.matchTexts);
    CHECK(reading.hasNext == always.hasNext);
    CHECK(reading.verdict == (always.rows.empty() ? PageVerdict::NoResults : PageVerdict::Results));
  }
  CHECK(ReadAsAlways(bodies[0]).rows.size() == 2);
  CHECK(ReadAsAlways(bodies[1]).rows[0].title == "<b>粗</b> &amp; <EM>x</EM>");
  CHECK(ReadAsAlways(bodies.back()).rows.size() == 1);
}

TEST_CASE("every built-in profile reads its engine's pages: rows, the next page and what the page says") {
  struct Expectation {
    EnginePageState state;
    bool hasNext;
    PageVerdict verdict;
  };
  const Expectation expectations[] = {
      {EnginePageState::Results, true, PageVerdict::Results},
      {EnginePageState::LastPage, false, PageVerdict::Results},
      {EnginePageState::NoResults, false, PageVerdict::NoResults},
      {EnginePageState::Blocked, false, PageVerdict::Blocked},
  };
  for (const std::string& name : testsupport::EnginePageNames()) {
    CAPTURE(name);
    const search::EngineProfile& profile = testsupport::BuiltInEngine(name);
    ResultPageReader reader(profile);
    for (const Expectation& expected : expectations) {
      CAPTURE(static_cast<int>(expected.state));
      for (const auto& [site, page] : {std::pair<std::string, int>{testsupport::kEnginePageSite, 1}, {"pan.quark.cn", 7}}) {
        CAPTURE(site);
        const std::string body = testsupport::EnginePageText(name, expected.state, site, page);
        REQUIRE_FALSE(body.empty());
        const PageReading reading = reader.Read(body, "https://engine.example/s?q=x");
        const auto rows = Rows(testsupport::EnginePageRows(name, expected.state, site, page));
        CHECK(SameRows(reading.rows, rows));
        for (size_t at = 0; at < reading.rows.size(); ++at) {
          CAPTURE(reading.rows[at].title);
          CAPTURE(reading.rows[at].link);
        }
        CHECK(reading.matchTexts.size() == reading.rows.size());
        // An engine without a next link is asked again while a page has rows.
        CHECK(reading.hasNext == (expected.hasNext || (profile.untilEmpty && !rows.empty())));
        CHECK(reading.verdict == expected.verdict);
      }
    }
  }
  // The fixtures' rows are what the tests say they are, not whatever the reader took.
  CHECK(testsupport::EnginePageRows("百度", EnginePageState::Results).size() == 3);
  CHECK(testsupport::EnginePageRows("必应", EnginePageState::Results)[1].link == "https://pan.example.com/s/1Ch1Yb");
}

TEST_CASE("a human check is seen in the final address, an empty page or the page, but not in a page with rows") {
  const search::EngineProfile& baidu = testsupport::BuiltInEngine("百度（网页）");
  ResultPageReader reader(baidu);
  const std::string results = testsupport::EnginePageText("百度（网页）", EnginePageState::Results);
  const std::string empty = testsupport::EnginePageText("百度（网页）", EnginePageState::NoResults);
  // Both pages carry the engine's login address on wappass.baidu.com in a script.
  REQUIRE(results.find("wappass.baidu.com") != std::string::npos);
  REQUIRE(empty.find("wappass.baidu.com") != std::string::npos);
  CHECK(reader.Read(results, "https://www.baidu.com/s?wd=x").verdict == PageVerdict::Results);
  CHECK(reader.Read(empty, "https://www.baidu.com/s?wd=x").verdict == PageVerdict::NoResults);

  const std::string redirected = "https://wappass.baidu.com/static/captcha/tuxing.html?ak=c27b&backurl=https%3A%2F%2Fwww.baidu.com";
  CHECK(reader.Read(results, redirected).verdict == PageVerdict::Blocked);
  CHECK(reader.Read("", redirected).verdict == PageVerdict::Blocked);
  CHECK(reader.Read(Utf8(u8"<p>请输入验证码</p>"), "https://www.baidu.com/s").verdict == PageVerdict::Blocked);
  // A result may quote a marker's words.
  const std::string quoting = results.substr(0, results.find("</a></h3>")) + Utf8(u8"请输入验证码") +
                              results.substr(results.find("</a></h3>"));
  CHECK(reader.Read(quoting, "https://www.baidu.com/s").verdict == PageVerdict::Results);

  SUBCASE("an empty page is a check where the profile says so, else nothing found") {
    search::EngineProfile emptyIsCheck = testsupport::BuiltInEngine("360搜索");
    emptyIsCheck.blockedWhenEmpty = true;
    CHECK(ResultPageReader(emptyIsCheck).Read("", "https://www.so.com/s?q=x").verdict == PageVerdict::Blocked);
    CHECK(ResultPageReader(emptyIsCheck).Read(std::string(1, '\0') + "x", "https://www.so.com/s").verdict ==
          PageVerdict::Blocked);
    // 360搜索 itself says nothing with an empty body.
    CHECK(ResultPageReader(testsupport::BuiltInEngine("360搜索")).Read("", "https://www.so.com/s?q=x").verdict ==
          PageVerdict::NoResults);
    CHECK(reader.Read("", "https://www.baidu.com/s").verdict == PageVerdict::NoResults);
    CHECK(reader.Read(std::string(1, '\0') + "<html>", "https://www.baidu.com/s").verdict == PageVerdict::NoResults);
    CHECK(reader.Read("<html></html>", "https://www.baidu.com/s").verdict == PageVerdict::Mismatch);
    CHECK(ResultPageReader(search::ClassicEngineProfile()).Read("", "http://www.baidu.com/s").verdict ==
          PageVerdict::NoResults);
  }
  SUBCASE("搜狗's check at its own address") {
    CHECK(ResultPageReader(testsupport::BuiltInEngine("搜狗")).Read("<html></html>", "https://www.sogou.com/antispider/?from=%2Fweb").verdict ==
          PageVerdict::Blocked);
  }
}

TEST_CASE("a page in a layout the profile does not know is a mismatch for profiles that name an honest empty") {
  const std::string classicPage =
      testsupport::FixtureSearchEngine::ResultPage({{"http://pan.x.cn/1", "t"}}, true);
  for (const std::string& name : testsupport::EnginePageNames()) {
    CAPTURE(name);
    ResultPageReader reader(testsupport::BuiltInEngine(name));
    const PageReading reading = reader.Read(classicPage, "https://engine.example/s");
    if (name == "百度（网页）") {
      // The classic layout is an early one of this engine's own page: its heading links read.
      REQUIRE(reading.rows.size() == 1);
      CHECK(reading.rows[0].link == "http://pan.x.cn/1");
    } else {
      CHECK(reading.rows.empty());
      CHECK(reading.verdict == PageVerdict::Mismatch);
    }
    // Another engine's page is no page of this one either.
    for (const std::string& other : testsupport::EnginePageNames()) {
      if (other == name) continue;
      CAPTURE(other);
      const PageReading foreign = reader.Read(testsupport::EnginePageText(other, EnginePageState::Results), "https://e/s");
      CHECK(foreign.rows.empty());
      CHECK(foreign.verdict == PageVerdict::Mismatch);
    }
  }
}

TEST_CASE("a repeated page gives the same match texts, whatever tracking numbers its blocks carry") {
  ResultPageReader reader(testsupport::BuiltInEngine("必应"));
  const std::string page = testsupport::EnginePageText("必应", EnginePageState::Results);
  const std::string retracked = text::ReplaceAll(page, "fclid=1a2b3c4d", "fclid=99ffee00");
  REQUIRE(retracked != page);
  const PageReading first = reader.Read(page, "https://cn.bing.com/search");
  const PageReading again = reader.Read(retracked, "https://cn.bing.com/search");
  CHECK(first.matchTexts == again.matchTexts);
  const PageReading next = reader.Read(testsupport::EnginePageText("必应", EnginePageState::Results, "pan.example.com", 2),
                                       "https://cn.bing.com/search");
  CHECK(next.matchTexts != first.matchTexts);
}

TEST_CASE("a page is read in the profile's charset") {
  search::EngineProfile profile;
  profile.name = "gbk";
  profile.address = "http://e.cn/?q={keyword}";
  profile.result = "<a href=\"([^\"]*)\">([^<]*)</a>";
  const std::string gbkPage = "<a href=\"http://e.cn/1\">电影</a>";  // GBK bytes: the tests' literals are GBK
  const std::string utf8Page = search::GbkToUtf8(gbkPage);
  REQUIRE(gbkPage != utf8Page);

  profile.charset = search::PageCharset::Gbk;
  ResultPageReader gbk(profile);
  REQUIRE(gbk.Read(gbkPage, "").rows.size() == 1);
  CHECK(gbk.Read(gbkPage, "").rows[0].title == "电影");

  profile.charset = search::PageCharset::Utf8;
  ResultPageReader utf8(profile);
  REQUIRE(utf8.Read(utf8Page, "").rows.size() == 1);
  CHECK(utf8.Read(utf8Page, "").rows[0].title == "电影");
}

TEST_CASE("a block without a link or a title gives no row, and groups beyond the pattern's are empty") {
  search::EngineProfile profile = ListItemProfile();
  profile.titleClean = search::TitleClean::Text;
  ResultPageReader reader(profile);
  const PageReading reading = reader.Read(
      "<li><b>no link</b></li><li href=\"http://e.cn/1\">no title</li><li href=\"\"><b>empty link</b></li>"
      "<li href=\"http://e.cn/2\"><b> two </b></li>",
      "");
  REQUIRE(reading.rows.size() == 1);
  CHECK(reading.rows[0].title == "two");
  CHECK(reading.rows[0].link == "http://e.cn/2");

  search::EngineProfile grouped;
  grouped.address = "http://e.cn/";
  grouped.result = "<a href=\"([^\"]*)\">";
  grouped.titleGroup = 5;
  const PageReading ungrouped = ResultPageReader(grouped).Read("<a href=\"x\">", "");
  REQUIRE(ungrouped.rows.size() == 1);
  CHECK(ungrouped.rows[0].title.empty());
  CHECK(ungrouped.rows[0].link == "x");
}

TEST_CASE("a block of megabytes is read in its first part: a link and title there are found, later ones not") {
  search::EngineProfile profile = ListItemProfile();
  profile.block = "<li[^>]*>";  // a block runs to the next
  const std::string filler(2 << 20, 'x');
  const PageReading early =
      ResultPageReader(profile).Read("<li href=\"http://e.cn/1\"><b>early</b>" + filler + "</li>", "");
  REQUIRE(early.rows.size() == 1);
  CHECK(early.rows[0].title == "early");
  const PageReading late =
      ResultPageReader(profile).Read("<li>" + filler + "<b>late</b> href=\"http://e.cn/2\"</li>", "");
  CHECK(late.rows.empty());
}

TEST_CASE("every built-in pattern is one the platform engine takes") {
  regex::RegexObject re;
  for (const search::EngineProfile& profile : search::BuiltInEngineProfiles()) {
    CAPTURE(profile.name);
    if (profile.format == search::PageFormat::Json) continue;
    std::vector<std::string> patterns{profile.result, profile.block};
    for (const auto* part : {&profile.link, &profile.title, &profile.snippet})
      patterns.insert(patterns.end(), part->begin(), part->end());
    for (const std::string& pattern : patterns) {
      CAPTURE(pattern);
      if (!pattern.empty()) CHECK(re.Create(pattern, "x"));
    }
  }
  CHECK_FALSE(re.Create("(a", "x"));  // a pattern the engine refuses is told apart
}
