#include <algorithm>

#include "doctest.h"
#include "search/site_catalogue.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/message_pump.h"
#include "ui/scoped_handles.h"

using apptest::MainWindowFixture;
using apptest::Row;
using testsupport::FixtureResult;
using testsupport::FixtureSite;

namespace {

// Returns a pointer into the literal, which lives as long as the program, so it can be stored in a
// result without a copy.
const char* Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

FixtureSite Pages(int pages, int resultsPerPage, int delayMs = 0) {
  FixtureSite site;
  site.pages = pages;
  site.resultsPerPage = resultsPerPage;
  site.delayMs = delayMs;
  return site;
}

// Answers with the same results whatever page is asked for. The lambda keeps its own copy of them,
// so the argument may go away.
FixtureSite Titles(std::vector<FixtureResult> results) {
  FixtureSite site;
  site.results = [results](int) { return results; };
  return site;
}

FixtureSite Failing(FixtureSite::Failure failure) {
  FixtureSite site;
  site.failure = failure;
  return site;
}

std::string Host(int siteIndex) { return std::string(search::SiteHost(siteIndex)); }

}  // namespace

TEST_CASE("a Chinese keyword with a space pages through three result pages") {
  MainWindowFixture fixture;
  fixture.engine.SetSite(Host(1), Pages(3, 3));
  REQUIRE(fixture.SearchAndFinish("中文 abc", {"选择框_百度"}));

  const auto queries = fixture.engine.Queries();
  REQUIRE(queries.size() == 3);
  // The keyword is sent as percent-encoded UTF-8, three bytes for each Chinese character, and its
  // space as %20.
  const std::string query = "/s?wd=site%3Apan.baidu.com%20%E4%B8%AD%E6%96%87%20abc&pn=";
  // The offset grows by the requested page size of 50, not by the rows received: page 2 asks for
  // 100 although only six rows came before it.
  CHECK(queries[0].target == query + "0&rn=50&ie=utf-8&rsv_page=1");
  CHECK(queries[1].target == query + "50&rn=50&ie=utf-8&rsv_page=1");
  CHECK(queries[2].target == query + "100&rn=50&ie=utf-8&rsv_page=1");

  const auto rows = fixture.Rows("超级列表框1");
  REQUIRE(rows.size() == 9);
  // Numbering runs on across pages. Row index 7, for example, is shown as 8 and comes from page 2,
  // result 1 (7 / 3 and 7 % 3).
  for (int i = 0; i < 9; ++i) {
    CAPTURE(i);
    CHECK(rows[i][0] == std::to_string(i + 1));
    CHECK(rows[i][1] == testsupport::FixtureSearchEngine::DefaultTitle(Host(1), i / 3, i % 3));
    CHECK(rows[i][2] == "http://pan.baidu.com/file/" + std::to_string(i / 3) + "-" + std::to_string(i % 3));
  }
  CHECK(fixture.Text("透明标签2") == "资源数：9");
  CHECK(ui::HwndIsEnabled(fixture.Control("编辑框2")));
  CHECK(ui::HwndIsVisible(fixture.Control("超级按钮1")));
}

