// A search on an engine profile in the real main window: the engine's pace over all
// jobs, the cookies of its first address, stopping a search, the progress bar.
#include <windows.h>

#include <string>
#include <vector>

#include "doctest.h"
#include "search/site_catalogue.h"
#include "search/start_search.h"
#include "tests/app/engine_search_fixture.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/message_pump.h"
#include "tests/support/request_arrivals.h"
#include "ui/control_state.h"
#include "ui/scoped_handles.h"

using apptest::MainWindowFixture;
using apptest::NotingEngine;
using apptest::PacedProfile;
using apptest::TestProgressBar;
using testsupport::FixtureResult;
using testsupport::FixtureSite;

namespace {

std::string Host(int siteIndex) { return std::string(search::SiteHost(siteIndex)); }

// Pages of three results; the pages from `heldFromPage` on (0-based) wait for `gate`.
FixtureSite HeldPages(int pages, int heldFromPage, HANDLE gate) {
  FixtureSite site;
  site.pages = pages;
  site.results = [gate, heldFromPage](int page) {
    if (page >= heldFromPage) WaitForSingleObject(gate, 20000);
    std::vector<FixtureResult> results;
    for (int r = 0; r < 3; ++r)
      results.push_back({"http://held.example/" + std::to_string(page) + "-" + std::to_string(r), "t"});
    return results;
  };
  return site;
}

ui::UniqueHandle NewGate() { return ui::UniqueHandle(CreateEventW(nullptr, TRUE, FALSE, nullptr)); }

}  // namespace

TEST_CASE("stopping a search ends every job after its request and keeps the rows so far") {
  MainWindowFixture fixture;
  const ui::UniqueHandle gate = NewGate();
  // The first service's second page and the second service's first page are held:
  // the search is stopped while both are asked for.
  fixture.engine.SetSite(Host(1), HeldPages(3, 1, gate.Get()));
  fixture.engine.SetSite(Host(2), HeldPages(3, 0, gate.Get()));
  fixture.SetText("编辑框1", "abc");
  fixture.Tick("选择框_百度");
  fixture.Tick("选择框_华为");
  fixture.window->StartSearch();
  REQUIRE(testsupport::PumpUntil([&] {
    return fixture.engine.Queries().size() == 3 && fixture.Rows("超级列表框1").size() == 3;
  }));
  CHECK_FALSE(ui::HwndIsEnabled(fixture.Control("编辑框2")));

  search::StopSearch(fixture.state);
  SetEvent(gate.Get());
  REQUIRE(fixture.FinishJobs());

  // No page was asked for after the stop, and the pages answered after it were left out.
  CHECK(fixture.engine.Queries().size() == 3);
  const auto rows = fixture.Rows("超级列表框1");
  REQUIRE(rows.size() == 3);
  CHECK(rows[0][2] == "http://held.example/0-0");
  CHECK(fixture.Text("透明标签2") == "资源数：3　已停止");
  CHECK(ui::HwndIsEnabled(fixture.Control("编辑框2")));
  CHECK(ui::HwndIsVisible(fixture.Control("超级按钮1")));

  // The next search runs as any search does.
  fixture.engine.SetSite(Host(1), FixtureSite{});
  fixture.engine.SetSite(Host(2), FixtureSite{});
  REQUIRE(fixture.SearchAndFinish("abc", {}));
  CHECK(fixture.Rows("超级列表框1").size() == 6);
  CHECK(fixture.Text("透明标签2") == "资源数：6");
}

TEST_CASE("stopping wakes the jobs waiting for their turn to ask the engine") {
  MainWindowFixture fixture;
  // After the first request the next may go only in ten minutes.
  fixture.state.engine = PacedProfile(0, 600000);
  fixture.SetText("编辑框1", "abc");
  fixture.Tick("选择框_百度");
  fixture.Tick("选择框_华为");
  fixture.window->StartSearch();
  REQUIRE(testsupport::PumpUntil([&] { return fixture.Rows("超级列表框1").size() == 3; }));

  search::StopSearch(fixture.state);
  REQUIRE(fixture.FinishJobs(10000));
  CHECK(fixture.engine.Queries().size() == 1);
  CHECK(fixture.Text("透明标签2") == "资源数：3　已停止");
}

