// A whole search in the real main window: 22 built-in sites and 2 extra hosts, 4
// pages of 50 results each, against the fixture engine on 127.0.0.1.
//
// 1. Wall time from StartSearch to the last worker's end, against the page-fetch
//    chain measured in the same run: the slowest first page, with the first pages of
//    all jobs fetched at once on their own threads as a search fetches them (fetch +
//    match, until the last is in), then every further page fetched and matched one
//    after another. Target: ratio at most 1.5. Under Wine the first pages fetched at
//    once pass WinINet's cookie store one at a time, so the slowest of them takes
//    about as long as all of them one by one. For comparison the ratio is also given
//    against the chain with the slowest first page fetched alone, and against the
//    chain plus the same rows appended to the list on the GUI thread one by one, each
//    with a repaint and the status line. Beside them the GUI thread's own processor
//    time during the search.
// 2. The longest WM_NULL round trip to the main window while the search runs.
//    Target: under 50 ms. Beside it the frames in which the list takes rows (redraw
//    off with the first batch, redraw on when the frame ends, the repaint when the
//    rows come into view), read from the list's own messages.
// 3. Private bytes after ten searches in a row against after the first, and the
//    GDI/USER object counts. Target: no growth (every search clears the list first).
// 4. For pages fetched while their worker holds the search lock (every page after
//    the first), the delay from the engine's answer to the list showing the page's
//    rows (after its repaint, when they come into view). Target: median under 50 ms.
//
// Run it through tools/wine-run.sh: its prefix has Wine's visual styles off, without
// which every appended row repaints a themed scroll bar for 5 to 50 ms.
#include <windows.h>
#include <commctrl.h>
#include <wininet.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "bench/bench_clock.h"
#include "bench/bench_memory.h"
#include "regex/regex_object.h"
#include "search/query_address.h"
#include "search/result_filter.h"
#include "search/search_worker.h"
#include "search/site_catalogue.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/message_watch.h"
#include "text/gbk_text.h"
#include "ui/control_state.h"
#include "ui/list_view.h"

namespace {

using bench::NowMs;
using bench::Median;

constexpr int kOffsetStep = 50;
constexpr DWORD kProbePeriodMs = 3;
constexpr DWORD kSearchTimeoutMs = 300000;
constexpr char kExtraHosts[] = "one.example;two.example";
constexpr char kKeyword[] = "电影";

// The sizes of the run; "bench_search_bench PAGES RESULTS ROUNDS SEARCHES" makes a
// smaller one while looking into a slow piece.
struct BenchSize {
  int pages = 4;
  int resultsPerPage = 50;
  int timedRounds = 5;
  int memorySearches = 10;
};
BenchSize gSize;

double Best(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }
double Worst(const std::vector<double>& values) { return *std::max_element(values.begin(), values.end()); }

std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

constexpr char kLinkPrefix[] = "http://www.example.com/link?url=";
constexpr char kLinkMiddle[] = "-Qm9vZGxlIGZpbGUg";

std::string PageKey(const std::string& host, int page) { return host + "#" + std::to_string(page); }

// The page whose last result has the link `link` of SiteOf, as PageKey; "" for
// other texts and for the page's other results.
std::string PageKeyOfLastLink(const std::string& link) {
  const size_t middle = link.rfind(kLinkMiddle);
  if (link.rfind(kLinkPrefix, 0) != 0 || middle == std::string::npos) return {};
  const int n = std::atoi(link.c_str() + middle + sizeof(kLinkMiddle) - 1);
  if (n % kOffsetStep != gSize.resultsPerPage - 1) return {};
  return PageKey(link.substr(sizeof(kLinkPrefix) - 1, middle - (sizeof(kLinkPrefix) - 1)), n / kOffsetStep);
}

// When the engine answered each page (server threads write, the GUI thread reads).
class AnswerTimes {
 public:
  void Clear() {
    std::lock_guard lock(mutex_);
    times_.clear();
  }
  void Note(const std::string& key) {
    const double now = NowMs();
    std::lock_guard lock(mutex_);
    times_[key] = now;
  }
  std::map<std::string, double> Times() const {
    std::lock_guard lock(mutex_);
    return times_;
  }

