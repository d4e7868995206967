// How a profile's keys about links and answers act in a search in the real main
// window: the engine's redirects asked for the addresses behind them, rows off the
// job's host left out, paging until a page is empty, a redirect read as the page,
// and the statuses that mean the engine refuses the client.
#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "doctest.h"
#include "search/engines/engine_profiles.h"
#include "search/site_catalogue.h"
#include "tests/app/engine_search_fixture.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/message_pump.h"

using apptest::MainWindowFixture;
using apptest::NotingEngine;
using testsupport::FixtureResult;
using testsupport::FixtureSite;
using testsupport::HttpReply;
using testsupport::HttpRequestRecord;
using testsupport::LocalHttpServer;

namespace {

std::string Host(int siteIndex) { return std::string(search::SiteHost(siteIndex)); }

// The classic engine under another name, changed by `change`.
template <typename Change>
std::shared_ptr<const search::EngineProfile> ClassicWith(Change change) {
  // `change` runs last and on the still mutable profile, so it can alter whatever the classic one
  // sets; the search then gets it const.
  auto profile = std::make_shared<search::EngineProfile>(search::ClassicEngineProfile());
  profile->name = "测试引擎";
  change(*profile);
  return profile;
}

HttpReply Redirect(const std::string& location) {
  return {LocalHttpServer::Response(302, "", "Location: " + location)};
}

// One page of these results, for the first site.
FixtureSite OnePage(std::vector<FixtureResult> results) {
  FixtureSite site;
  site.results = [results](int) { return results; };
  return site;
}

std::vector<std::string> LinksOf(const std::vector<apptest::Row>& rows) {
  std::vector<std::string> links;
  // Column 2 is the link. The list's order is kept, so comparing two of these checks the order as
  // well.
  for (const apptest::Row& row : rows) links.push_back(row[2]);
  return links;
}

size_t RequestsStartingWith(const testsupport::FixtureSearchEngine& engine, const std::string& prefix) {
  size_t count = 0;
  for (const HttpRequestRecord& request : engine.Requests()) count += request.target.starts_with(prefix);
  return count;
}

}  // namespace

TEST_CASE("the engine's redirects are asked without following them, and the rows show where they lead") {
  MainWindowFixture fixture;
  const std::string engineAddress = "http://" + fixture.engine.Host();
  fixture.state.engine = ClassicWith([](search::EngineProfile& profile) {
    // Matches the links by their path: both "/r/moved" and the full engineAddress + "/r/relative"
    // below count as redirects to be asked.
    profile.resolve = {"/r/"};
    profile.resolveDelayMs = 50;
  });
  // A silent redirect gives up soon rather than after the shipped few seconds.
  fixture.state.resolveLimits.receiveTimeoutMs = 500;
  fixture.state.resolveLimits.responseTimeoutMs = 800;
  fixture.engine.SetPathAnswer("/r/moved", [](const HttpRequestRecord&) { return Redirect("http://pan.baidu.com/s/moved"); });
  // A Location without a host is completed with the engine's own address, giving engineAddress +
  // "/landing/2".
  fixture.engine.SetPathAnswer("/r/relative", [](const HttpRequestRecord&) { return Redirect("/landing/2"); });
  // Held until the engine closes, so the limits above end the wait, and until then the test has
  // time to look at the list.
  fixture.engine.SetPathAnswer("/r/silent", [&fixture](const HttpRequestRecord&) {
    fixture.engine.WaitUntilClosing();
    return HttpReply{"", true};
  });
  // With no Location to show, the row keeps the link the page gave it.
  fixture.engine.SetPathAnswer("/r/plain", [](const HttpRequestRecord&) {
    return HttpReply{LocalHttpServer::Response(200, "<html>no redirect</html>")};
  });
  fixture.engine.SetPathAnswer("/landing/", [](const HttpRequestRecord&) {
    return HttpReply{LocalHttpServer::Response(200, "<html>landing</html>")};
  });
  fixture.engine.SetSite(Host(1), OnePage({{"/r/moved", "甲"},
                                           {engineAddress + "/r/relative", "乙"},
                                           {"/r/silent", "丙"},
                                           {"/r/plain", "丁"},
                                           {"http://pan.baidu.com/direct", "戊"}}));
  fixture.SetText("编辑框1", "abc");
  fixture.Tick("选择框_百度");
  fixture.window->StartSearch();

  // While a redirect of the page is still being asked, none of its rows is shown.
  REQUIRE(testsupport::PumpUntil([&] { return RequestsStartingWith(fixture.engine, "/r/silent") == 1; }));
  CHECK(fixture.Rows("超级列表框1").empty());
  REQUIRE(fixture.FinishJobs());

  // The rows come in the page's order, not in the order the redirects answered. "/r/silent" and
  // "/r/plain" led nowhere and stay as they stood on the page, without the engine's address put
  // before them.
  CHECK(LinksOf(fixture.Rows("超级列表框1")) ==
        std::vector<std::string>{"http://pan.baidu.com/s/moved", engineAddress + "/landing/2", "/r/silent",
                                 "/r/plain", "http://pan.baidu.com/direct"});
  CHECK(fixture.Text("透明标签2") == "资源数：5");
  // Each redirect asked once; where they lead is never asked.
  for (const char* path : {"/r/moved", "/r/relative", "/r/silent", "/r/plain"}) {
    CAPTURE(path);
    // One, also for the silent redirect: a timeout is not followed by a second try.
    CHECK(RequestsStartingWith(fixture.engine, path) == 1);
  }
  CHECK(RequestsStartingWith(fixture.engine, "/landing/") == 0);
}

