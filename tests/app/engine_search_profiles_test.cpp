// Searches in the real main window on each of today's built-in profiles, against a
// local engine answering with that engine's pages: rows, paging, the end at the last
// page, a human check, a changed layout, an honest empty, a stop under the real pace.
#include <windows.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "doctest.h"
#include "search/engines/engine_profiles.h"
#include "search/site_catalogue.h"
#include "search/start_search.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/built_in_engine.h"
#include "tests/support/engine_pages.h"
#include "tests/support/message_pump.h"
#include "ui/control_state.h"

using apptest::MainWindowFixture;
using apptest::Row;
using testsupport::EnginePageRow;
using testsupport::EnginePageState;
using testsupport::EngineScript;
using testsupport::HttpReply;
using testsupport::HttpRequestRecord;
using testsupport::LocalHttpServer;

namespace {

// The one spelling of a site used throughout: the key of its script, what a request is matched by
// and what RowsOf looks for in a link.
std::string Host(int siteIndex) { return std::string(search::SiteHost(siteIndex)); }

// A built-in profile as it is, or without its pauses, its redirects' included (its
// pace is tested on its own).
std::shared_ptr<const search::EngineProfile> Profile(const std::string& name, bool paced = false) {
  // The pauses are changed in a copy, so the built-in profile read again by the tests keeps its
  // own pace.
  auto profile = std::make_shared<search::EngineProfile>(testsupport::BuiltInEngine(name));
  if (!paced) {
    profile->delayMs = 0;
    profile->resolveDelayMs = 0;
  }
  return profile;
}

// The engine of a profile on 127.0.0.1: each site's requests answered as its script
// says (by default two pages), or by the test's own answer first.
class ProfileEngine {
 public:
  using Answer = std::function<std::optional<HttpReply>(const std::string& site, int page)>;

  explicit ProfileEngine(const search::EngineProfile& profile)
      : profile_(profile), server_([this](const HttpRequestRecord& request) { return Reply(request); }) {}

  std::string Host() const { return server_.HostAndPort(); }
  // Replaces the site's script as a whole and counts from the next request on, since Reply looks
  // the script up anew for each one.
  void SetScript(const std::string& site, EngineScript script) {
    std::lock_guard lock(mutex_);
    scripts_[site] = script;
  }
  // The answer is asked before the scripts, for result pages of every site. Where it returns
  // nullopt the site's script answers as usual, so a test can replace a single page.
  void SetAnswer(Answer answer) {
    std::lock_guard lock(mutex_);
    answer_ = std::move(answer);
  }
  // The result pages asked for `site`, in the order asked.
  std::vector<int> PagesAsked(const std::string& site) const {
    std::vector<int> pages;
    for (const HttpRequestRecord& request : server_.Requests()) {
      // A page number above 0 marks a result page; a profile's first address gives none and is
      // left out here.
      const int page = testsupport::EngineRequestPage(profile_, request.target);
      if (page > 0 && testsupport::EngineRequestSite(profile_, request.target) == site) pages.push_back(page);
    }
    return pages;
  }
  std::vector<HttpRequestRecord> Requests() const { return server_.Requests(); }
  size_t RequestCount() const { return server_.Requests().size(); }
  bool IsResultPage(const HttpRequestRecord& request) const {
    return testsupport::EngineRequestPage(profile_, request.target) > 0;
  }

 private:
  HttpReply Reply(const HttpRequestRecord& request) {
    const int page = testsupport::EngineRequestPage(profile_, request.target);
    const std::string site = testsupport::EngineRequestSite(profile_, request.target);
    // A site without a script of its own is answered by the defaults of EngineScript.
    EngineScript script;
    Answer answer;
    {
      // The lock is held just long enough to copy the script and the answer. The answer then runs
      // without it, so one that takes long holds up no setter.
      std::lock_guard lock(mutex_);
      if (const auto found = scripts_.find(site); found != scripts_.end()) script = found->second;
      answer = answer_;
    }
    // A request that is no result page goes past the test's answer, so the first address still
    // hands out its cookies when a test answers all pages itself.
    if (answer && page > 0) {
      if (std::optional<HttpReply> reply = answer(site, page)) return *reply;
    }
    return testsupport::AnswerEngineRequest(profile_, request, script);
  }