 private:
  mutable std::mutex mutex_;
  std::map<std::string, double> times_;
};
AnswerTimes gAnswerTimes;

// Every host the search asks for, in job order.
std::vector<std::string> SearchedHosts() {
  std::vector<std::string> hosts;
  for (const search::SiteEntry& entry : search::SiteCatalogue()) hosts.push_back(entry.host);
  for (std::string& host : text::SplitText(kExtraHosts, ";")) hosts.push_back(std::move(host));
  return hosts;
}

// Results shaped like the engine's: the keyword emphasised, Chinese titles, long links.
testsupport::FixtureSite SiteOf(const std::string& host) {
  testsupport::FixtureSite site;
  site.pages = gSize.pages;
  site.resultsPerPage = gSize.resultsPerPage;
  site.results = [host](int page) {
    std::vector<testsupport::FixtureResult> results;
    for (int r = 0; r < gSize.resultsPerPage; ++r) {
      const std::string n = std::to_string(page * kOffsetStep + r);
      results.push_back({kLinkPrefix + host + kLinkMiddle + n,
                         Utf8(u8"<em>电影</em>资源合集 第") + n + Utf8(u8"部 ") + host});
    }
    gAnswerTimes.Note(PageKey(host, page));
    return results;
  };
  return site;
}

void PrepareSearch(apptest::MainWindowFixture& fixture) {
  for (const std::string& host : SearchedHosts()) fixture.engine.SetSite(host, SiteOf(host));
  fixture.state.otherSitesText = kExtraHosts;
  fixture.SetText("编辑框1", kKeyword);
  for (HWND box : fixture.state.siteCheckBoxes) ui::ButtonSetChecked(box, true);
  fixture.Tick("选择框1");
}

// ---- 2. GUI responsiveness -------------------------------------------------------

// From its own thread, sends WM_NULL to the window every few milliseconds and keeps
// the longest round trip; it also notes when the cleared list first shows a row.
class ResponsivenessProbe {
 public:
  ResponsivenessProbe(HWND window, HWND list) : window_(window), list_(list) {
    start_ = NowMs();
    threads_.Start([this] { Run(); });
  }
  // The GUI thread keeps pumping while the probe ends: it may be inside a send.
  void Stop() {
    stop_ = true;
    threads_.WaitPumping(INFINITE);
  }
  // From now on round trips count as "after StartSearch returned".
  void MarkStarted() { started_ = true; }
  double LongestMs() const { return longestMs_; }
  double LongestAfterStartMs() const { return longestAfterStartMs_; }
  int Probes() const { return probes_; }
  double FirstRowMs() const { return firstRowMs_; }

 private:
  void Run() {
    bool sawEmptyList = false;
    while (!stop_) {
      const bool afterStart = started_;
      const double sent = NowMs();
      DWORD_PTR ignored = 0;
      SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &ignored);
      const double roundTrip = NowMs() - sent;
      longestMs_ = std::max(longestMs_, roundTrip);
      if (afterStart) longestAfterStartMs_ = std::max(longestAfterStartMs_, roundTrip);
      ++probes_;
      DWORD_PTR rows = 0;
      SendMessageTimeoutW(list_, LVM_GETITEMCOUNT, 0, 0, SMTO_NORMAL, 60000, &rows);
      if (rows == 0) sawEmptyList = true;
      if (sawEmptyList && rows > 0 && firstRowMs_ < 0) firstRowMs_ = NowMs() - start_;
      Sleep(kProbePeriodMs);
    }
  }

  HWND window_;
  HWND list_;
  double start_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<bool> started_{false};
  double longestMs_ = 0;
  double longestAfterStartMs_ = 0;
  int probes_ = 0;
  double firstRowMs_ = -1;
  search::JobThreads threads_;
};

// ---- 4. What the list shows, and when -------------------------------------------

// Watches the result list's own messages on the GUI thread. A frame starts when the
// list's redraw goes off; it has ended once the status line counts its rows, when
// the list has nothing left to repaint then (its rows went in below the visible
// ones), or else when the repaint that follows has ended. Rows are shown from that
// moment: a page is shown whole when its last result is in, and a frame may show
// several pages.
class ListWatch {
 public:
  ListWatch(HWND list, HWND statusLabel)
      : list_(list),
        watch_(list, [this](UINT message, WPARAM wParam, LPARAM) { BeforeHandling(message, wParam); },
               [this](UINT message, WPARAM, LPARAM) {
                 if (message == WM_PAINT) BatchShown(true);
               }),
        statusWatch_(statusLabel, nullptr, [this](UINT message, WPARAM, LPARAM) {
          if (message == WM_SETTEXT && !GetUpdateRect(list_, nullptr, FALSE)) BatchShown(false);
        }) {}

  std::vector<double> insertMs;   // per frame: redraw off to redraw on
  std::vector<double> batchMs;    // per frame: redraw off to shown
  std::vector<double> repaintMs;  // per frame that needed one: redraw on to the end of the repaint
  std::map<std::string, double> firstShown;  // PageKey -> when the page's rows were first shown whole

 private:
  void BeforeHandling(UINT message, WPARAM wParam) {
    if (message != WM_SETREDRAW) return;
    if (!wParam && batchStart_ < 0) batchStart_ = NowMs();
    if (wParam && batchStart_ >= 0) redrawOn_ = NowMs();
  }

  void BatchShown(bool painted) {
    const double now = NowMs();
    if (redrawOn_ >= 0) {
      insertMs.push_back(redrawOn_ - batchStart_);
      if (painted) repaintMs.push_back(now - redrawOn_);
      batchMs.push_back(now - batchStart_);
      batchStart_ = redrawOn_ = -1;
    }
    // The pages whose last result went in since the last time: every page is full,
    // so their last rows are every resultsPerPage-th.
    const int rows = ui::ListRowCount(list_);
    for (int row = scannedRows_; row < rows; ++row) {
      if ((row + 1) % gSize.resultsPerPage != 0) continue;
      const std::string key = PageKeyOfLastLink(ui::ListGetCell(list_, row, 2));
      if (!key.empty()) firstShown.emplace(key, now);
    }
    scannedRows_ = std::max(rows, 0);
  }