TEST_CASE("same_host leaves out the rows whose final link is neither on the job's host nor under it") {
  struct Case {
    bool sameHost;
    std::vector<std::string> links;
  };
  const std::string host = Host(1);  // pan.baidu.com
  // Each row tries one rule: b is under the host, c differs only in case, d is the parent domain,
  // e ends in the host's letters with no dot before them, and the hosts of g and h are known only
  // once their redirects have answered.
  const std::vector<FixtureResult> results = {
      {"http://pan.baidu.com/a", "a"},     {"https://sub.pan.baidu.com/b", "b"}, {"http://PAN.BAIDU.COM/c", "c"},
      {"http://baidu.com/d", "d"},         {"http://xpan.baidu.com/e", "e"},     {"http://other.example/f", "f"},
      {"/r/off", "g"},                     {"/r/on", "h"},
  };
  // With the key a, b, c and h stay, 4 of 8; without it all 8 do, with g and h under the addresses
  // their redirects gave.
  const Case cases[] = {
      {true, {"http://pan.baidu.com/a", "https://sub.pan.baidu.com/b", "http://PAN.BAIDU.COM/c", "http://pan.baidu.com/h"}},
      {false,
       {"http://pan.baidu.com/a", "https://sub.pan.baidu.com/b", "http://PAN.BAIDU.COM/c", "http://baidu.com/d",
        "http://xpan.baidu.com/e", "http://other.example/f", "http://other.example/g", "http://pan.baidu.com/h"}},
  };
  for (const Case& c : cases) {
    CAPTURE(c.sameHost);
    MainWindowFixture fixture;
    fixture.state.engine = ClassicWith([&c](search::EngineProfile& profile) {
      profile.resolve = {"/r/"};
      profile.resolveDelayMs = 0;
      profile.sameHost = c.sameHost;
    });
    fixture.engine.SetPathAnswer("/r/off", [](const HttpRequestRecord&) { return Redirect("http://other.example/g"); });
    fixture.engine.SetPathAnswer("/r/on", [](const HttpRequestRecord&) { return Redirect("http://pan.baidu.com/h"); });
    fixture.engine.SetSite(host, OnePage(results));
    REQUIRE(fixture.SearchAndFinish("abc", {"选择框_百度"}));
    CHECK(LinksOf(fixture.Rows("超级列表框1")) == c.links);
    CHECK(fixture.Text("透明标签2") == "资源数：" + std::to_string(c.links.size()));
  }
}

TEST_CASE("until_empty asks a further page while the last had rows, within max_pages and the repeat guard") {
  struct Case {
    const char* what;
    bool untilEmpty;
    int maxPages;
    bool repeating;
    size_t pagesAsked;
  };
  // The pages with rows are 0, 1 and 2. The first case learns of the end only from asking page 3,
  // hence 4; the repeating one must ask page 1 to see that it equals page 0, hence 2.
  const Case cases[] = {
      {"until a page without rows", true, 200, false, 4},
      {"not past max_pages", true, 2, false, 2},
      {"not past a repeated page", true, 200, true, 2},
      {"without the key: the first page only", false, 200, false, 1},
  };
  for (const Case& c : cases) {
    const std::string what = c.what;
    CAPTURE(what);
    MainWindowFixture fixture;
    fixture.state.engine = ClassicWith([&c](search::EngineProfile& profile) {
      profile.untilEmpty = c.untilEmpty;
      profile.maxPages = c.maxPages;
    });
    // Three pages of rows, then none; no page has a next link.
    FixtureSite site;
    site.pages = 1;
    site.results = [&c](int page) {
      std::vector<FixtureResult> results;
      if (page >= 3) return results;
      // When repeating, page 1 carries the links 0-0 to 0-2 again instead of 1-0 to 1-2.
      const int shown = c.repeating ? 0 : page;
      for (int r = 0; r < 3; ++r)
        results.push_back({"http://pan.baidu.com/" + std::to_string(shown) + "-" + std::to_string(r), "t"});
      return results;
    };
    fixture.engine.SetSite(Host(1), site);
    REQUIRE(fixture.SearchAndFinish("abc", {"选择框_百度"}));
    CHECK(fixture.engine.Queries().size() == c.pagesAsked);
    // The 4 pages of the first case give 3 × 3 = 9 rows, as the last is empty; 2 pages give 6, one
    // gives 3. A repeated page adds none, so 3 stay.
    const size_t rows = c.repeating ? 3 : 3 * std::min<size_t>(c.pagesAsked, 3);
    CHECK(fixture.Rows("超级列表框1").size() == rows);
    CHECK(fixture.Text("透明标签2") == "资源数：" + std::to_string(rows));
  }
}

