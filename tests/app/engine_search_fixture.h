#pragma once
// What the tests of a search on an engine profile share: profiles made from the
// classic one, an engine on 127.0.0.1 that notes when each request arrived and what
// it carried, and the window's progress bar.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "search/engines/engine_profiles.h"
#include "tests/support/fixture_search_engine.h"
#include "tests/support/local_http_server.h"
#include "tests/support/request_arrivals.h"
#include "web/web_request.h"

namespace apptest {

// The classic engine's profile, renamed and paced as asked.
inline std::shared_ptr<const search::EngineProfile> PacedProfile(int parallel, int delayMs,
                                                                std::string prime = {}) {
  auto profile = std::make_shared<search::EngineProfile>(search::ClassicEngineProfile());
  profile->name = "测试引擎";
  profile->parallel = parallel;
  profile->delayMs = delayMs;
  profile->prime = std::move(prime);
  return profile;
}

// Answers the classic result addresses with `pages` pages of three results for every
// site, after `answerMs`, unless the test's own answer says otherwise; "/prime" sets
// the cookie "PRIMED=<how many primes so far>". Every request is noted: when it
// arrived, its target and its Cookie header, and how many requests the engine was
// answering at once. Its server has a thread ready for each of several requests at
// once from the start.
class NotingEngine {
 public:
  // The whole reply to page `page` (0-based) of `site`; none: the usual page.
  using Answer = std::function<std::optional<testsupport::HttpReply>(const std::string& site, int page)>;

  struct Arrival {
    double ms = 0;
    std::string target;
    std::string cookie;
    bool prime = false;
  };

  explicit NotingEngine(int pages = 1, int answerMs = 0)
      : pages_(pages), answerMs_(answerMs),
        server_([this](const testsupport::HttpRequestRecord& request) { return Reply(request); }) {
    warmUp_.Run(server_);
  }

  void SetAnswer(Answer answer) {
    std::lock_guard lock(mutex_);
    answer_ = std::move(answer);
  }
  std::string Host() const { return server_.HostAndPort(); }
  std::vector<Arrival> Arrivals() const {
    std::lock_guard lock(mutex_);
    return arrivals_;
  }
  int MostAtOnce() const {
    std::lock_guard lock(mutex_);
    return mostAtOnce_;
  }
  double ClosestSpacingMs() const {
    std::vector<double> times;
    for (const Arrival& arrival : Arrivals()) times.push_back(arrival.ms);
    return testsupport::ClosestSpacingMs(std::move(times));
  }

 private:
  testsupport::HttpReply Reply(const testsupport::HttpRequestRecord& request) {
    if (std::optional<testsupport::HttpReply> warm = warmUp_.Reply(request)) return *warm;
    Arrival arrival{testsupport::NowMs(), request.target, request.Header("Cookie"), request.target == "/prime"};
    int primes = 0;
    Answer answer;
    {
      std::lock_guard lock(mutex_);
      answer = answer_;
      arrivals_.push_back(arrival);
      mostAtOnce_ = std::max(mostAtOnce_, ++answering_);
      primes = static_cast<int>(std::count_if(arrivals_.begin(), arrivals_.end(),
                                              [](const Arrival& a) { return a.prime; }));
    }
    if (answerMs_ > 0) Sleep(static_cast<DWORD>(answerMs_));
    {
      std::lock_guard lock(mutex_);
      --answering_;
    }
    if (arrival.prime) {
      return {testsupport::LocalHttpServer::Response(
          200, "<html>home</html>", "Set-Cookie: PRIMED=" + std::to_string(primes) + "; path=/")};
    }
    const size_t pn = request.target.find("&pn=");
    const int page = pn == std::string::npos ? 0 : std::atoi(request.target.c_str() + pn + 4) / 50;
    if (answer) {
      if (std::optional<testsupport::HttpReply> reply = answer(SiteOf(request.target), page)) return *reply;
    }
    std::vector<testsupport::FixtureResult> results;
    for (int r = 0; r < 3; ++r) {
      results.push_back({"http://noted.example" + request.target.substr(0, request.target.find("&pn=")) + "/" +
                             std::to_string(page) + "-" + std::to_string(r),
                         "t" + std::to_string(page) + "-" + std::to_string(r)});
    }
    return {testsupport::LocalHttpServer::Response(
        200, testsupport::FixtureSearchEngine::ResultPage(results, page + 1 < pages_))};
  }

  // The host of "site%3A<host>%20" in a classic result address.
  static std::string SiteOf(const std::string& target) {
    const size_t start = target.find("site%3A");
    if (start == std::string::npos) return {};
    const size_t end = target.find("%20", start);
    return target.substr(start + 7, end == std::string::npos ? std::string::npos : end - start - 7);
  }

  const int pages_;
  const int answerMs_;
  testsupport::ServerWarmUp warmUp_{12};
  Answer answer_;
  mutable std::mutex mutex_;
  std::vector<Arrival> arrivals_;
  int answering_ = 0;
  int mostAtOnce_ = 0;
  testsupport::LocalHttpServer server_;
};

// A progress bar of the test's own in `window`, hidden, as the search finds it.
class TestProgressBar {
 public:
  explicit TestProgressBar(HWND window) {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    bar_ = CreateWindowExA(0, PROGRESS_CLASSA, "", WS_CHILD, 10, 10, 200, 12, window, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
  }
  ~TestProgressBar() {
    if (bar_) DestroyWindow(bar_);
  }
  TestProgressBar(const TestProgressBar&) = delete;
  TestProgressBar& operator=(const TestProgressBar&) = delete;

  HWND Get() const { return bar_; }
  int Position() const { return static_cast<int>(SendMessageW(bar_, PBM_GETPOS, 0, 0)); }
  int RangeEnd() const { return static_cast<int>(SendMessageW(bar_, PBM_GETRANGE, FALSE, 0)); }
  bool Visible() const { return (GetWindowLongPtrW(bar_, GWL_STYLE) & WS_VISIBLE) != 0; }

 private:
  HWND bar_ = nullptr;
};

}  // namespace apptest
