// 24 services answer a 31 MB first page at the same moment and a 25th answers three
// rows, in the real main window against a server on 127.0.0.1. Measured: the
// process's peak committed private memory during the search (target: under 700 MB
// on x86_64), with the page budget and, as the baseline in the same run, with a
// budget too large to hold anything back; and whether the three rows arrived.
//
// The pages only wait for room when the request asks the budget before its body
// grows (web::RequestLimits::admitBody).
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "bench/bench_clock.h"
#include "bench/bench_memory.h"
#include "search/page_budget.h"
#include "search/site_catalogue.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/local_http_server.h"

namespace {

constexpr int kLargePages = 24;
constexpr size_t kLargePageBytes = size_t{31} << 20;
constexpr size_t kFillerChunkBytes = size_t{1} << 20;
constexpr char kSmallHost[] = "small.example";
constexpr double kMb = 1024.0 * 1024.0;

std::string QueryWord(const std::string& target) {
  const size_t at = target.find("wd=");
  if (at == std::string::npos) return {};
  return testsupport::PercentDecode(target.substr(at + 3, target.find('&', at) - at - 3));
}

std::vector<testsupport::FixtureResult> ThreeResults(const std::string& host) {
  std::vector<testsupport::FixtureResult> results;
  for (int r = 1; r <= 3; ++r)
    results.push_back({"http://" + host + "/" + std::to_string(r), host + " r" + std::to_string(r)});
  return results;
}

// Filler of the large pages: text as a page holds it, Chinese and ASCII.
std::string FillerChunk() {
  const std::string line = "<p>\xE7\xBB\x99\xE6\x88\x91\xE6\x90\x9C filler text of a page</p>\n";
  std::string chunk;
  while (chunk.size() + line.size() <= kFillerChunkBytes) chunk += line;
  chunk.resize(kFillerChunkBytes, ' ');
  return chunk;
}

// Holds every large page's answer until all of them have been asked for, then
// sends them together; the small host answers at once.
class LargePagesServer {
 public:
  LargePagesServer() : filler_(std::make_shared<const std::string>(FillerChunk())) {}
  std::string Host() const { return server_.HostAndPort(); }

 private:
  testsupport::HttpReply Answer(const testsupport::HttpRequestRecord& request) {
    const std::string word = QueryWord(request.target);  // "site:<host> <keyword>"
    const std::string host = word.substr(5, word.find(' ') - 5);
    const std::string page = testsupport::FixtureSearchEngine::ResultPage(ThreeResults(host), false);
    if (host == kSmallHost) return {.raw = testsupport::LocalHttpServer::Response(200, page)};
    {
      std::unique_lock lock(mutex_);
      ++asked_;
    }
    const ULONGLONG giveUp = GetTickCount64() + 30000;
    while (GetTickCount64() < giveUp) {
      {
        std::lock_guard lock(mutex_);
        if (asked_ >= kLargePages) break;
      }
      Sleep(5);
    }
    std::string head = "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                       std::to_string(kLargePageBytes) + "\r\nConnection: close\r\n\r\n" + page;
    auto left = std::make_shared<size_t>(kLargePageBytes - page.size());
    return {.raw = std::move(head), .stream = [left, filler = filler_](std::string& next) {
              if (*left == 0) return false;
              const size_t size = std::min(*left, filler->size());
              next.assign(*filler, 0, size);
              *left -= size;
              return true;
            }};
  }

  std::shared_ptr<const std::string> filler_;
  std::mutex mutex_;
  int asked_ = 0;
  testsupport::LocalHttpServer server_{[this](const testsupport::HttpRequestRecord& r) { return Answer(r); }};
};

// Reads the committed private bytes every few milliseconds and keeps the largest.
class PeakWatch {
 public:
  PeakWatch()
      : thread_([this] {
          while (!stop_) {
            peak_ = std::max<SIZE_T>(peak_, bench::PrivateBytes());
            Sleep(5);
          }
        }) {}
  SIZE_T Stop() {
    stop_ = true;
    thread_.join();
    return peak_;
  }

 private:
  std::atomic<bool> stop_{false};
  std::atomic<SIZE_T> peak_{0};
  std::thread thread_;
};

struct Run {
  double baselineMb = 0;
  double peakMb = 0;
  double seconds = 0;
  int smallRows = 0;
  size_t rows = 0;
  bool ended = false;
};

Run Search(const search::PageBudgetLimits& limits) {
  LargePagesServer server;
  apptest::MainWindowFixture fixture("big23.example;big24.example;" + std::string(kSmallHost));
  fixture.state.engineHost = server.Host();
  fixture.state.pageBudget.SetLimits(limits);
  for (HWND box : fixture.state.siteCheckBoxes) ui::ButtonSetChecked(box, true);
  fixture.Tick("选择框1");
  fixture.SetText("编辑框1", "abc");
  Run run;
  run.baselineMb = static_cast<double>(bench::PrivateBytes()) / kMb;
  const double started = bench::NowMs();
  PeakWatch peak;
  fixture.window->StartSearch();
  run.ended = fixture.FinishJobs(600000);
  run.peakMb = static_cast<double>(peak.Stop()) / kMb;
  run.seconds = (bench::NowMs() - started) / 1000.0;
  const auto rows = fixture.Rows("超级列表框1");
  run.rows = rows.size();
  for (const auto& row : rows) run.smallRows += row[2].find(kSmallHost) != std::string::npos;
  return run;
}

void Print(const char* what, const Run& run) {
  std::printf("%-26s peak %7.1f MB committed private (%.1f MB before), %zu rows, %d of 3 small-host rows, "
              "%.1f s%s\n",
              what, run.peakMb, run.baselineMb, run.rows, run.smallRows, run.seconds,
              run.ended ? "" : ", jobs still running");
  std::fflush(stdout);
}

}  // namespace

int main() {
  std::printf("%d services answer a %zu MB first page at once, one answers 3 rows\n", kLargePages,
              kLargePageBytes >> 20);
  const Run budgeted = Search({});
  Print("with the page budget:", budgeted);
  const Run unbudgeted = Search({.capacityBytes = SIZE_MAX, .largestPageBytes = size_t{1} << 30});
  Print("without it (baseline):", unbudgeted);
  std::printf("peak with the budget: %.2fx of without; target under 700 MB: %s\n",
              budgeted.peakMb / unbudgeted.peakMb, budgeted.peakMb < 700 ? "met" : "NOT met");
  return budgeted.smallRows == 3 && budgeted.ended ? 0 : 1;
}
