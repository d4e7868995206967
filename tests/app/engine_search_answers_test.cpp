// A search in the real main window against answers that used to cost it: a stop or
// a closed window while the engine is silent, headers of many cookies, a body cut
// short, and the engine's pace kept over every search of the program and over the
// hops of a redirect.
#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "doctest.h"
#include "search/engines/engine_profiles.h"
#include "search/site_catalogue.h"
#include "search/start_search.h"
#include "tests/app/engine_search_fixture.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/message_pump.h"
#include "tests/support/request_arrivals.h"

using apptest::MainWindowFixture;
using apptest::NotingEngine;
using apptest::PacedProfile;
using testsupport::FixtureResult;
using testsupport::FixtureSite;
using testsupport::HttpReply;
using testsupport::HttpRequestRecord;
using testsupport::LocalHttpServer;

namespace {

std::string Host(int siteIndex) { return std::string(search::SiteHost(siteIndex)); }

// What the user is promised: the stop shows within a second, whatever the servers do.
constexpr DWORD kStopShownWithinMs = 1000;

std::shared_ptr<search::EngineProfile> Classic() {
  auto profile = std::make_shared<search::EngineProfile>(search::ClassicEngineProfile());
  profile->name = "测试引擎";
  return profile;
}

// The prefix is held against the target, path and query, so "/s?" counts the result pages and
// leaves out "/prime" and "/r/".
size_t RequestsStartingWith(const testsupport::FixtureSearchEngine& engine, const std::string& prefix) {
  size_t count = 0;
  for (const HttpRequestRecord& request : engine.Requests()) count += request.target.starts_with(prefix);
  return count;
}

// Forty of them make 7030 bytes of headers: ten lines of 175 bytes for c0 to c9 and thirty of 176
// for c10 to c39. The names differ, so no cookie replaces another.
std::string ManyCookies(int count) {
  std::string lines;
  for (int i = 0; i < count; ++i)
    lines += "Set-Cookie: c" + std::to_string(i) + "=" + std::string(150, 'v') + "; path=/\r\n";
  return lines;
}

// A request the engine never answers while the search waits on it, and the search set up for it.
struct SilentCase {
  const char* what;
  std::function<void(MainWindowFixture&)> arrange;
  std::string awaitedPrefix;  // the silent request: the stop comes once it has arrived
  size_t rowsBefore;
};

std::vector<SilentCase> SilentCases() {
  // The handler holds its request until the fixture's engine closes, so only the client can end
  // the wait earlier. It keeps a reference to the fixture, which must outlive the engine's
  // answers; the cases below copy `silent` itself, as they outlive this function.
  const auto silent = [](MainWindowFixture& fixture) {
    return [&fixture](const HttpRequestRecord&) {
      fixture.engine.WaitUntilClosing();
      return HttpReply{"", true};
    };
  };
  return {
      {"a further page", [](MainWindowFixture& fixture) {
         FixtureSite site;
         site.pages = 3;
         site.failure = FixtureSite::Failure::Silent;
         site.failingFromPage = 1;
         fixture.engine.SetSite(Host(1), site);
       }, "/s?", 3},
      {"the first page", [](MainWindowFixture& fixture) {
         FixtureSite site;
         site.failure = FixtureSite::Failure::Silent;
         fixture.engine.SetSite(Host(1), site);
       }, "/s?", 0},
      {"the engine's first address for its cookies", [silent](MainWindowFixture& fixture) {
         auto profile = Classic();
         // This address is asked before the first result page, so while it is silent no "/s?"
         // request has gone out and no row can be shown.
         profile->prime = "http://www.baidu.com/prime";
         fixture.state.engine = profile;
         fixture.engine.SetPathAnswer("/prime", silent(fixture));
       }, "/prime", 0},
      {"a redirect of the page's links", [silent](MainWindowFixture& fixture) {
         auto profile = Classic();
         profile->resolve = {"/r/"};
         fixture.state.engine = profile;
         fixture.engine.SetPathAnswer("/r/", silent(fixture));
         FixtureSite site;
         // The result page itself is answered, but its one row stays back until the redirect
         // behind its link is settled, so the list is still empty.
         site.results = [](int) { return std::vector<FixtureResult>{{"/r/silent", "t"}}; };
         fixture.engine.SetSite(Host(1), site);
       }, "/r/", 0},
  };
}

bool Arrived(const MainWindowFixture& fixture, const SilentCase& c) {
  // For "/s?" the count tells the silent page from the answered one: with 3 rows before it the
  // second request is awaited, with none the first.
  const size_t wanted = c.awaitedPrefix == "/s?" ? (c.rowsBefore > 0 ? 2 : 1) : 1;
  // The request alone is not enough: the stop text expected later counts the rows, so they must be
  // in the list before the stop.
  return RequestsStartingWith(fixture.engine, c.awaitedPrefix) >= wanted &&
         fixture.Rows("超级列表框1").size() == c.rowsBefore;
}

// Starts a search of 百度 with the case's engine and waits until the request it holds
// silent has arrived.
void StartUntilSilent(MainWindowFixture& fixture, const SilentCase& c) {
  // The case is arranged first, so that StartSearch finds the profile and the answers in place.
  // SearchAndFinish is not used here, as it would wait for an end that the silent request holds
  // off.
  c.arrange(fixture);
  fixture.SetText("编辑框1", "abc");
  fixture.Tick("选择框_百度");
  fixture.window->StartSearch();
  REQUIRE(testsupport::PumpUntil([&] { return Arrived(fixture, c); }));
}

}  // namespace