  HWND list_;
  double batchStart_ = -1;
  double redrawOn_ = -1;
  int scannedRows_ = 0;
  // Last: they call back into the members above.
  testsupport::MessageWatch watch_;
  testsupport::MessageWatch statusWatch_;
};

// Engine's answer to rows shown, for the pages fetched under the search lock (page 1 on).
std::vector<double> PageToRowsDelays(const ListWatch& watch) {
  std::vector<double> delays;
  const std::map<std::string, double> answered = gAnswerTimes.Times();
  for (const auto& [key, shown] : watch.firstShown) {
    if (std::atoi(key.c_str() + key.rfind('#') + 1) == 0) continue;
    if (const auto found = answered.find(key); found != answered.end()) delays.push_back(shown - found->second);
  }
  return delays;
}

// ---- 1. The search and its lower bound ------------------------------------------

struct SearchRun {
  double wallMs = 0;
  double guiProcessorMs = 0;  // the GUI thread's own processor time, StartSearch to the end
  double startSearchMs = 0;  // StartSearch itself, on the GUI thread
  double longestRoundTripMs = 0;
  double longestAfterStartMs = 0;
  double firstRowMs = 0;
  int probes = 0;
  int rows = 0;
  bool finished = false;
  std::vector<double> batchInsertMs, batchRepaintMs, batchMs, pageToRowsMs;
};

// How the GUI thread waits for the workers.
enum class Wait {
  // JobThreads::WaitPumping: it also wakes whenever a job ends.
  JobThreadsWaitPumping,
  // As the program's message loop: it sleeps until a message comes.
  MessageLoop,
};

// The program's own loop never counts the jobs. Until the list holds every row of
// the search they are counted every 50 ms, after that at once.
constexpr DWORD kLookAtThreadsMs = 50;

bool WaitLikeMessageLoop(search::JobThreads& jobs, HWND list, int rowsOfSearch, DWORD timeoutMs) {
  const double deadline = NowMs() + timeoutMs;
  double nextLook = NowMs() + kLookAtThreadsMs;
  for (;;) {
    const bool allRows = ui::ListRowCount(list) >= rowsOfSearch;
    // Like GetMessage, it also returns for what waits in the queue already, repaints
    // above all. Without MWMO_INPUTAVAILABLE it waits for something new: the repaints
    // StartSearch asked for would wait for the first rows, as the program's do not.
    MsgWaitForMultipleObjectsEx(0, nullptr, allRows ? 1 : kLookAtThreadsMs, QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
    testsupport::PumpPendingMessages();
    const double now = NowMs();
    if (!allRows && now < nextLook) continue;
    if (jobs.RunningCount() == 0) {
      testsupport::PumpPendingMessages();  // the rows the last worker posted before it ended
      return true;
    }
    if (now >= deadline) return false;
    nextLook = now + kLookAtThreadsMs;
  }
}

// What watches a search. The probe's messages every few milliseconds are work for the
// GUI thread and the wine server: a search is timed without it, and probed apart.
struct SearchWatchers {
  bool probe = false;  // ResponsivenessProbe
  bool list = false;   // ListWatch, on the GUI thread itself
  Wait wait = Wait::MessageLoop;
};

// The calling thread's processor time so far, user and kernel (in steps of the
// system's clock tick).
double ThreadProcessorMs() {
  FILETIME created, exited, kernel, user;
  if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user)) return 0;
  const auto ms = [](const FILETIME& time) {
    return static_cast<double>((static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime) / 1e4;
  };
  return ms(kernel) + ms(user);
}

// StartSearch to the last worker's end, pumping the GUI thread meanwhile.
SearchRun RunSearch(apptest::MainWindowFixture& fixture, SearchWatchers watchers) {
  SearchRun run;
  HWND list = fixture.Control("超级列表框1");
  std::unique_ptr<ResponsivenessProbe> prober;
  std::unique_ptr<ListWatch> watch;
  gAnswerTimes.Clear();
  if (watchers.probe) prober = std::make_unique<ResponsivenessProbe>(fixture.window->Window(), list);
  if (watchers.list) watch = std::make_unique<ListWatch>(list, fixture.state.controls.statusLabel);
  const double processorBefore = ThreadProcessorMs();
  const double start = NowMs();
  fixture.window->StartSearch();
  run.startSearchMs = NowMs() - start;
  if (prober) prober->MarkStarted();
  const int rowsOfSearch = static_cast<int>(SearchedHosts().size()) * gSize.pages * gSize.resultsPerPage;
  run.finished = watchers.wait == Wait::MessageLoop
                     ? WaitLikeMessageLoop(fixture.state.jobs, list, rowsOfSearch, kSearchTimeoutMs)
                     : fixture.state.jobs.WaitPumping(kSearchTimeoutMs);
  run.wallMs = NowMs() - start;
  run.guiProcessorMs = ThreadProcessorMs() - processorBefore;
  if (prober) {
    prober->Stop();
    run.longestRoundTripMs = prober->LongestMs();
    run.longestAfterStartMs = prober->LongestAfterStartMs();
    run.firstRowMs = prober->FirstRowMs();
    run.probes = prober->Probes();
  }
  if (watch) {
    run.batchInsertMs = watch->insertMs;
    run.batchRepaintMs = watch->repaintMs;
    run.batchMs = watch->batchMs;
    run.pageToRowsMs = PageToRowsDelays(*watch);
  }
  testsupport::PumpPendingMessages();
  run.rows = ui::ListRowCount(list);
  return run;
}

