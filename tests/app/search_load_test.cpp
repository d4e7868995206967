// A search under load in the real window: a thousand extra hosts, and results whose
// titles and links are far from what a row shows.
#include <windows.h>
#include <commctrl.h>

#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <thread>

#include "app/clipboard_text.h"
#include "doctest.h"
#include "search/page_budget.h"
#include "search/row_cut.h"
#include "search/site_catalogue.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/repeated_text.h"
#include "ui/scoped_handles.h"

using apptest::MainWindowFixture;
using testsupport::FixtureResult;
using testsupport::FixtureSite;
using testsupport::Repeat;

namespace {

std::string ExtraHost(int j) { return "h" + std::to_string(j) + ".example"; }

// Sends WM_NULL to `window` from a thread of its own every few milliseconds while
// it lives, and keeps the longest answer and the answers that did not come.
class AnswerWatch {
 public:
  explicit AnswerWatch(HWND window)
      : thread_([this, window] {
          while (!stop_) {
            DWORD_PTR result = 0;
            const ULONGLONG sent = GetTickCount64();
            if (!SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result)) ++unsent_;
            ++sent_;
            const ULONGLONG took = GetTickCount64() - sent;
            if (took > longestMs_) longestMs_ = took;
            Sleep(20);
          }
        }) {}
  ~AnswerWatch() { Stop(); }
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  int Unanswered() const { return unsent_; }
  int Sent() const { return sent_; }
  ULONGLONG LongestMs() const { return longestMs_; }

 private:
  std::atomic<bool> stop_{false};
  std::atomic<int> unsent_{0};
  std::atomic<int> sent_{0};
  std::atomic<ULONGLONG> longestMs_{0};
  std::thread thread_;
};

std::string ClipboardGbk() {
  std::string text;
  const ui::ScopedClipboard clipboard(nullptr);
  if (!clipboard.IsOpen()) return "(clipboard busy)";
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    text = static_cast<const char*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  return text;
}

void Select(HWND list, int row) {
  LVITEMA item{};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

}  // namespace

TEST_CASE("with a thousand extra hosts every job's request is made and every row arrives") {
  constexpr int kExtraHosts = 1000;
  std::string hosts;
  for (int j = 1; j <= kExtraHosts; ++j) hosts += (j > 1 ? ";" : "") + ExtraHost(j);
  MainWindowFixture fixture(hosts);
  // Every tenth host has nothing; the others one page of three results.
  FixtureSite nothing;
  nothing.resultsPerPage = 0;
  for (int j = 10; j <= kExtraHosts; j += 10) fixture.engine.SetSite(ExtraHost(j), nothing);

  fixture.SetText("编辑框1", "abc");
  for (HWND box : fixture.state.siteCheckBoxes) ui::ButtonSetChecked(box, true);
  fixture.Tick("选择框1");
  AnswerWatch watch(fixture.window->Window());
  const std::vector<std::string> jobs = fixture.window->StartSearch();
  CHECK(jobs.size() == static_cast<size_t>(search::kSiteCount + kExtraHosts));
  REQUIRE(fixture.FinishJobs(240000));
  watch.Stop();

  std::map<std::string, int> firstPageQueries;
  for (const auto& query : fixture.engine.Queries())
    if (query.offset == 0) ++firstPageQueries[query.site];
  CHECK(firstPageQueries.size() == static_cast<size_t>(search::kSiteCount + kExtraHosts));
  for (const auto& [site, count] : firstPageQueries) {
    CAPTURE(site);
    CHECK(count == 1);
  }

  // Three rows for each host that has any, numbered in list order, a host's rows
  // side by side.
  const std::vector<apptest::Row> rows = fixture.Rows("超级列表框1");
  const int hostsWithRows = search::kSiteCount + kExtraHosts - kExtraHosts / 10;
  CHECK(rows.size() == static_cast<size_t>(3 * hostsWithRows));
  std::map<std::string, int> rowsOf;
  std::set<std::string> hostsEnded;
  std::string previousHost;
  for (size_t r = 0; r < rows.size(); ++r) {
    CHECK(rows[r][0] == std::to_string(r + 1));
    const std::string host = rows[r][1].substr(0, rows[r][1].find(' '));
    if (host != previousHost) {
      CHECK(hostsEnded.insert(previousHost).second);
      previousHost = host;
    }
    ++rowsOf[host];
  }
  CHECK(rowsOf.size() == static_cast<size_t>(hostsWithRows));
  for (const auto& [host, count] : rowsOf) {
    CAPTURE(host);
    CHECK(count == 3);
  }
  CHECK(fixture.Text("透明标签2") == "资源数：" + std::to_string(rows.size()));

  CHECK(watch.Sent() > 0);
  CHECK(watch.Unanswered() == 0);
  MESSAGE("longest answer of the window during the search: " << watch.LongestMs() << " ms of " << watch.Sent());
}