  const search::EngineProfile profile_;
  // Guards scripts_ and answer_, which the tests set while the server may be calling Reply.
  mutable std::mutex mutex_;
  std::map<std::string, EngineScript> scripts_;
  Answer answer_;
  // Declared last because its handler reaches the other members through `this`: they are all built
  // before a request can come, and the server is the first to be destroyed.
  LocalHttpServer server_;
};

// The rows the list should show for pages 1..`pages` of `site` in their states.
std::vector<Row> ExpectedRows(const std::string& engine, const std::string& site,
                              const std::vector<EnginePageState>& states, int firstNumber = 1) {
  // states[0] is page 1, and the numbers run on across pages. If two pages had two rows each, the
  // rows would be numbered 1, 2, 3, 4, with 3 being the first of page 2.
  std::vector<Row> rows;
  int number = firstNumber;
  for (size_t page = 0; page < states.size(); ++page) {
    for (const EnginePageRow& row :
         testsupport::EnginePageRows(engine, states[page], site, static_cast<int>(page) + 1))
      rows.push_back({std::to_string(number++), row.title, row.link});
  }
  return rows;
}

// The rows of `rows` whose link holds `site`, numbering kept.
std::vector<Row> RowsOf(const std::vector<Row>& rows, const std::string& site) {
  // A row is number, title, link, so row[2] is the link. Two services share one list and one
  // numbering, so the rows kept here may be numbered 1, 2, 5; the tests compare how many there
  // are, not the rows themselves.
  std::vector<Row> kept;
  std::copy_if(rows.begin(), rows.end(), std::back_inserter(kept),
               [&site](const Row& row) { return row[2].find(site) != std::string::npos; });
  return kept;
}

std::string Checked(const std::string& engine) { return "　" + engine + "要求验证，请稍后再试"; }
std::string Unreadable(const std::string& engine) { return "　" + engine + "版式不符，请检查 engines.ini"; }

// One window and one engine for one profile. The engine reads requests by the built-in profile,
// while the window searches with the copy from Profile, without pauses unless `paced`. Both
// members exist before the constructor's body runs, so the server's port is known when it goes
// into the state, and that happens before any search starts.
struct Search {
  MainWindowFixture fixture;
  ProfileEngine engine;
  explicit Search(const std::string& name, bool paced = false) : engine(testsupport::BuiltInEngine(name)) {
    fixture.state.engineHost = engine.Host();
    fixture.state.engine = Profile(name, paced);
  }
};

}  // namespace

TEST_CASE("each of today's profiles finds the rows of every page and ends at the last") {
  // Window and engine are made anew for every profile, so the rows and requests counted below
  // belong to this one alone.
  for (const std::string& name : testsupport::EnginePageNames()) {
    CAPTURE(name);
    Search search(name);
    // Three pages rather than the default two give a page that is neither first nor last.
    search.engine.SetScript(Host(1), EngineScript{.pages = 3});
    REQUIRE(search.fixture.SearchAndFinish("电影", {"选择框_百度"}));

    const auto expected = ExpectedRows(
        name, Host(1), {EnginePageState::Results, EnginePageState::Results, EnginePageState::LastPage});
    // With no expected rows, a search that found nothing would pass the comparison below.
    REQUIRE_FALSE(expected.empty());
    CHECK(search.fixture.Rows("超级列表框1") == expected);
    // An engine without a next link is asked until a page has no rows.
    const bool untilEmpty = testsupport::BuiltInEngine(name).untilEmpty;
    // For an engine asked until it runs dry, page 4 is the one without rows: it shows in the
    // requests but adds nothing to the list.
    CHECK(search.engine.PagesAsked(Host(1)) == (untilEmpty ? std::vector<int>{1, 2, 3, 4} : std::vector<int>{1, 2, 3}));
    CHECK(search.fixture.Text("透明标签2") == "资源数：" + std::to_string(expected.size()));
    // 编辑框2 is disabled while a search runs, so finding it enabled shows that the window has
    // noticed the end.
    CHECK(ui::HwndIsEnabled(search.fixture.Control("编辑框2")));
  }
}