struct PreparedRow {
  std::string title;
  std::string link;
};

// What the worker reads out of a matched page for its rows.
void CollectRows(const regex::RegexObject& page, std::vector<PreparedRow>& rows) {
  for (int match = 1; match <= page.MatchCount(); ++match) {
    const std::string title =
        text::ReplaceAll(text::ReplaceAll(page.SubmatchText(match, 2), "<em>", ""), "</em>", "");
    rows.push_back({title, page.SubmatchText(match, 1)});
  }
}

// How the rows go in, and which calls follow them.
struct RowSteps {
  // 0: one by one with redraw on. Otherwise batches of this many rows with the
  // list's redraw off, as the worker does, the repaint of what came into view after
  // each batch.
  size_t rowsPerBatch = 0;
  bool repaint = true;  // after each row or batch
  bool status = true;   // the status line's row count, after each row or batch
};

// The calls the worker makes for rows: the row and its cells, the list's repaint and
// the status line.
void AppendRows(const search::SearchControls& controls, const std::vector<PreparedRow>& rows,
                RowSteps steps = {}) {
  HWND list = controls.resultList;
  const size_t perBatch = std::max<size_t>(1, steps.rowsPerBatch);
  int number = 0;
  for (size_t first = 0; first < rows.size(); first += perBatch) {
    if (steps.rowsPerBatch) ui::ListPauseRedraw(list);
    for (size_t i = first; i < std::min(rows.size(), first + perBatch); ++i) {
      const int row = ui::ListAppendRow(list, std::to_string(++number));
      ui::ListSetCell(list, row, 1, rows[i].title);
      ui::ListSetCell(list, row, 2, rows[i].link);
    }
    if (steps.rowsPerBatch) {
      if (steps.repaint) ui::ListResumeRedrawAfterAppend(list, static_cast<int>(first));
      else SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    } else if (steps.repaint) {
      UpdateWindow(list);
    }
    if (steps.status) ui::HwndSetText(controls.statusLabel, search::ResourceCountText(list));
  }
}

// Appends `rows` to the emptied list, from the GUI thread or, as a worker does, from
// another thread while the GUI thread pumps; returns the milliseconds taken.
double TimeAppend(const search::SearchControls& controls, const std::vector<PreparedRow>& rows,
                  RowSteps steps, bool fromThread) {
  ui::ListDeleteAllRows(controls.resultList);
  testsupport::PumpPendingMessages();
  const double start = NowMs();
  if (fromThread) {
    search::JobThreads sender;
    sender.Start([&controls, &rows, steps] { AppendRows(controls, rows, steps); });
    sender.WaitPumping(kSearchTimeoutMs);
  } else {
    AppendRows(controls, rows, steps);
  }
  return NowMs() - start;
}

// The page-fetch chain: what a search cannot do faster with one engine connection
// per worker and all further pages under one lock.
struct LowerBound {
  double firstPagesTogetherMs = 0;  // all at once, each on its thread, until the last is in
  double slowestFirstPageMs = 0;    // each fetched alone
  double furtherPagesMs = 0;        // all of them, one after another
  size_t rows = 0;
  double Chain() const { return firstPagesTogetherMs + furtherPagesMs; }
  double ChainWithFirstPageAlone() const { return slowestFirstPageMs + furtherPagesMs; }
};

// Not part of the bound: where the appending time goes.
constexpr size_t kRowsPerPage = 50;
struct AppendPieces {
  // The former bound was the chain plus this: every row on the GUI thread, one by one,
  // each followed by a repaint and the status line.
  double rowByRowMs = 0;
  double guiCellsMs = 0;            // rows and cells alone, redraw on
  double guiBatchesMs = 0;          // page-sized batches, redraw off, repaint + status after each
  double threadBatchesMs = 0;       // the same from another thread, each message sent across
  double clearMs = 0;               // deleting every row at once, as StartSearch does
  double startThreadsMs = 0;        // creating as many (empty) threads as a first search does
};

LowerBound MeasureLowerBound(apptest::MainWindowFixture& fixture, std::vector<PreparedRow>& rows) {
  LowerBound bound;
  const search::SearchControls& controls = fixture.state.controls;
  const std::string keyword = ui::HwndGetText(controls.keywordBox);
  const std::string& engine = fixture.state.engineHost;
  const std::vector<std::string> hosts = SearchedHosts();
  regex::RegexObject page;
  rows.clear();

  for (const std::string& host : hosts) {
    const double start = NowMs();
    page.Create(search::kResultPattern, search::FetchPage(search::FirstPageAddress(host, keyword, engine)));
    CollectRows(page, rows);
    bound.slowestFirstPageMs = std::max(bound.slowestFirstPageMs, NowMs() - start);
  }
  const double further = NowMs();
  for (const std::string& host : hosts) {
    for (int offset = kOffsetStep; offset < gSize.pages * kOffsetStep; offset += kOffsetStep) {
      page.Create(search::kResultPattern,
                  search::FetchPage(search::NextPageAddress(host, keyword, offset, engine)));
      CollectRows(page, rows);
    }
  }
  bound.furtherPagesMs = NowMs() - further;
  bound.rows = rows.size();
  return bound;
}

