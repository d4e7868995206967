// A 4,800-row search in the real main window (24 services, 4 pages of 50 results)
// whose rows link to shares of the eight checked services, answered by a stand-in
// on 127.0.0.1, with 检查链接 on and off.
//
// 1. The search's wall time (StartSearch to the last job's end) with checks on
//    against the same search with checks off, medians of the rounds. Target: at most
//    1.1 (checking in the background costs the search little).
// 2. The longest WM_NULL round trip to the main window from another thread while the
//    search runs and the checks go on after it (for CHECK_SECONDS). Target: under 50 ms.
//
// Run it through tools/wine-run.sh. "bench_link_check_search_bench ROUNDS CHECK_SECONDS".
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/main_window.h"
#include "app/program_skin.h"
#include "bench/bench_clock.h"
#include "links/service_checks.h"
#include "search/site_catalogue.h"
#include "tests/support/child_process.h"
#include "tests/support/fixture_search_engine.h"
#include "tests/support/message_pump.h"
#include "tests/support/share_service_server.h"
#include "text/code_pages.h"
#include "ui/control_state.h"

namespace {

using bench::Median;
using bench::NowMs;

constexpr int kPages = 4;
constexpr int kResultsPerPage = 50;
constexpr char kExtraHosts[] = "extra-one.example;extra-two.example";

struct Share {
  links::Service service;
  std::string id;
  std::string link;
};

Share ShareOf(int number) {
  const std::vector<links::ServiceCheckEntry>& checks = links::ServiceChecks();
  const links::Service service = checks[static_cast<size_t>(number) % checks.size()].service;
  const std::string digits = std::to_string(number);
  switch (service) {
    case links::Service::Baidu: return {service, "1Row" + digits + "xYz_-AbC", "https://pan.baidu.com/s/1Row" + digits + "xYz_-AbC"};
    case links::Service::Quark: return {service, "row" + digits + "abc", "https://pan.quark.cn/s/row" + digits + "abc"};
    case links::Service::Uc: return {service, "row" + digits + "abc", "https://drive.uc.cn/s/row" + digits + "abc"};
    case links::Service::Aliyun: return {service, "row" + digits + "abc", "https://www.alipan.com/s/row" + digits + "abc"};
    case links::Service::Tianyi: return {service, "row" + digits + "abc", "https://cloud.189.cn/t/row" + digits + "abc"};
    case links::Service::Pan115: return {service, "swRow" + digits, "https://115.com/s/swRow" + digits};
    case links::Service::Pan123: return {service, "Row" + digits + "-AbCd", "https://www.123pan.com/s/Row" + digits + "-AbCd"};
    default: return {service, "iRow" + digits + "x", "https://wwi.lanzoux.com/iRow" + digits + "x"};
  }
}

std::vector<std::string> SearchedHosts() {
  std::vector<std::string> hosts;
  for (const search::SiteEntry& entry : search::SiteCatalogue()) hosts.push_back(entry.host);
  hosts.push_back("extra-one.example");
  hosts.push_back("extra-two.example");
  return hosts;
}

// From its own thread, sends WM_NULL to the window every few milliseconds and keeps
// the longest round trip.
class Probe {
 public:
  explicit Probe(HWND window) : window_(window), thread_([this] { Run(); }) {}
  // The GUI thread keeps pumping while the probe ends: it may be inside a send.
  double Stop() {
    stop_ = true;
    while (!done_) {
      testsupport::PumpPendingMessages();
      Sleep(1);
    }
    thread_.join();
    return longestMs_;
  }

 private:
  void Run() {
    while (!stop_) {
      const double sent = NowMs();
      DWORD_PTR ignored = 0;
      SendMessageTimeoutA(window_, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &ignored);
      longestMs_ = std::max(longestMs_, NowMs() - sent);
      Sleep(5);
    }
    done_ = true;
  }
  HWND window_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> done_{false};
  double longestMs_ = 0;
  std::thread thread_;
};

struct Round {
  double searchMs = 0;
  double longestRoundTripMs = 0;
  bool finished = false;
};

Round RunRound(bool checking, int checkSeconds) {
  testsupport::ShareServiceServer shares;
  shares.SetRecording(false);
  testsupport::FixtureSearchEngine engine;
  engine.SetRecording(false);
  int number = 0;
  for (const std::string& host : SearchedHosts()) {
    testsupport::FixtureSite site;
    site.pages = kPages;
    site.resultsPerPage = kResultsPerPage;
    const int first = number;
    number += kPages * kResultsPerPage;
    site.results = [first](int page) {
      std::vector<testsupport::FixtureResult> results;
      for (int r = 0; r < kResultsPerPage; ++r) {
        const Share share = ShareOf(first + page * kResultsPerPage + r);
        results.push_back({share.link, text::GbkToUtf8("电影资源合集 提取码: ab12 第") + std::to_string(r)});
      }
      return results;
    };
    engine.SetSite(host, site);
  }
  for (int at = 0; at < number; ++at) {
    const Share share = ShareOf(at);
    shares.Set(share.service, share.id, testsupport::ShareState::Alive);
  }

  testsupport::TempDirectory directory;
  search::SearchState state;
  state.engineHost = engine.Host();
  state.otherSitesText = kExtraHosts;
  app::MainWindowOptions options;
  options.quitOnClose = false;
  options.shutdownWaitMs = 5000;
  options.urlFilePath = directory.File("url.txt");
  options.enginesFilePath = directory.File("engines.ini");
  options.linkChecks.hosts = {{"", shares.Host()}};
  options.checkLinksByDefault = checking;
  Round round;
  {
    app::MainWindow window(state, std::move(options));
    if (!window.Create()) return round;
    testsupport::PumpFor(300);
    ui::HwndSetText(window.Control("编辑框1"), "电影");
    for (HWND box : state.siteCheckBoxes) ui::ButtonSetChecked(box, true);
    ui::ButtonSetChecked(window.Control("选择框1"), true);
    Probe probe(window.Window());
    const double start = NowMs();
    window.StartSearch();
    round.finished = state.jobs.WaitPumping(300000);
    round.searchMs = NowMs() - start;
    if (checking) testsupport::PumpFor(static_cast<DWORD>(checkSeconds) * 1000);
    round.longestRoundTripMs = probe.Stop();
  }
  testsupport::PumpPendingMessages();
  return round;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  const int checkSeconds = argc > 2 ? std::max(0, std::atoi(argv[2])) : 10;
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  const app::ProgramSkin skin;
  std::vector<double> off, on;
  double longest = 0;
  bool finished = true;
  for (int at = 0; at < rounds; ++at) {
    for (const bool checking : {false, true}) {
      const Round round = RunRound(checking, checkSeconds);
      finished = finished && round.finished;
      (checking ? on : off).push_back(round.searchMs);
      if (checking) longest = std::max(longest, round.longestRoundTripMs);
      std::printf("round %d, checks %s: search %.0f ms, longest round trip %.1f ms%s\n", at + 1,
                  checking ? "on " : "off", round.searchMs, round.longestRoundTripMs,
                  round.finished ? "" : " (NOT FINISHED)");
      std::fflush(stdout);
    }
  }
  const double ratio = Median(on) / Median(off);
  std::printf("\nsearch with checks on against off: %.3f (target <= 1.1)\n", ratio);
  std::printf("longest GUI round trip with checks on: %.1f ms (target < 50)\n", longest);
  return finished && ratio <= 1.1 && longest < 50 ? 0 : 1;
}
