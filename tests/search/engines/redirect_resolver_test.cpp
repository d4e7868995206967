// An engine's redirect links resolved against a server on 127.0.0.1: which links are
// the engine's redirects, the Location each answers, and the ones that keep their link.
#include <windows.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "doctest.h"
#include "search/engines/redirect_resolver.h"
#include "tests/support/local_http_server.h"
#include "tests/support/request_arrivals.h"
#include "web/request_cancel.h"

using search::FoundRow;
using search::RedirectAsking;
using testsupport::HttpReply;
using testsupport::HttpRequestRecord;
using testsupport::LocalHttpServer;

namespace {

HttpReply Redirect(int status, const std::string& location) {
  return {LocalHttpServer::Response(status, "<html>moved</html>", "Location: " + location)};
}

// Answers the redirects of the tests, noting when each arrived and how many it was
// answering at once; "/r/silent" answers only when the engine goes away.
class RedirectEngine {
 public:
  RedirectEngine()
      : closing_(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
        server_([this](const HttpRequestRecord& request) { return Answer(request); }) {
    warmUp_.Run(server_);
  }
  ~RedirectEngine() { SetEvent(closing_); }
  RedirectEngine(const RedirectEngine&) = delete;
  RedirectEngine& operator=(const RedirectEngine&) = delete;

  std::string Url(const std::string& path) const { return server_.Url(path); }
  std::string Host() const { return server_.HostAndPort(); }
  std::vector<std::string> Targets() const {
    std::vector<std::string> targets;
    for (const HttpRequestRecord& request : server_.Requests())
      if (request.target != "/warm") targets.push_back(request.target);
    return targets;
  }
  std::vector<double> Arrivals() const {
    std::lock_guard lock(mutex_);
    return arrivals_;
  }
  int MostAtOnce() const {
    std::lock_guard lock(mutex_);
    return mostAtOnce_;
  }

 private:
  HttpReply Answer(const HttpRequestRecord& request) {
    if (std::optional<HttpReply> warm = warmUp_.Reply(request)) return *warm;
    {
      std::lock_guard lock(mutex_);
      arrivals_.push_back(testsupport::NowMs());
      mostAtOnce_ = std::max(mostAtOnce_, ++answering_);
    }
    HttpReply reply = Reply(request.target);
    std::lock_guard lock(mutex_);
    --answering_;
    return reply;
  }
  HttpReply Reply(const std::string& target) {
    if (target.starts_with("/r/found")) return Redirect(302, "http://pan.baidu.com/s/" + target.substr(9));
    if (target == "/r/relative") return Redirect(301, "/landing?x=1");
    if (target == "/r/slow") {
      Sleep(150);
      return Redirect(302, "http://pan.baidu.com/s/slow");
    }
    if (target == "/r/silent") {
      WaitForSingleObject(closing_, 20000);
      return {"", true};
    }
    return {LocalHttpServer::Response(200, "<html>no redirect</html>")};
  }

  HANDLE closing_;
  testsupport::ServerWarmUp warmUp_{6};
  mutable std::mutex mutex_;
  std::vector<double> arrivals_;
  int answering_ = 0;
  int mostAtOnce_ = 0;
  LocalHttpServer server_;
};

std::vector<FoundRow> RowsOf(const std::vector<std::string>& links) {
  std::vector<FoundRow> rows;
  for (const std::string& link : links) rows.push_back({"t", link});
  return rows;
}

std::vector<std::string> LinksOf(const std::vector<FoundRow>& rows) {
  std::vector<std::string> links;
  for (const FoundRow& row : rows) links.push_back(row.link);
  return links;
}

}  // namespace

TEST_CASE("a link is the engine's redirect when it, or it made absolute, starts with a prefix") {
  struct Case {
    const char* link;
    std::vector<std::string> prefixes;
    const char* engineHost;
    bool redirect;
    const char* asked;
  };
  const char* page = "https://www.sogou.com/web?query=x&page=2";
  const Case cases[] = {
      {"/link?url=abc", {"/link?url="}, "", true, "https://www.sogou.com/link?url=abc"},
      {"/link?url=abc", {"https://www.sogou.com/link?url="}, "", true, "https://www.sogou.com/link?url=abc"},
      {"https://www.sogou.com/link?url=abc", {"/link?url="}, "", true, "https://www.sogou.com/link?url=abc"},
      {"http://www.baidu.com/link?url=abc", {"http://www.baidu.com/link?url="}, "", true,
       "http://www.baidu.com/link?url=abc"},
      {"http://www.baidu.com/link?url=abc", {"http://www.baidu.com/link?url="}, "127.0.0.1:81", true,
       "http://127.0.0.1:81/link?url=abc"},
      {"http://pan.baidu.com/s/1", {"http://www.baidu.com/link?url=", "/link?url="}, "", false, ""},
      {"/web?query=y", {"/link?url="}, "", false, ""},
      {"", {"/link?url="}, "", false, ""},
      {"/link?url=abc", {}, "", false, ""},
  };
  for (const Case& c : cases) {
    CAPTURE(c.link);
    CHECK(search::IsEngineRedirect(c.link, c.prefixes, page, c.engineHost) == c.redirect);
    if (c.redirect) CHECK(search::RedirectRequestAddress(c.link, page, c.engineHost) == c.asked);
  }
  // A page on the test's own engine: a link relative to it, and one the engine wrote
  // on its real host, both asked there.
  CHECK(search::IsEngineRedirect("/link?url=abc", {"https://www.sogou.com/link?url="}, "http://127.0.0.1:81/web?q",
                                 "127.0.0.1:81"));
}

TEST_CASE("redirects resolve to their Locations; a silent one, a failed one and a plain page keep their links") {
  RedirectEngine engine;
  web::RequestCancel cancel;
  RedirectAsking asking;
  asking.request.cancel = &cancel;
  asking.request.limits = search::ResolveRequestLimits();
  asking.request.limits.receiveTimeoutMs = 400;
  asking.request.limits.responseTimeoutMs = 600;
  const std::string page = engine.Url("/s?wd=x");
  std::vector<FoundRow> rows = RowsOf({"/r/found/1", engine.Url("/r/relative"), "/r/silent", "/r/plain",
                                       "http://pan.baidu.com/direct", "http://127.0.0.1:1/r/unreachable"});
  search::ResolveRedirects(rows, {"/r/", "http://127.0.0.1:1/r/"}, page, asking);
  CHECK(LinksOf(rows) == std::vector<std::string>{"http://pan.baidu.com/s/1", engine.Url("/landing?x=1"), "/r/silent",
                                                  "/r/plain", "http://pan.baidu.com/direct",
                                                  "http://127.0.0.1:1/r/unreachable"});
  // Each redirect asked once; none followed, the direct link never asked.
  CHECK(engine.Targets() == std::vector<std::string>{"/r/found/1", "/r/relative", "/r/silent", "/r/plain"});
}

TEST_CASE("redirects keep the engine's resolve pace, over every job asking them") {
  RedirectEngine engine;
  constexpr int kDelayMs = 120;
  search::EnginePacer pacer("测试引擎", search::ResolvePace(kDelayMs));
  // Three jobs of four redirects each, every redirect slow to answer.
  std::vector<std::thread> jobs;
  std::vector<std::vector<FoundRow>> pages(3);
  for (auto& rows : pages) {
    jobs.emplace_back([&engine, &pacer, &rows] {
      RedirectAsking asking;
      asking.pacer = &pacer;
      asking.request.limits = search::ResolveRequestLimits();
      rows = RowsOf({"/r/slow", "/r/slow", "/r/slow", "/r/slow"});
      search::ResolveRedirects(rows, {"/r/"}, engine.Url("/s?wd=x"), asking);
    });
  }
  for (std::thread& job : jobs) job.join();
  for (const auto& rows : pages)
    CHECK(LinksOf(rows) == std::vector<std::string>(4, "http://pan.baidu.com/s/slow"));
  CHECK(engine.Arrivals().size() == 12);
  CHECK(testsupport::ClosestSpacingMs(engine.Arrivals()) >= kDelayMs - testsupport::kArrivalJitterMs);
  CHECK(engine.MostAtOnce() <= 2);
}

TEST_CASE("a stop ends the resolving: the redirect under way and the rest keep their links") {
  RedirectEngine engine;
  web::RequestCancel cancel;
  search::EnginePacer pacer("测试引擎", search::ResolvePace(0));
  RedirectAsking asking;
  asking.pacer = &pacer;
  asking.request.cancel = &cancel;
  asking.request.limits = search::ResolveRequestLimits();
  asking.stopRequested = [&cancel] { return cancel.Cancelled(); };
  std::vector<FoundRow> rows = RowsOf({"/r/found/1", "/r/silent", "/r/found/3"});
  std::thread stopper([&] {
    while (engine.Targets().size() < 2) Sleep(10);
    cancel.Cancel();
    pacer.WakeWaiters();
  });
  const ULONGLONG startedAt = GetTickCount64();
  search::ResolveRedirects(rows, {"/r/"}, engine.Url("/s?wd=x"), asking);
  const ULONGLONG endedAt = GetTickCount64();
  stopper.join();
  CHECK(LinksOf(rows) == std::vector<std::string>{"http://pan.baidu.com/s/1", "/r/silent", "/r/found/3"});
  CHECK(engine.Targets().size() == 2);
  // Well before the silent redirect's own time limit.
  CHECK(endedAt - startedAt < 3000);
}