TEST_CASE("a stop while the engine is silent shows within a second, whatever request waits") {
  for (const SilentCase& c : SilentCases()) {
    const std::string what = c.what;
    CAPTURE(what);
    MainWindowFixture fixture;
    StartUntilSilent(fixture, c);

    // Taken before the call, so time spent inside StopSearch counts as well; PumpUntil's own limit
    // starts only after it returns.
    const ULONGLONG stoppedAt = GetTickCount64();
    search::StopSearch(fixture.state);
    const std::string stopped = "资源数：" + std::to_string(c.rowsBefore) + "　已停止";
    CHECK(testsupport::PumpUntil([&] { return fixture.Text("透明标签2") == stopped; }, kStopShownWithinMs));
    CHECK(GetTickCount64() - stoppedAt <= kStopShownWithinMs);
    // The engine still answers nothing here, so the jobs can end only by giving up their requests.
    CHECK(fixture.FinishJobs(100));
    // Read again once the jobs are done: the end of a job must not write the usual count over the
    // stop text.
    CHECK(fixture.Text("透明标签2") == stopped);
  }
}

TEST_CASE("closing the window while the engine is silent ends every job within a second") {
  for (const SilentCase& c : SilentCases()) {
    const std::string what = c.what;
    CAPTURE(what);
    MainWindowFixture fixture;
    StartUntilSilent(fixture, c);

    const ULONGLONG closedAt = GetTickCount64();
    // Destroys the window here rather than at the end of the scope, so that its wait for the jobs
    // is timed; fixture.state lives on and can be read after it.
    fixture.window.reset();
    CHECK(GetTickCount64() - closedAt <= kStopShownWithinMs);
    // Every job ended within the window's wait: it deleted the search lock.
    CHECK(fixture.state.searchLock == nullptr);
  }
}

TEST_CASE("a result page with forty cookies is read, and the cookies of a first address that sets them go on") {
  SUBCASE("a result page") {
    MainWindowFixture fixture;
    NotingEngine engine(/*pages=*/1);
    engine.SetAnswer([](const std::string& site, int) -> std::optional<HttpReply> {
      // Both services answer with the cookies and two rows under their own host, so 2 × 2 = 4 rows
      // show that neither page was lost.
      std::vector<FixtureResult> results{{"http://" + site + "/a", "a"}, {"http://" + site + "/b", "b"}};
      return HttpReply{LocalHttpServer::Response(200, testsupport::FixtureSearchEngine::ResultPage(results, false),
                                                 ManyCookies(40))};
    });
    fixture.state.engineHost = engine.Host();
    fixture.state.engine = Classic();
    REQUIRE(fixture.SearchAndFinish("abc", {"选择框_百度", "选择框_华为"}));
    CHECK(fixture.Rows("超级列表框1").size() == 4);
    CHECK(fixture.Text("透明标签2") == "资源数：4");
  }
  SUBCASE("the first address") {
    MainWindowFixture fixture;
    auto profile = Classic();
    profile->prime = "http://www.baidu.com/prime";
    fixture.state.engine = profile;
    fixture.engine.SetPathAnswer("/prime", [](const HttpRequestRecord&) {
      return HttpReply{LocalHttpServer::Response(200, "<html>home</html>", ManyCookies(40))};
    });
    REQUIRE(fixture.SearchAndFinish("abc", {"选择框_百度"}));
    CHECK(fixture.Rows("超级列表框1").size() == 3);
    const std::vector<HttpRequestRecord> requests = fixture.engine.Requests();
    REQUIRE(requests.size() == 2);
    const std::string cookie = requests[1].Header("Cookie");
    // The first and the last cookie are looked for with their whole values, so a list cut short at
    // either end would show.
    CHECK(cookie.find("c0=" + std::string(150, 'v')) != std::string::npos);
    CHECK(cookie.find("c39=" + std::string(150, 'v')) != std::string::npos);
  }
}