AppendPieces MeasureAppendPieces(const search::SearchControls& controls, const std::vector<PreparedRow>& rows) {
  AppendPieces pieces;
  const RowSteps batches{.rowsPerBatch = kRowsPerPage};
  pieces.rowByRowMs = TimeAppend(controls, rows, {}, false);
  pieces.guiCellsMs = TimeAppend(controls, rows, {.repaint = false, .status = false}, false);
  pieces.guiBatchesMs = TimeAppend(controls, rows, batches, false);
  pieces.threadBatchesMs = TimeAppend(controls, rows, batches, true);
  const double clear = NowMs();
  ui::ListDeleteAllRows(controls.resultList);
  pieces.clearMs = NowMs() - clear;
  search::JobThreads threads;
  const double start = NowMs();
  for (size_t i = 0; i < SearchedHosts().size(); ++i) threads.Start([] {});
  pieces.startThreadsMs = NowMs() - start;
  threads.WaitPumping(kSearchTimeoutMs);
  return pieces;
}

// ---- 3. Memory -------------------------------------------------------------------

struct MemorySample {
  SIZE_T privateBytes = 0;
  SIZE_T workingSet = 0;
  bool privateFromRegions = false;  // PrivateUsage read 0: committed private regions summed
  DWORD gdiObjects = 0;
  DWORD userObjects = 0;
};

MemorySample SampleMemory() {
  MemorySample sample;
  const PROCESS_MEMORY_COUNTERS_EX counters = bench::MemoryCounters();
  const bench::PrivateBytesReading reading = bench::ReadPrivateBytes(counters);
  sample.privateBytes = reading.bytes;
  sample.privateFromRegions = reading.fromRegions;
  sample.workingSet = counters.WorkingSetSize;
  sample.gdiObjects = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  sample.userObjects = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
  return sample;
}

double Kb(SIZE_T bytes) { return static_cast<double>(bytes) / 1024.0; }

// Private bytes gained per run of `work`, over `runs` runs after one to settle.
template <typename Work>
double GrowthPerRunKb(int runs, Work work) {
  work();
  const SIZE_T before = SampleMemory().privateBytes;
  for (int i = 0; i < runs; ++i) work();
  return (Kb(SampleMemory().privateBytes) - Kb(before)) / runs;
}

// The first-page phase alone: one thread per host fetching and matching its page, as
// a search starts. Returns the milliseconds until the last page was matched.
double FetchFirstPagesOnThreads(apptest::MainWindowFixture& fixture, search::JobThreads& threads) {
  const std::string keyword = ui::HwndGetText(fixture.state.controls.keywordBox);
  const std::string engine = fixture.state.engineHost;
  const double start = NowMs();
  for (const std::string& host : SearchedHosts()) {
    threads.Start([host, keyword, engine] {
      regex::RegexObject page;
      page.Create(search::kResultPattern, search::FetchPage(search::FirstPageAddress(host, keyword, engine)));
    });
  }
  threads.WaitPumping(kSearchTimeoutMs);
  return NowMs() - start;
}

struct MemoryPieces {
  double boundKb = 0;        // every page fetched and matched, every row appended, GUI thread
  double appendKb = 0;       // every row appended alone
  double threadPagesKb = 0;  // 24 threads fetching and matching a first page each
};

MemoryPieces MeasureMemoryPieces(apptest::MainWindowFixture& fixture, std::vector<PreparedRow>& rows) {
  constexpr int kRuns = 4;
  MemoryPieces pieces;
  pieces.boundKb = GrowthPerRunKb(kRuns, [&] { MeasureLowerBound(fixture, rows); });
  pieces.appendKb = GrowthPerRunKb(
      kRuns, [&] { TimeAppend(fixture.state.controls, rows, {.rowsPerBatch = kRowsPerPage}, false); });
  pieces.threadPagesKb = GrowthPerRunKb(kRuns, [&] {
    search::JobThreads threads;
    FetchFirstPagesOnThreads(fixture, threads);
  });
  return pieces;
}

// ---- The machine's cache ------------------------------------------------------------

// Every page fetched is kept in the system's page cache, whose files and index only
// grow: after thousands of earlier runs each request cost about a third more. The
// pages cached from 127.0.0.1 (earlier runs and tests) are forgotten before
// measuring, so that the figures do not depend on what ran before.
int ForgetLocalPages() {
  std::vector<std::string> addresses;
  std::vector<char> buffer(64 * 1024);
  auto* entry = reinterpret_cast<INTERNET_CACHE_ENTRY_INFOA*>(buffer.data());
  DWORD size = static_cast<DWORD>(buffer.size());
  HANDLE found = FindFirstUrlCacheEntryA(nullptr, entry, &size);
  if (!found) return 0;
  do {
    if (entry->lpszSourceUrlName && std::string_view(entry->lpszSourceUrlName).starts_with("http://127.0.0.1:"))
      addresses.push_back(entry->lpszSourceUrlName);
    size = static_cast<DWORD>(buffer.size());
  } while (FindNextUrlCacheEntryA(found, entry, &size));
  FindCloseUrlCache(found);
  for (const std::string& address : addresses) DeleteUrlCacheEntryA(address.c_str());
  return static_cast<int>(addresses.size());
}