TEST_CASE("each of today's profiles sends its headers, and the cookies of its first address") {
  for (const std::string& name : testsupport::EnginePageNames()) {
    CAPTURE(name);
    const search::EngineProfile& profile = testsupport::BuiltInEngine(name);
    Search search(name);
    // Two services are searched, so a first address asked for once per service instead of once per
    // search would be noticed.
    REQUIRE(search.fixture.SearchAndFinish("电影", {"选择框_百度", "选择框_华为"}));
    const auto requests = search.engine.Requests();
    REQUIRE_FALSE(requests.empty());
    // The first address once, before any result page.
    const bool primed = !profile.prime.empty();
    // The very first request is a result page exactly when the profile has no first address.
    CHECK(search.engine.IsResultPage(requests.front()) != primed);
    const auto results = std::count_if(requests.begin(), requests.end(),
                                       [&](const HttpRequestRecord& r) { return search.engine.IsResultPage(r); });
    // Result pages and the one priming request must add up to the total, so a second priming or a
    // stray request fails here.
    CHECK(requests.size() == static_cast<size_t>(results) + (primed ? 1 : 0));
    for (const HttpRequestRecord& request : requests) {
      CAPTURE(request.target);
      for (const std::string& header : profile.headers) {
        const size_t colon = header.find(':');
        REQUIRE(colon != std::string::npos);
        // The value starts at the first character after the colon that is not a space: in
        // "Accept-Language: zh-CN" the colon is at 15 and the value at 17. A header needs a value,
        // because substr throws when nothing follows but spaces.
        const std::string value = header.substr(header.find_first_not_of(' ', colon + 1));
        CHECK(request.Header(header.substr(0, colon)) == value);
      }
      // The priming request is left out, since its reply is what first brings the cookie.
      if (primed && search.engine.IsResultPage(request)) CHECK(request.Header("Cookie") == testsupport::kEnginePrimeCookie);
    }
  }
}

TEST_CASE("a human check ends that service's search with a note, and the others go on") {
  for (const std::string& name : testsupport::EnginePageNames()) {
    const search::EngineProfile& profile = testsupport::BuiltInEngine(name);
    // Every profile is tested with a check page. The other two ways are added just for profiles
    // that can recognise them: a redirect by a marker holding "wappass", an empty body by
    // blockedWhenEmpty.
    std::vector<EngineScript::BlockedAs> ways{EngineScript::BlockedAs::Page};
    if (std::any_of(profile.blocked.begin(), profile.blocked.end(),
                    [](const std::string& marker) { return marker.find("wappass") != std::string::npos; }))
      ways.push_back(EngineScript::BlockedAs::Redirect);
    if (profile.blockedWhenEmpty) ways.push_back(EngineScript::BlockedAs::EmptyBody);
    for (const EngineScript::BlockedAs way : ways) {
      CAPTURE(name);
      CAPTURE(static_cast<int>(way));
      Search search(name);
      // Page 1 is still answered with rows, so the test also sees that rows found before the check
      // are kept.
      search.engine.SetScript(Host(1), EngineScript{.pages = 3, .blockedFromPage = 2, .blockedAs = way});
      search.engine.SetScript(Host(2), EngineScript{.pages = 2});
      REQUIRE(search.fixture.SearchAndFinish("电影", {"选择框_百度", "选择框_华为"}));

      // Page 2 appears once and page 3 not at all: the check is neither tried again nor passed
      // over.
      CHECK(search.engine.PagesAsked(Host(1)) == std::vector<int>{1, 2});
      // The second service runs to its own end, including the extra empty page where the profile
      // asks until one comes.
      CHECK(search.engine.PagesAsked(Host(2)) ==
            (profile.untilEmpty ? std::vector<int>{1, 2, 3} : std::vector<int>{1, 2}));
      const auto rows = search.fixture.Rows("超级列表框1");
      const auto blockedRows = RowsOf(rows, Host(1));
      const auto otherRows = RowsOf(rows, Host(2));
      CHECK(blockedRows.size() == ExpectedRows(name, Host(1), {EnginePageState::Results}).size());
      CHECK(otherRows.size() ==
            ExpectedRows(name, Host(2), {EnginePageState::Results, EnginePageState::LastPage}).size());
      // The two parts must make up the whole list, so a row with a link to neither site would be
      // noticed.
      CHECK(rows.size() == blockedRows.size() + otherRows.size());
      // The count covers both services, and the note stands there once although the other service
      // ended normally.
      CHECK(search.fixture.Text("透明标签2") == "资源数：" + std::to_string(rows.size()) + Checked(name));
    }
  }
}