TEST_CASE("a page cut short by a closed or reset connection is a failed page, not a changed layout") {
  struct Case {
    const char* what;
    bool reset;
  };
  for (const Case& c : {Case{"closed", false}, Case{"reset", true}}) {
    const std::string what = c.what;
    CAPTURE(what);
    MainWindowFixture fixture;
    NotingEngine engine(/*pages=*/2);
    const std::string cut = Host(1);
    engine.SetAnswer([&](const std::string& site, int page) -> std::optional<HttpReply> {
      if (site != cut || page != 1) return std::nullopt;
      // The header promises 100000 bytes and 35 follow. They hold no row, so only the missing
      // length tells this from a page whose layout changed.
      HttpReply reply{"HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n<html><body><div id=\"content_left\">", true};
      reply.resetConnection = c.reset;
      return reply;
    });
    fixture.state.engineHost = engine.Host();
    // A profile that knows its honest empty: a page of neither rows nor it reads as 版式不符.
    auto profile = Classic();
    profile->noResults = {"没有找到"};
    fixture.state.engine = profile;
    REQUIRE(fixture.SearchAndFinish("abc", {"选择框_百度", "选择框_华为"}));
    // Three rows of the cut service's first page and 2 × 3 of the other's; the bare count below
    // shows that no note followed it.
    CHECK(fixture.Rows("超级列表框1").size() == 9);
    CHECK(fixture.Text("透明标签2") == "资源数：9");
  }
}

TEST_CASE("an engine's pace holds over every search of it, whatever engine was searched between") {
  MainWindowFixture fixture;
  NotingEngine engine(/*pages=*/1);
  fixture.state.engineHost = engine.Host();
  auto paced = std::make_shared<search::EngineProfile>(*PacedProfile(0, 1500));
  paced->name = "引擎甲";
  auto other = std::make_shared<search::EngineProfile>(*PacedProfile(0, 0));
  other->name = "引擎乙";
  // A: the paced engine; B: the other; C: the paced one again, a copy of its profile
  // as choosing it in the list makes.
  fixture.state.engine = paced;
  REQUIRE(fixture.SearchAndFinish("abc", {"选择框_百度"}));
  fixture.state.engine = other;
  // No box is named, as the one ticked by the first search stays ticked; each search thus sends
  // one request, three in all.
  REQUIRE(fixture.SearchAndFinish("abc", {}));
  fixture.state.engine = std::make_shared<search::EngineProfile>(*paced);
  REQUIRE(fixture.SearchAndFinish("abc", {}));
  const std::vector<NotingEngine::Arrival> arrivals = engine.Arrivals();
  REQUIRE(arrivals.size() == 3);
  CHECK(arrivals[1].ms - arrivals[0].ms < 1500);
  // Measured from the paced engine's own last request, past the search between. The jitter is
  // allowed for because times are noted on arrival, not on sending.
  CHECK(arrivals[2].ms - arrivals[0].ms >= 1500 - testsupport::kArrivalJitterMs);
}

TEST_CASE("each hop of a redirect to the result page is asked in the engine's pace") {
  MainWindowFixture fixture;
  NotingEngine engine(/*pages=*/1);
  const std::string redirected = Host(1);
  engine.SetAnswer([&](const std::string& site, int page) -> std::optional<HttpReply> {
    if (site == redirected && page == 0) return HttpReply{LocalHttpServer::Response(302, "", "Location: /hop?to=page")};
    // The hop's target has no "site%3A" in it, so its site arrives empty; this branch answers it
    // with the one row.
    if (site.empty()) {
      std::vector<FixtureResult> results{{"http://pan.baidu.com/hopped", "t"}};
      return HttpReply{LocalHttpServer::Response(200, testsupport::FixtureSearchEngine::ResultPage(results, false))};
    }
    return std::nullopt;
  });
  fixture.state.engineHost = engine.Host();
  fixture.state.engine = PacedProfile(0, 400);
  REQUIRE(fixture.SearchAndFinish("abc", {"选择框_百度"}));
  const std::vector<NotingEngine::Arrival> arrivals = engine.Arrivals();
  REQUIRE(arrivals.size() == 2);
  CHECK(arrivals[1].target == "/hop?to=page");
  // A hop followed at once would arrive right behind the first request, far under 400 ms.
  CHECK(arrivals[1].ms - arrivals[0].ms >= 400 - testsupport::kArrivalJitterMs);
  REQUIRE(fixture.Rows("超级列表框1").size() == 1);
  // Column 2 of a row is its link; this one is only in the hop's page, so that page was read.
  CHECK(fixture.Rows("超级列表框1")[0][2] == "http://pan.baidu.com/hopped");
}