TEST_CASE("follow_redirects = 0 reads a redirect as the page: a human check in its Location is noted") {
  struct Case {
    const char* what;
    std::string location;
    std::string note;
  };
  // The marker set below has no scheme, so it is found in the middle of the first Location and
  // after the slash of the second. The third holds no marker and the profile sets no noResults, so
  // the page without rows passes without a note.
  const Case cases[] = {
      {"to the engine's human check", "https://wappass.baidu.com/static/captcha/tuxing.html?ak=x", "　测试引擎要求验证，请稍后再试"},
      {"to a check on the engine's own host", "/wappass.baidu.com/static/captcha/tuxing.html", "　测试引擎要求验证，请稍后再试"},
      {"elsewhere: an empty page", "/elsewhere", ""},
  };
  for (const Case& c : cases) {
    const std::string what = c.what;
    CAPTURE(what);
    MainWindowFixture fixture;
    NotingEngine engine(/*pages=*/2);
    const std::string redirected = Host(1);
    engine.SetAnswer([&](const std::string& site, int page) -> std::optional<HttpReply> {
      if (site == redirected && page == 0) return Redirect(c.location);
      return std::nullopt;
    });
    fixture.state.engineHost = engine.Host();
    fixture.state.engine = ClassicWith([](search::EngineProfile& profile) {
      // The 302 itself is then the page: its body is empty, so only the Location can carry the
      // marker.
      profile.followRedirects = false;
      profile.blocked = {"wappass.baidu.com/static/captcha"};
    });
    REQUIRE(fixture.SearchAndFinish("abc", {"选择框_百度", "选择框_华为"}));
    // All from the other service, 2 × 3; the redirected job shows none, whatever its note.
    CHECK(fixture.Rows("超级列表框1").size() == 6);
    CHECK(fixture.Text("透明标签2") == "资源数：6" + c.note);
    // The Location is never asked.
    for (const NotingEngine::Arrival& arrival : engine.Arrivals()) {
      CAPTURE(arrival.target);
      // The second and third Locations lie on this engine's host, so following either would leave
      // a request here that does not start with "/s?".
      CHECK(arrival.target.starts_with("/s?"));
    }
  }
}

TEST_CASE("a status that means the engine refuses the client ends that job with the refusal noted") {
  struct Case {
    const char* what;
    int status;
    std::vector<int> blockedStatus;
    bool refused;
  };
  // 403 and 429 are refusals without the profile naming them; 418 is one only when blockedStatus
  // lists it.
  const Case cases[] = {
      {"403", 403, {}, true},
      {"429", 429, {}, true},
      {"a status the profile names", 418, {418, 451}, true},
      {"a status it does not name", 418, {451}, false},
  };
  for (const Case& c : cases) {
    const std::string what = c.what;
    CAPTURE(what);
    MainWindowFixture fixture;
    NotingEngine engine(/*pages=*/3);
    const std::string refusing = Host(1);
    engine.SetAnswer([&](const std::string& site, int page) -> std::optional<HttpReply> {
      // The second page refuses, so the job has 3 rows by then and a third page it could still ask
      // for.
      if (site == refusing && page == 1) return HttpReply{LocalHttpServer::Response(c.status, "<html>go away</html>")};
      return std::nullopt;
    });
    fixture.state.engineHost = engine.Host();
    fixture.state.engine = ClassicWith([&c](search::EngineProfile& profile) { profile.blockedStatus = c.blockedStatus; });
    REQUIRE(fixture.SearchAndFinish("abc", {"选择框_百度", "选择框_华为"}));
    // The refusing service's first page and the other's three.
    CHECK(fixture.Rows("超级列表框1").size() == 12);
    // The unnamed 418 loses its page just the same; only the note is missing.
    CHECK(fixture.Text("透明标签2") == std::string("资源数：12") + (c.refused ? "　测试引擎拒绝了请求，请稍后再试" : ""));
    size_t refusingAsked = 0;
    // "%20" closes the host in the address, so a longer host beginning with the same letters is
    // not counted.
    for (const NotingEngine::Arrival& arrival : engine.Arrivals())
      refusingAsked += arrival.target.find("site%3A" + refusing + "%20") != std::string::npos;
    // Pages 0 and 1. The third is not asked in any of the cases, even where the status is no
    // refusal but a plain failed page.
    CHECK(refusingAsked == 2);
  }
}