TEST_CASE("a page the profile cannot read ends that service's search with a note") {
  for (const std::string& name : testsupport::EnginePageNames()) {
    CAPTURE(name);
    Search search(name);
    // The host is captured by value because the lambda stays in the engine and is called for later
    // requests.
    search.engine.SetAnswer([host = Host(1)](const std::string& site, int page) -> std::optional<HttpReply> {
      if (site != host || page != 2) return std::nullopt;
      return HttpReply{LocalHttpServer::Response(200, "<!DOCTYPE html><html><body><main id=\"app\"></main></body></html>")};
    });
    // A third page exists, so the search stopping after page 2 is due to what page 2 held.
    search.engine.SetScript(Host(1), EngineScript{.pages = 3});
    REQUIRE(search.fixture.SearchAndFinish("电影", {"选择框_百度"}));
    CHECK(search.engine.PagesAsked(Host(1)) == std::vector<int>{1, 2});
    const auto expected = ExpectedRows(name, Host(1), {EnginePageState::Results});
    CHECK(search.fixture.Rows("超级列表框1") == expected);
    // For an engine asked until a page has no rows, this page could pass for the end. The note
    // shows that a page without rows and without the engine's own signs of an end is told apart
    // from one.
    CHECK(search.fixture.Text("透明标签2") == "资源数：" + std::to_string(expected.size()) + Unreadable(name));
  }
}

TEST_CASE("an honest empty answer ends the search without a note") {
  for (const std::string& name : testsupport::EnginePageNames()) {
    CAPTURE(name);
    Search search(name);
    search.engine.SetScript(Host(1), EngineScript{.noResults = true});
    REQUIRE(search.fixture.SearchAndFinish("电影", {"选择框_百度"}));
    // One request is enough even for a profile that asks until a page is empty.
    CHECK(search.engine.PagesAsked(Host(1)) == std::vector<int>{1});
    CHECK(search.fixture.Rows("超级列表框1").empty());
    // The whole label is compared, so either of the notes after the count would fail it.
    CHECK(search.fixture.Text("透明标签2") == "资源数：0");
  }
}

TEST_CASE("an engine that answers every page with its first ends the service's search after one repeat") {
  for (const std::string& name : testsupport::EnginePageNames()) {
    CAPTURE(name);
    Search search(name);
    // The page asked for is ignored: page 2 and any later one get the text of page 1, links
    // included.
    search.engine.SetAnswer([name](const std::string& site, int) -> std::optional<HttpReply> {
      return HttpReply{LocalHttpServer::Response(200, testsupport::EnginePageText(name, EnginePageState::Results, site, 1))};
    });
    REQUIRE(search.fixture.SearchAndFinish("电影", {"选择框_百度"}));
    CHECK(search.engine.PagesAsked(Host(1)) == std::vector<int>{1, 2});
    // Page 2 brought the same links again, and they must not appear as further rows.
    CHECK(search.fixture.Rows("超级列表框1") == ExpectedRows(name, Host(1), {EnginePageState::Results}));
  }
}

TEST_CASE("a search on a profile at its own pace stops at once, with what it found") {
  const std::string name = "百度";
  Search search(name, /*paced=*/true);
  // The pause must be long enough that services are still waiting for their turn when the stop
  // comes; otherwise the search could end by itself and the test would show nothing.
  REQUIRE(search.fixture.state.engine->delayMs >= 1000);
  search.fixture.SetText("编辑框1", "电影");
  for (const char* box : {"选择框_百度", "选择框_华为", "选择框_迅雷", "选择框_旋风"}) search.fixture.Tick(box);
  search.fixture.window->StartSearch();
  // The stop waits for the first rows, so there is something for it to keep.
  REQUIRE(testsupport::PumpUntil([&] { return !search.fixture.Rows("超级列表框1").empty(); }, 10000));
  search::StopSearch(search.fixture.state);
  const size_t asked = search.engine.RequestCount();
  // Jobs waiting for their turn are woken: the search ends well before the pauses
  // left (two or more of at least the delay) would let every service ask. Only the
  // requests under way at the stop may still arrive.
  REQUIRE(search.fixture.FinishJobs(2 * search.fixture.state.engine->delayMs));
  // Requests already let through may arrive after the count was taken, at most `parallel` of them.
  // With parallel 1 and two asked at the stop, three would pass and four would fail.
  CHECK(search.engine.RequestCount() <= asked + search.fixture.state.engine->parallel);
  const size_t rows = search.fixture.Rows("超级列表框1").size();
  // How many rows got in before the stop depends on timing, so the number is taken from the list
  // itself.
  CHECK(search.fixture.Text("透明标签2") == "资源数：" + std::to_string(rows) + "　已停止");
}