TEST_CASE("a huge title, a title of tags and an empty link are shown and copied cut to a row's length") {
  MainWindowFixture fixture;
  const std::string longLink = "http://a.example/" + Repeat("x", 5000);
  FixtureSite site;
  site.results = [&longLink](int) {
    return std::vector<FixtureResult>{
        {"http://a.example/1", Repeat("\xE4\xB8\xAD", 350000)},  // 中, 1 MB of UTF-8
        {"http://a.example/2", "<b><i></i></b>"},
        {"", "no link"},
        {longLink, "long link"},
        {"http://a.example/5", "<em>\xE4\xB8\xAD</em>"},
    };
  };
  fixture.engine.SetSite(std::string(search::SiteHost(1)), site);
  REQUIRE(fixture.SearchAndFinish("abc", {"选择框_百度"}));

  const std::vector<apptest::Row> rows = fixture.Rows("超级列表框1");
  REQUIRE(rows.size() == 5);
  const std::string cutTitle = Repeat("中", (search::kMaxTitleBytes - 2) / 2) + "…";
  const std::string cutLink = longLink.substr(0, search::kMaxLinkBytes);
  const apptest::Row expected[] = {
      {"1", cutTitle, "http://a.example/1"},
      {"2", "<b><i></i></b>", "http://a.example/2"},
      {"3", "no link", ""},
      {"4", "long link", cutLink},
      {"5", "中", "http://a.example/5"},
  };
  HWND list = fixture.Control("超级列表框1");
  UpdateWindow(list);  // the cut rows paint
  for (size_t r = 0; r < rows.size(); ++r) {
    CAPTURE(r);
    CHECK(rows[r] == expected[r]);
    Select(list, static_cast<int>(r));
    app::PutTextOnClipboard(fixture.window->Window(), "stale");
    fixture.window->RunResultCommand(list, app::ResultCommand::CopyTitleAndLink);
    CHECK(ClipboardGbk() == expected[r][1] + "\t" + expected[r][2]);
  }
}

TEST_CASE("large pages arriving together wait for room in the page budget; one above what it takes fails alone") {
  constexpr size_t kMb = size_t{1} << 20;
  MainWindowFixture fixture;
  fixture.state.pageBudget.SetLimits({.capacityBytes = 4 * kMb, .largestPageBytes = kMb});
  // One result with a long title, two short ones; the links name the host.
  const auto pageOf = [](const std::string& host, size_t titleBytes) {
    FixtureSite site;
    site.results = [host, titleBytes](int) {
      return std::vector<FixtureResult>{{"http://" + host + "/1", Repeat("t", titleBytes)},
                                        {"http://" + host + "/2", "two"},
                                        {"http://" + host + "/3", "three"}};
    };
    return site;
  };
  const auto host = [](int index) { return std::string(search::SiteHost(index)); };
  constexpr int kLargeSites = 8;
  for (int index = 1; index <= kLargeSites; ++index) fixture.engine.SetSite(host(index), pageOf(host(index), 900 * 1024));
  const int tooLarge = kLargeSites + 1;
  fixture.engine.SetSite(host(tooLarge), pageOf(host(tooLarge), kMb + 100 * 1024));
  const int small = kLargeSites + 2;  // the default: three short results

  fixture.engine.Hold();  // every page is answered at the same moment
  fixture.SetText("编辑框1", "abc");
  for (int index = 1; index <= small; ++index)
    ui::ButtonSetChecked(fixture.state.siteCheckBoxes[static_cast<size_t>(index - 1)], true);
  fixture.window->StartSearch();
  REQUIRE(testsupport::PumpUntil([&] { return fixture.engine.Queries().size() == static_cast<size_t>(small); },
                                 20000));
  std::atomic<bool> searching{true};
  std::atomic<size_t> mostHeld{0};
  std::thread watch([&] {
    while (searching) {
      mostHeld = std::max(mostHeld.load(), fixture.state.pageBudget.HeldBytes());
      Sleep(1);
    }
  });
  fixture.engine.Release();
  const bool ended = fixture.FinishJobs(120000);
  searching = false;
  watch.join();
  REQUIRE(ended);

  std::map<std::string, int> rowsOf;
  for (const apptest::Row& row : fixture.Rows("超级列表框1")) ++rowsOf[row[2].substr(7, row[2].find('/', 7) - 7)];
  for (int index = 1; index <= small; ++index) {
    CAPTURE(index);
    CHECK(rowsOf[host(index)] == (index == tooLarge ? 0 : 3));
  }
  CHECK(mostHeld > kMb);
  CHECK(mostHeld <= 4 * kMb);
  CHECK(fixture.state.pageBudget.HeldBytes() == 0);
}

TEST_CASE("closing the window ends the jobs waiting for room in the page budget") {
  constexpr size_t kMb = size_t{1} << 20;
  auto fixture = std::make_unique<MainWindowFixture>();
  // The oldest page holds all the room beside the lock holder's: every job's page waits.
  fixture->state.pageBudget.SetLimits({.capacityBytes = 2 * kMb, .largestPageBytes = kMb});
  search::PageHold oldest(fixture->state.pageBudget, search::PageTurn::Shared);
  REQUIRE(oldest.GrowTo(kMb));
  constexpr int kSites = 6;
  fixture->SetText("编辑框1", "abc");
  for (int index = 1; index <= kSites; ++index)
    ui::ButtonSetChecked(fixture->state.siteCheckBoxes[static_cast<size_t>(index - 1)], true);
  fixture->window->StartSearch();
  REQUIRE(testsupport::PumpUntil([&] { return fixture->engine.Queries().size() == static_cast<size_t>(kSites); },
                                 20000));
  testsupport::PumpFor(300);
  REQUIRE(fixture->state.jobs.RunningCount() == kSites);
  fixture->window.reset();  // waits up to 5 s for the jobs
  CHECK(fixture->state.jobs.RunningCount() == 0);
}