// ---- Report ----------------------------------------------------------------------

void PrintRow(const char* what, double best, double median, const char* target) {
  std::printf("  %-52s %10.1f %10.1f   %s\n", what, best, median, target);
}

struct TimingResults {
  std::vector<double> searchMs, probedSearchMs, chainMs, firstPageMs, furtherMs;
  std::vector<double> startSearchMs, roundTripMs, roundTripAfterStartMs, firstRowMs;
  std::vector<double> guiProcessorMs, firstPagesTogetherMs;
  std::vector<AppendPieces> pieces;
  // Of every round together.
  std::vector<double> batchInsertMs, batchRepaintMs, batchMs, pageToRowsMs;
  int furtherPages = 0;
};

void Append(std::vector<double>& to, const std::vector<double>& values) {
  to.insert(to.end(), values.begin(), values.end());
}

// Median and longest of values pooled over the rounds.
void PrintPooled(const char* what, const std::vector<double>& values, const char* target = "") {
  if (values.empty()) {
    std::printf("  %-52s (none seen)\n", what);
    return;
  }
  std::printf("  %-52s %10.1f %10.1f   %s (%zu seen, longest %.1f)\n", what, Best(values), Median(values),
              target, values.size(), Worst(values));
}

template <typename Field>
std::vector<double> PieceValues(const std::vector<AppendPieces>& pieces, Field field) {
  std::vector<double> values;
  for (const AppendPieces& p : pieces) values.push_back(p.*field);
  return values;
}

void PrintPiece(const char* what, const std::vector<AppendPieces>& pieces, double AppendPieces::*field) {
  const std::vector<double> values = PieceValues(pieces, field);
  PrintRow(what, Best(values), Median(values), "");
}

void PrintTiming(const TimingResults& t, size_t rows) {
  const std::string rowCount = std::to_string(rows) + " rows";
  std::printf("\n%-54s %10s %10s   %s\n", "timing (ms), rounds interleaved", "best", "median", "target");
  PrintRow("search: StartSearch to last worker's end", Best(t.searchMs), Median(t.searchMs), "");
  PrintRow("page-fetch chain", Best(t.chainMs), Median(t.chainMs), "");
  PrintRow("  slowest first page, all fetched at once as a search does", Best(t.firstPagesTogetherMs),
           Median(t.firstPagesTogetherMs), "");
  PrintRow("  further pages, fetch + match one by one", Best(t.furtherMs), Median(t.furtherMs), "");
  PrintRow("  (slowest first page fetched alone)", Best(t.firstPageMs), Median(t.firstPageMs), "");
  // Each search against the chain of its own round: the machine's speed drifts
  // between rounds, and a median search over the median chain of another round
  // could read as met when no round met it.
  const auto ratiosTo = [&t](auto chainOfRound) {
    std::vector<double> ratios;
    for (size_t i = 0; i < t.searchMs.size(); ++i) ratios.push_back(t.searchMs[i] / chainOfRound(i));
    return ratios;
  };
  const std::vector<double> ratios = ratiosTo([&t](size_t i) { return t.chainMs[i]; });
  const double medianRatio = Median(ratios);
  std::printf("  %-52s %10.2f %10.2f   <= 1.50 %s\n", "ratio search / page-fetch chain, per round", Best(ratios),
              medianRatio, medianRatio <= 1.5 ? "met" : "MISSED");
  const std::vector<double> ratiosToAlone =
      ratiosTo([&t](size_t i) { return t.firstPageMs[i] + t.furtherMs[i]; });
  std::printf("  %-52s %10.2f %10.2f\n", "  against the chain with its first page fetched alone", Best(ratiosToAlone),
              Median(ratiosToAlone));
  const double rowByRow = Median(PieceValues(t.pieces, &AppendPieces::rowByRowMs));
  std::printf("  %-52s %10.1f %10.1f\n", "former bound: chain + rows one by one (once)",
              Best(t.chainMs) + rowByRow, Median(t.chainMs) + rowByRow);
  std::printf("  %-52s %10.2f %10.2f\n", "ratio search / former bound", Best(t.searchMs) / (Best(t.chainMs) + rowByRow),
              Median(t.searchMs) / (Median(t.chainMs) + rowByRow));
  std::printf("pieces (once): the %s appended without the network\n", rowCount.c_str());
  PrintPiece("  GUI thread: one by one, each with repaint + status", t.pieces, &AppendPieces::rowByRowMs);
  PrintPiece("  GUI thread: rows + cells alone, redraw on", t.pieces, &AppendPieces::guiCellsMs);
  PrintPiece("  GUI thread: 50-row batches, redraw off, repaint + status", t.pieces, &AppendPieces::guiBatchesMs);
  PrintPiece("  other thread: the same, every message sent across", t.pieces, &AppendPieces::threadBatchesMs);
  PrintRow("  GUI thread's own processor time during a search", Best(t.guiProcessorMs), Median(t.guiProcessorMs), "");
  PrintRow("  StartSearch itself (GUI thread)", Best(t.startSearchMs), Median(t.startSearchMs), "");
  PrintPiece("    of which: deleting every row of the full list", t.pieces, &AppendPieces::clearMs);
  PrintPiece("    creating 24 threads (a first search; later ones reuse them)", t.pieces,
             &AppendPieces::startThreadsMs);
  std::printf("responsiveness (ms), searches probed apart\n");
  PrintRow("  search with the probe", Best(t.probedSearchMs), Median(t.probedSearchMs), "");
  PrintRow("  first row shown after StartSearch began", Best(t.firstRowMs), Median(t.firstRowMs), "");
  const double worst = Worst(t.roundTripMs);
  std::printf("  %-52s %10.1f %10.1f   < 50 %s (worst of all rounds %.1f)\n",
              "longest WM_NULL round trip during a search", Best(t.roundTripMs), Median(t.roundTripMs),
              worst < 50 ? "met" : "MISSED", worst);
  PrintRow("  the same, probes sent after StartSearch returned", Best(t.roundTripAfterStartMs),
           Median(t.roundTripAfterStartMs), "");
  std::printf("frames of rows in the list (ms), all rounds                  best     median\n");
  PrintPooled("  redraw off to redraw on (the frame, mostly waiting)", t.batchInsertMs);
  PrintPooled("  the one repaint after it, when its rows came into view", t.batchRepaintMs);
  PrintPooled("  together: redraw off to rows shown", t.batchMs);
  std::printf("page to rows (ms), pages fetched under the search lock, all rounds\n");
  const double median = t.pageToRowsMs.empty() ? 0 : Median(t.pageToRowsMs);
  PrintPooled("  engine's answer to its rows shown", t.pageToRowsMs,
              median < 50 && !t.pageToRowsMs.empty() ? "< 50 met" : "< 50 MISSED");
  std::printf("  %-52s %10.1f\n", "  of which fetch + match (chain's average per page)",
              t.furtherPages > 0 ? Median(t.furtherMs) / t.furtherPages : 0.0);
}