TEST_CASE("a keyword edited during a search is used for the pages requested afterwards") {
  struct Case {
    const char* what;
    int firstPageResults;
  };
  const Case cases[] = {{"after a page with rows", 3}, {"after a page without rows", 0}};
  for (const Case& c : cases) {
    const std::string what = c.what;
    CAPTURE(what);
    MainWindowFixture fixture;
    // A manual-reset event that starts unset: the first page is held back until the keyword has
    // been edited.
    const ui::UniqueHandle firstPageMayGo(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    FixtureSite site;
    site.pages = 3;
    site.results = [gate = firstPageMayGo.Get(), firstPageResults = c.firstPageResults](int page) {
      // The wait is limited to 10 seconds, so a test that stops early does not hold the engine for
      // good.
      if (page == 0) WaitForSingleObject(gate, 10000);
      std::vector<FixtureResult> results;
      for (int r = 0; r < (page == 0 ? firstPageResults : 3); ++r)
        results.push_back({"http://pan.baidu.com/file/" + std::to_string(page) + "-" + std::to_string(r), "t"});
      return results;
    };
    fixture.engine.SetSite(Host(1), site);
    fixture.SetText("编辑框1", "abc");
    fixture.Tick("选择框_百度");
    fixture.window->StartSearch();
    // The first request must have arrived before the edit, or it could already carry the new
    // keyword. The edit in turn must come before the event is set, or the second page could still
    // be asked for with the old one.
    REQUIRE(testsupport::PumpUntil([&] { return fixture.engine.Queries().size() == 1; }));
    fixture.SetText("编辑框1", "xyz");
    SetEvent(firstPageMayGo.Get());
    REQUIRE(fixture.FinishJobs());

    const auto queries = fixture.engine.Queries();
    REQUIRE(queries.size() == 3);
    CHECK(queries[0].keyword == "abc");
    CHECK(queries[1].keyword == "xyz");
    CHECK(queries[2].keyword == "xyz");
    // Two later pages of three rows are added to the first page: 9 rows in one case, 6 in the
    // other. An empty first page does not end the paging.
    CHECK(fixture.Rows("超级列表框1").size() == static_cast<size_t>(c.firstPageResults + 6));
  }
}

TEST_CASE("rows of two services never interleave") {
  MainWindowFixture fixture;
  // The delay on each page gives the two searches time to overlap, which is when their rows could
  // mix.
  fixture.engine.SetSite(Host(1), Pages(3, 4, 20));
  fixture.engine.SetSite(Host(2), Pages(3, 4, 20));
  REQUIRE(fixture.SearchAndFinish("abc", {"选择框_百度", "选择框_华为"}));
  const auto rows = fixture.Rows("超级列表框1");
  REQUIRE(rows.size() == 24);
  const auto hostOf = [](const Row& row) { return row[2].substr(7, row[2].find('/', 7) - 7); };
  const std::string first = hostOf(rows.front());
  for (int i = 0; i < 24; ++i) {
    CAPTURE(i);
    // Either service may come first, so the first row decides. Its 12 rows must then stand
    // together, followed by the other's 12.
    CHECK(hostOf(rows[i]) == (i < 12 ? first : (first == Host(1) ? Host(2) : Host(1))));
    CHECK(rows[i][0] == std::to_string(i + 1));
  }
  CHECK(fixture.Text("透明标签2") == "资源数：24");
}

TEST_CASE("titles lose <em> and </em> but keep other markup, in GBK") {
  MainWindowFixture fixture;
  fixture.engine.SetSite(Host(9), Titles({
                                      {"http://a/1", "a <em>key</em> b <b>bold</b>"},
                                      {"http://a/2", Utf8(u8"中文<em>词</em>")},
                                      {"http://a/3", "<EM>upper</EM>"},
                                  }));
  REQUIRE(fixture.SearchAndFinish("key", {"选择框_CSDN"}));
  const auto rows = fixture.Rows("超级列表框1");
  REQUIRE(rows.size() == 3);
  CHECK(rows[0][1] == "a key b <b>bold</b>");
  CHECK(rows[1][1] == "中文词");
  CHECK(rows[2][1] == "<EM>upper</EM>");  // removal is exact in case
}

TEST_CASE("an extra host that is empty still queries the site restriction") {
  MainWindowFixture fixture;
  // The text is split at the semicolon, giving an empty host and "x.example", and each of them
  // gets its own query.
  fixture.state.otherSitesText = ";x.example";
  REQUIRE(fixture.SearchAndFinish("abc", {"选择框1"}));
  auto queries = fixture.engine.Queries();
  REQUIRE(queries.size() == 2);
  // The two queries may arrive in either order; sorting by site puts the empty one first.
  std::sort(queries.begin(), queries.end(),
            [](const auto& a, const auto& b) { return a.site < b.site; });
  CHECK(queries[0].site.empty());
  CHECK(queries[0].target.rfind("/s?wd=site%3A%20abc&pn=0&", 0) == 0);
  CHECK(queries[1].site == "x.example");
}

TEST_CASE("a failing engine ends the job quietly and gives the filter back") {
  using Failure = FixtureSite::Failure;
  struct Case { const char* what; FixtureSite site; size_t rows; };
  const Case cases[] = {
      {"500", Failing(Failure::ServerError), 0},
      {"dropped connection", Failing(Failure::DropConnection), 0},
      {"garbage", Failing(Failure::Garbage), 0},
      {"malformed UTF-8 in a title", Titles({{"http://a/1", "bad \xff\xfe\xc3 title"}}), 1},
  };
  for (const Case& c : cases) {
    const std::string what = c.what;
    CAPTURE(what);
    MainWindowFixture fixture;
    fixture.engine.SetSite(Host(5), c.site);
    REQUIRE(fixture.SearchAndFinish("abc", {"选择框_360"}));
    const auto rows = fixture.Rows("超级列表框1");
    CHECK(rows.size() == c.rows);
    if (!rows.empty()) {
      // Only the readable parts around the malformed bytes are checked; what the bytes themselves
      // turn into is left open.
      CHECK(rows[0][1].rfind("bad ", 0) == 0);
      CHECK(rows[0][1].find("title") != std::string::npos);
    }
    CHECK(fixture.Text("透明标签2") == "资源数：" + std::to_string(c.rows));
    CHECK(ui::HwndIsEnabled(fixture.Control("编辑框2")));
    CHECK(ui::HwndIsVisible(fixture.Control("超级按钮1")));
  }
}

TEST_CASE("the filter copies matching rows into the second list") {
  MainWindowFixture fixture;
  fixture.AddResultRow({"1", "Alpha 文件", "http://a/1"});
  fixture.AddResultRow({"2", "beta", "http://a/2"});
  fixture.AddResultRow({"3", "", "http://a/3"});
  fixture.AddResultRow({"4", "alpha again", "http://a/4"});
  HWND full = fixture.Control("超级列表框1");
  HWND filtered = fixture.Control("超级列表框2");
  // The click is sent, not posted, so the filter has run when the lambda returns and the lists can
  // be checked at once.
  const auto filter = [&](const char* text) {
    fixture.SetText("编辑框2", text);
    SendMessageW(fixture.Control("超级按钮1"), BM_CLICK, 0, 0);
  };

  SUBCASE("no match leaves the full list and the prompt") {
    filter("zzz");
    CHECK(ui::HwndIsVisible(full));
    CHECK_FALSE(ui::HwndIsVisible(filtered));
    CHECK(fixture.Rows("超级列表框2").empty());
    CHECK(fixture.Text("透明标签1") == "请输入关键词：");
  }
  SUBCASE("matching is case-sensitive and numbered from 1") {
    filter("alpha");
    CHECK(fixture.Rows("超级列表框2") == std::vector<Row>{{"1", "alpha again", "http://a/4"}});
    CHECK(ui::HwndIsVisible(filtered));
    CHECK_FALSE(ui::HwndIsVisible(full));
    CHECK(fixture.Text("透明标签1") == "结果：1");
    // "Alpha" matches through its last letter. The copies are numbered afresh from 1, so only the
    // link still tells which row each one came from.
    filter("a");
    CHECK(fixture.Rows("超级列表框2") == std::vector<Row>{{"1", "Alpha 文件", "http://a/1"},
                                                          {"2", "beta", "http://a/2"},
                                                          {"3", "alpha again", "http://a/4"}});
    CHECK(fixture.Text("透明标签1") == "结果：3");
  }
  SUBCASE("an empty filter copies every row with a title") {
    // Three of the four rows are copied: the one with an empty title is left out even though an
    // empty filter would match it.
    filter("");
    CHECK(fixture.Rows("超级列表框2").size() == 3);
    CHECK(fixture.Rows("超级列表框2")[2][0] == "3");
  }
  SUBCASE("emptying the box shows the full list again and refreshes the status") {
    filter("beta");
    // No click is needed here, as the change of text to empty is enough to switch back. The label
    // with the result count keeps its last value.
    fixture.SetText("编辑框2", "");
    CHECK(ui::HwndIsVisible(full));
    CHECK_FALSE(ui::HwndIsVisible(filtered));
    CHECK(fixture.Text("透明标签2") == "资源数：4");
    CHECK(fixture.Text("透明标签1") == "结果：1");
  }
  SUBCASE("a filter that matches nothing after one that matched shows the full list") {
    filter("beta");
    REQUIRE(ui::HwndIsVisible(filtered));
    // The second list is emptied even though nothing matched, while the label still shows the
    // count of the filter before.
    filter("zzz");
    CHECK(ui::HwndIsVisible(full));
    CHECK_FALSE(ui::HwndIsVisible(filtered));
    CHECK(fixture.Rows("超级列表框2").empty());
    CHECK(fixture.Text("透明标签1") == "结果：1");
  }
  SUBCASE("a new search shows the full list its rows go to and keeps the filter text") {
    filter("beta");
    REQUIRE(fixture.SearchAndFinish("abc", {"选择框_百度"}));
    CHECK(ui::HwndIsVisible(full));
    CHECK_FALSE(ui::HwndIsVisible(filtered));
    // The four rows added by hand are gone: the new search starts the list again and leaves only
    // its own three.
    CHECK(fixture.Rows("超级列表框1").size() == 3);
    CHECK(fixture.Text("编辑框2") == "beta");
  }
  SUBCASE("typing does not filter") {
    fixture.SetText("编辑框2", "beta");
    CHECK(ui::HwndIsVisible(full));
    CHECK(fixture.Rows("超级列表框2").empty());
  }
}

TEST_CASE("a host written on two lines stays one host inside one well-formed request") {
  MainWindowFixture fixture;
  // A line break does not separate hosts as a semicolon does, so this gives a single query.
  fixture.state.otherSitesText = "a.example\r\nb.example";
  REQUIRE(fixture.SearchAndFinish("abc", {"选择框1"}));
  const auto queries = fixture.engine.Queries();
  REQUIRE(queries.size() == 1);
  CHECK(queries[0].site == "a.example\r\nb.example");
  CHECK(queries[0].keyword == "abc");
  CHECK(queries[0].offset == 0);  // the rest of the address was not cut off at the line break
}
