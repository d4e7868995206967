// Engines and hosts that misbehave: a search still ends, with the rows it could get.
#include "doctest.h"
#include "search/site_catalogue.h"
#include "tests/app/main_window_fixture.h"

using apptest::MainWindowFixture;
using testsupport::FixtureResult;
using testsupport::FixtureSite;

namespace {

std::string Host(int siteIndex) { return std::string(search::SiteHost(siteIndex)); }

// The million pages are out of reach, so how such a search ends depends on what `results` answers
// for each page and on the program's own limits, not on the site running out.
FixtureSite Endless(std::function<std::vector<FixtureResult>(int page)> results) {
  FixtureSite site;
  site.pages = 1000000;  // every page carries the next-page link
  site.results = std::move(results);
  return site;
}

FixtureSite Pages(int pages) {
  FixtureSite site;
  site.pages = pages;
  return site;  // three results a page
}

std::vector<FixtureResult> OneResult(int page) {
  return {{"http://r.example/" + std::to_string(page), "page " + std::to_string(page)}};
}

// Types a keyword, ticks `box` (and `other`), searches and waits for every job. The
// wait is long: these searches read 32 MB or 200 pages, on a machine that may be busy.
bool SearchPatiently(MainWindowFixture& fixture, const char* box, const char* other = nullptr) {
  fixture.SetText("编辑框1", "abc");
  fixture.Tick(box);
  if (other) fixture.Tick(other);
  fixture.window->StartSearch();
  return fixture.FinishJobs(180000);
}

// Holds only once every job has ended. The label must agree with the list's row count, and the
// filter box and its button, taken away while built-in jobs run, must be back.
void CheckJobsEnded(const MainWindowFixture& fixture, size_t rows) {
  CHECK(fixture.Rows("超级列表框1").size() == rows);
  CHECK(fixture.Text("透明标签2") == "资源数：" + std::to_string(rows));
  CHECK(ui::HwndIsEnabled(fixture.Control("编辑框2")));
  CHECK(ui::HwndIsVisible(fixture.Control("超级按钮1")));
}

}  // namespace

TEST_CASE("a page that is too large ends its job with no rows while another service's rows arrive") {
  using Failure = FixtureSite::Failure;
  // A new fixture for each kind of failure keeps the rows and the counter of one round out of the
  // next.
  for (const Failure failure : {Failure::Huge, Failure::Endless}) {
    CAPTURE(static_cast<int>(failure));
    MainWindowFixture fixture;
    FixtureSite flooding;
    flooding.failure = failure;  // three real results, then filler
    fixture.engine.SetSite(Host(1), flooding);
    fixture.engine.SetSite(Host(2), Pages(2));
    REQUIRE(SearchPatiently(fixture, "选择框_百度", "选择框_华为"));
    // Two pages of three rows from the second host make 6. The three real results ahead of the
    // filler must not be counted, or it would be 9.
    CheckJobsEnded(fixture, 6);
    // The count alone does not say whose rows arrived, so the address column is searched for the
    // flooding host as well.
    for (const apptest::Row& row : fixture.Rows("超级列表框1")) CHECK(row[2].find(Host(1)) == std::string::npos);
  }
}

TEST_CASE("a silent host ends its job after the time limit while another service's rows arrive") {
  MainWindowFixture fixture;
  // Set before the search starts, so the silent host costs about a second instead of the program's
  // usual limit.
  fixture.state.requestLimits.receiveTimeoutMs = 1000;
  FixtureSite silent;
  silent.failure = FixtureSite::Failure::Silent;
  fixture.engine.SetSite(Host(3), silent);
  fixture.engine.SetSite(Host(4), Pages(3));
  REQUIRE(SearchPatiently(fixture, "选择框_迅雷", "选择框_旋风"));
  // Three pages of three rows from the host that answers; the silent one adds nothing.
  CheckJobsEnded(fixture, 9);
  size_t silentQueries = 0;
  // The comparison adds 0 or 1. A total of exactly 1 shows that the job is given up after the time
  // limit and the page is not asked for again.
  for (const auto& query : fixture.engine.Queries()) silentQueries += query.site == Host(3);
  CHECK(silentQueries == 1);
}

TEST_CASE("paging ends at a repeated page and after 200 pages") {
  struct Case {
    const char* what;
    FixtureSite site;
    size_t queries;
    size_t rows;
  };
  // Pages count from 0. In the first case pages 0, 1 and 2 bring three different rows and page 3
  // brings page 2's row again, which ends the job: 4 queries, 3 rows. With new rows every time,
  // the limit of 200 pages ends it instead.
  const Case cases[] = {
      {"an engine repeating its last page forever",
       Endless([](int page) { return OneResult(page < 3 ? page : 2); }), 4, 3},
      {"an engine repeating its first page", Endless([](int) { return OneResult(0); }), 2, 1},
      {"an engine with new rows on every page", Endless(OneResult), 200, 200},
      {"an empty page with the link still leads on",
       [] {
         FixtureSite site = Endless([](int page) {
           return page == 1 ? std::vector<FixtureResult>{} : OneResult(page);
         });
         // Replaces the million, so page 2 is the last. Page 1 is empty but must not end the job:
         // pages 0, 1 and 2 are queried, and 0 and 2 give a row each.
         site.pages = 3;
         return site;
       }(),
       3, 2},
  };
  for (const Case& c : cases) {
    const std::string what = c.what;
    CAPTURE(what);
    MainWindowFixture fixture;
    fixture.engine.SetSite(Host(6), c.site);
    REQUIRE(SearchPatiently(fixture, "选择框_千易"));
    CHECK(fixture.engine.Queries().size() == c.queries);
    CheckJobsEnded(fixture, c.rows);
  }
}