void PrintMemory(const MemorySample& before, const MemorySample& first, const MemorySample& last,
                 int rowsHeld, const MemoryPieces& pieces) {
  std::printf("\nmemory, %d searches in a row (%d rows held after each)\n", gSize.memorySearches, rowsHeld);
  const std::string lastName = "after " + std::to_string(gSize.memorySearches) + "th";
  std::printf("  %-30s %12s %12s %12s\n", "", "before", "after 1st", lastName.c_str());
  std::printf("  %-30s %12.0f %12.0f %12.0f\n", "private bytes (KB)", Kb(before.privateBytes),
              Kb(first.privateBytes), Kb(last.privateBytes));
  std::printf("  %-30s %12.0f %12.0f %12.0f\n", "working set (KB)", Kb(before.workingSet),
              Kb(first.workingSet), Kb(last.workingSet));
  std::printf("  %-30s %12lu %12lu %12lu\n", "GDI objects", before.gdiObjects, first.gdiObjects,
              last.gdiObjects);
  std::printf("  %-30s %12lu %12lu %12lu\n", "USER objects", before.userObjects, first.userObjects,
              last.userObjects);
  const double growthKb = Kb(last.privateBytes) - Kb(first.privateBytes);
  std::printf("  private growth 1st -> last: %.0f KB (%.1f KB per search)   target: none %s\n",
              growthKb, growthKb / (gSize.memorySearches - 1), growthKb <= 256 ? "met" : "MISSED");
  std::printf("  pieces, private KB gained per run: fetch+match+append on the GUI thread %.1f, "
              "append alone %.1f, 24 threads fetching a first page %.1f\n",
              pieces.boundKb, pieces.appendKb, pieces.threadPagesKb);
  if (before.privateFromRegions)
    std::printf("  (PrivateUsage reads 0 here: private bytes are the committed private regions)\n");
  if (before.gdiObjects == 0 && before.userObjects == 0)
    std::printf("  (GDI/USER counts read 0: this platform does not report them)\n");
}