TEST_CASE("stopping when no search runs changes nothing") {
  MainWindowFixture fixture;
  REQUIRE(fixture.SearchAndFinish("abc", {"选择框_百度"}));
  search::StopSearch(fixture.state);
  testsupport::PumpPendingMessages();
  CHECK(fixture.Text("透明标签2") == "资源数：3");
}

TEST_CASE("the progress bar shows jobs ended of jobs started, and hides full when the last ends") {
  MainWindowFixture fixture;
  const TestProgressBar bar(fixture.window->Window());
  REQUIRE(bar.Get());
  fixture.state.controls.progressBar = bar.Get();
  const ui::UniqueHandle gate = NewGate();
  fixture.engine.SetSite(Host(2), HeldPages(1, 0, gate.Get()));
  fixture.engine.SetSite(Host(3), HeldPages(1, 0, gate.Get()));
  fixture.SetText("编辑框1", "abc");
  for (const char* box : {"选择框_百度", "选择框_华为", "选择框_迅雷"}) fixture.Tick(box);

  fixture.window->StartSearch();
  CHECK(bar.Visible());
  CHECK(bar.RangeEnd() == 3);
  REQUIRE(testsupport::PumpUntil([&] { return bar.Position() == 1; }));
  CHECK(bar.Visible());

  // A search started while one runs adds its jobs to the same count.
  fixture.window->StartSearch();
  CHECK(bar.RangeEnd() == 6);
  CHECK(bar.Visible());
  SetEvent(gate.Get());
  REQUIRE(fixture.FinishJobs());
  CHECK_FALSE(bar.Visible());
  CHECK(bar.RangeEnd() == 6);
  CHECK(bar.Position() == 6);

  // The next search counts from nothing again.
  fixture.window->StartSearch();
  CHECK(bar.RangeEnd() == 3);
  REQUIRE(fixture.FinishJobs());
  CHECK_FALSE(bar.Visible());
  CHECK(bar.Position() == 3);
}

TEST_CASE("the engine's pace holds over every job of a search and of one started while it runs") {
  struct Case {
    const char* what;
    int parallel;
    int delayMs;
    int answerMs;
  };
  const Case cases[] = {
      {"a delay between two requests", 0, 150, 0},
      {"two requests at once", 2, 20, 250},
  };
  for (const Case& c : cases) {
    const std::string what = c.what;
    CAPTURE(what);
    MainWindowFixture fixture;
    NotingEngine engine(/*pages=*/2, c.answerMs);
    fixture.state.engineHost = engine.Host();
    fixture.state.engine = PacedProfile(c.parallel, c.delayMs);
    fixture.SetText("编辑框1", "abc");
    for (const char* box : {"选择框_百度", "选择框_华为", "选择框_迅雷"}) fixture.Tick(box);
    fixture.window->StartSearch();
    REQUIRE(testsupport::PumpUntil([&] { return !engine.Arrivals().empty(); }));
    fixture.window->StartSearch();
    REQUIRE(fixture.FinishJobs(30000));

    // Two searches of three services, two pages each.
    CHECK(engine.Arrivals().size() == 12);
    CHECK(engine.ClosestSpacingMs() >= c.delayMs - testsupport::kArrivalJitterMs);
    CHECK(engine.MostAtOnce() <= (c.parallel > 0 ? c.parallel : 12));
    if (c.parallel > 0) CHECK(engine.MostAtOnce() == c.parallel);
  }
}

TEST_CASE("the cookies of the profile's first address go with every request of its search") {
  MainWindowFixture fixture;
  NotingEngine engine(/*pages=*/2);
  fixture.state.engineHost = engine.Host();
  fixture.state.engine = PacedProfile(0, 0, "http://" + engine.Host() + "/prime");
  for (int search = 1; search <= 2; ++search) {
    CAPTURE(search);
    const size_t before = engine.Arrivals().size();
    REQUIRE(fixture.SearchAndFinish("abc", {"选择框_百度", "选择框_华为", "选择框_迅雷"}));
    const auto arrivals = engine.Arrivals();
    REQUIRE(arrivals.size() == before + 7);
    // Once per search, before its first page.
    CHECK(arrivals[before].prime);
    for (size_t i = before + 1; i < arrivals.size(); ++i) {
      CAPTURE(arrivals[i].target);
      CHECK_FALSE(arrivals[i].prime);
      CHECK(arrivals[i].cookie == "PRIMED=" + std::to_string(search));
    }
  }
  CHECK(fixture.Rows("超级列表框1").size() == 18);
}