// Under Wine, threads that send to the GUI thread leave committed private memory
// that comes and goes in steps of about 3 MB (it shows without any of the program's
// code), so one sample against another can read as a leak that is not there. What a
// search keeps is what the lowest samples keep: the lowest of the later half against
// the lowest of the earlier half.
void PrintRetained(const std::vector<SIZE_T>& afterEach) {
  std::printf("  private KB after each search:");
  for (const SIZE_T bytes : afterEach) std::printf(" %.0f", Kb(bytes));
  const size_t half = afterEach.size() / 2;
  const SIZE_T earlier = *std::min_element(afterEach.begin(), afterEach.begin() + half);
  const SIZE_T later = *std::min_element(afterEach.begin() + half, afterEach.end());
  const double retainedKb = Kb(later) - Kb(earlier);
  std::printf("\n  retained: lowest of the later half - lowest of the earlier half: %.0f KB   "
              "target: none %s\n", retainedKb, retainedKb <= 256 ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) gSize.pages = std::max(1, std::atoi(argv[1]));
  if (argc > 2) gSize.resultsPerPage = std::clamp(std::atoi(argv[2]), 1, kOffsetStep);
  if (argc > 3) gSize.timedRounds = std::max(1, std::atoi(argv[3]));
  if (argc > 4) gSize.memorySearches = std::max(2, std::atoi(argv[4]));
  std::setvbuf(stdout, nullptr, _IONBF, 0);  // rounds show as they end
  const double forgetStart = NowMs();
  const int forgotten = ForgetLocalPages();
  std::printf("forgot %d cached pages of 127.0.0.1 in %.0f ms\n", forgotten, NowMs() - forgetStart);
  apptest::MainWindowFixture fixture;
  // Thousands of requests: kept records would read as growth of the program's memory.
  fixture.engine.SetRecording(false);
  PrepareSearch(fixture);
  testsupport::PumpPendingMessages();
  std::printf("search bench: %zu jobs x %d pages x %d results against %s\n", SearchedHosts().size(),
              gSize.pages, gSize.resultsPerPage, fixture.engine.Host().c_str());

  // Warm-up: the first fetches start WinINet and the first match loads the regex engine.
  std::vector<PreparedRow> rows;
  const SearchRun warmSearch = RunSearch(fixture, {.wait = Wait::JobThreadsWaitPumping});
  LowerBound warmBound = MeasureLowerBound(fixture, rows);
  // Threads for the first pages fetched together, made once as the search's are, and
  // ended before memory is measured.
  auto firstPageThreads = std::make_unique<search::JobThreads>();
  warmBound.firstPagesTogetherMs = FetchFirstPagesOnThreads(fixture, *firstPageThreads);
  std::printf("warm-up: search %.1f ms (%d rows) waited for with JobThreads::WaitPumping, chain %.1f ms\n",
              warmSearch.wallMs, warmSearch.rows, warmBound.Chain());

  TimingResults timing;
  for (int round = 1; round <= gSize.timedRounds; ++round) {
    const SearchRun run = RunSearch(fixture, {.list = true});
    LowerBound bound = MeasureLowerBound(fixture, rows);
    bound.firstPagesTogetherMs = FetchFirstPagesOnThreads(fixture, *firstPageThreads);
    const SearchRun probed = RunSearch(fixture, {.probe = true});
    std::printf("round %d: search %.1f ms (%d rows%s; StartSearch %.1f ms; %zu frames, %zu repainted; GUI thread "
                "%.0f ms); chain %.1f ms = %.1f + %.1f; ratio %.2f; slowest first page alone %.1f ms, ratio %.2f; "
                "probed search %.1f ms (%d rows%s; %d probes, longest %.1f ms, %.1f ms after StartSearch; "
                "first row %.1f ms)\n",
                round, run.wallMs, run.rows, run.finished ? "" : ", TIMED OUT", run.startSearchMs,
                run.batchInsertMs.size(), run.batchRepaintMs.size(), run.guiProcessorMs, bound.Chain(),
                bound.firstPagesTogetherMs, bound.furtherPagesMs, run.wallMs / bound.Chain(),
                bound.slowestFirstPageMs, run.wallMs / bound.ChainWithFirstPageAlone(),
                probed.wallMs, probed.rows, probed.finished ? "" : ", TIMED OUT", probed.probes,
                probed.longestRoundTripMs, probed.longestAfterStartMs, probed.firstRowMs);
    timing.searchMs.push_back(run.wallMs);
    timing.probedSearchMs.push_back(probed.wallMs);
    timing.roundTripMs.push_back(probed.longestRoundTripMs);
    timing.firstRowMs.push_back(probed.firstRowMs);
    timing.chainMs.push_back(bound.Chain());
    timing.firstPagesTogetherMs.push_back(bound.firstPagesTogetherMs);
    Append(timing.batchInsertMs, run.batchInsertMs);
    Append(timing.batchRepaintMs, run.batchRepaintMs);
    Append(timing.batchMs, run.batchMs);
    Append(timing.pageToRowsMs, run.pageToRowsMs);
    timing.firstPageMs.push_back(bound.slowestFirstPageMs);
    timing.furtherMs.push_back(bound.furtherPagesMs);
    timing.startSearchMs.push_back(run.startSearchMs);
    timing.guiProcessorMs.push_back(run.guiProcessorMs);
    timing.roundTripAfterStartMs.push_back(probed.longestAfterStartMs);
  }
  firstPageThreads.reset();
  timing.furtherPages = static_cast<int>(SearchedHosts().size()) * (gSize.pages - 1);
  // Once: each piece is another full append of every row.
  timing.pieces.push_back(MeasureAppendPieces(fixture.state.controls, rows));

  const MemorySample before = SampleMemory();
  MemorySample first;
  int rowsHeld = 0;
  std::vector<SIZE_T> afterEach;
  for (int search = 1; search <= gSize.memorySearches; ++search) {
    rowsHeld = RunSearch(fixture, {}).rows;
    afterEach.push_back(SampleMemory().privateBytes);
    if (search == 1) first = SampleMemory();
  }
  const MemorySample last = SampleMemory();
  const MemoryPieces memoryPieces = MeasureMemoryPieces(fixture, rows);

  PrintTiming(timing, rows.size());
  PrintMemory(before, first, last, rowsHeld, memoryPieces);
  PrintRetained(afterEach);
  return 0;
}
