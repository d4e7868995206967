/*
 * Tests LinkChecker with real requests to a local server, StandIn, whose answers depend on the
 * share's id. Ask queues a share, a check of one request runs on the checker's threads, StandIn
 * notes when it arrived, and the verdict comes back through the Sink of a Verdicts object. The
 * cases then compare the two records: arrivals for pacing, rests and repeats, verdicts for what
 * was told and how often. Both records are filled from other threads and guarded by a mutex, and
 * they are declared before the checker so that they outlive it.
 */
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "doctest.h"
#include "links/link_checker.h"
#include "tests/support/local_http_server.h"

using links::CheckVerdict;
using links::LinkChecker;
using links::LinkState;
using links::Service;
using links::ShareLink;
using links::UnknownReason;
using testsupport::HttpReply;
using testsupport::HttpRequestRecord;
using testsupport::LocalHttpServer;

namespace {

std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// A check of one request: enough to see the checker's pacing, back-off and re-asking.
CheckVerdict OneStepCheck(const ShareLink& share, const links::CheckRules& rules, links::CheckFetcher& fetcher) {
  // The step name is fixed, so every section of kRules has to call its one step `info`.
  return links::RunStep(rules, "info", {{"id", share.shareId}}, fetcher).verdict;
}

// Only these two services have a check here, so a share of another one, such as Aliyun, is refused
// by Ask.
const std::vector<links::ServiceCheckEntry> kTestChecks = {
    {Service::Baidu, &OneStepCheck, {}},
    {Service::Quark, &OneStepCheck, {}},
};

// The two spacings differ so that a pacing shared by both services would show. All requests reach
// the same server, and the first part of the path, baidu or quark, tells it which service was
// meant.
constexpr char8_t kRules[] =
    u8"[百度网盘]\n"
    u8"spacing_ms = 300\n"
    u8"info.address = https://pan.baidu.test/baidu/{id}\n"
    u8"info.alive = text=alive\n"
    u8"info.notfound = text=dead\n"
    u8"info.captcha = text=verify\n"
    u8"[夸克网盘]\n"
    u8"spacing_ms = 100\n"
    u8"info.address = https://drive.quark.test/quark/{id}\n"
    u8"info.alive = text=alive\n"
    u8"info.notfound = text=dead\n";

struct Arrival {
  std::string service;
  std::string id;
  unsigned long long atMs;
  int sameServiceAtOnce;  // requests of the service under way, this one included
};

// The services' stand-in: a share's id says how it answers. "alive…" and "dead…"
// always so; "flaky…" dead the first time, then alive; "limit…" 429 the first time;
// "verify…" a captcha page the first time; "hang…" not before the test lets go.
class StandIn {
 public:
  // The handler runs on the server's threads and uses the other members. As server_ is declared
  // last, they are all built before a request can come in.
  StandIn()
      : server_([this](const HttpRequestRecord& request) { return Answer(request); }) {}
  // Lets go of an answer still held in a "hang" request. Otherwise the threads of server_ would
  // stay in that wait while the server is being stopped.
  ~StandIn() { Release(); }

  std::string HostAndPort() const { return server_.HostAndPort(); }
  std::vector<Arrival> Arrivals() {
    std::lock_guard lock(mutex_);
    return arrivals_;
  }
  // May be called more than once, by a case and again by the destructor. The flag stays set, so a
  // later "hang" request does not wait at all.
  void Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }

 private:
  HttpReply Answer(const HttpRequestRecord& request) {
    // Drops the leading slash: /baidu/alive01 becomes service "baidu" and id "alive01".
    const std::string path = request.target.substr(1);
    const std::string service = path.substr(0, path.find('/'));
    const std::string id = path.substr(path.find('/') + 1);
    int seen = 0;
    {
      std::unique_lock lock(mutex_);
      // Takes the count before raising it, so the first request sees 0. The count goes by id
      // alone, so the same id under two services would share it.
      seen = times_[id]++;
      // Time, number under way and place in the list are taken under one lock, so the arrivals
      // stand in the order in which they were counted.
      arrivals_.push_back({service, id, GetTickCount64(), ++underWay_[service]});
    }
    std::string body = "alive";
    int status = 200;
    if (id.starts_with("dead") || (id.starts_with("flaky") && seen == 0)) body = "dead";
    if (id.starts_with("limit") && seen == 0) status = 429;
    if (id.starts_with("verify") && seen == 0) body = "verify";
    // Each answer takes a little while, so that overlapping requests would show.
    Sleep(30);
    // The wait gives the lock back while it sleeps, so other requests are still answered and
    // Arrivals() can be read meanwhile.
    if (id.starts_with("hang")) {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return released_; });
    }
    {
      std::lock_guard lock(mutex_);
      // Counted down after the wait, so a held request still counts as under way, but before the
      // answer is sent. The other way round, the checker could have the answer and send its next
      // request before the count fell, and a 2 would show without any overlap.
      --underWay_[service];
    }
    return HttpReply{LocalHttpServer::Response(status, body)};
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Arrival> arrivals_;
  std::map<std::string, int> times_;
  std::map<std::string, int> underWay_;
  bool released_ = false;
  LocalHttpServer server_;  // last: its threads stop before the members above go
};

struct Told {
  std::string link;
  CheckVerdict verdict;
};

// What the checker told, gathered from its threads.
class Verdicts {
 public:
  // The returned function keeps a pointer to this object, so Verdicts has to live as long as the
  // checker may call it. It runs on the checker's threads, hence the lock.
  LinkChecker::Report Sink() {
    return [this](const ShareLink& share, const CheckVerdict& verdict, long long, bool) {
      std::lock_guard lock(mutex_);
      told_.push_back({share.link, verdict});
      changed_.notify_all();
    };
  }
  // Waits until `count` verdicts were told, at most `timeoutMs`.
  std::vector<Told> WaitFor(size_t count, unsigned timeoutMs) {
    std::unique_lock lock(mutex_);
    // The condition is tested before the first wait and after every wake-up, so verdicts told
    // earlier count too. When the time runs out the list is returned as it stands, shorter than
    // `count`, which is why the cases check its size.
    changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return told_.size() >= count; });
    return told_;
  }
  std::vector<Told> Now() {
    std::lock_guard lock(mutex_);
    return told_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Told> told_;
};

links::LinkCheckerOptions OptionsFor(const StandIn& standIn) {
  links::LinkCheckerOptions options;
  auto rules = std::make_shared<links::CheckRulesSet>(links::ReadCheckRulesOnly(Utf8(kRules)));
  REQUIRE(rules->problems.empty());
  options.rules = rules;
  options.checks = kTestChecks;
  options.hosts = {{"", standIn.HostAndPort()}};
  // These two pauses are the numbers the cases measure against: 800 ms of rest after a limit and
  // 400 ms before a dead share is asked again.
  options.backOffMs = 800;
  options.deadRecheckMs = 400;
  return options;
}

// The real address form is needed because ReadShareLink tells the service from it. The requests go
// to the address in kRules instead.
ShareLink Baidu(const std::string& id) { return links::ReadShareLink("https://pan.baidu.com/s/" + id); }
ShareLink Quark(const std::string& id) { return links::ReadShareLink("https://pan.quark.cn/s/" + id); }

// The order of arrival is kept, so neighbours in the result are two successive requests of one
// service.
std::vector<Arrival> Of(const std::vector<Arrival>& arrivals, const std::string& service) {
  std::vector<Arrival> of;
  for (const Arrival& arrival : arrivals)
    if (arrival.service == service) of.push_back(arrival);
  return of;
}

}  // namespace

TEST_CASE("per service one request at a time, the service's spacing between two, and each share once") {
  StandIn standIn;
  Verdicts verdicts;
  {
    // The inner block ends the checker before the arrivals are compared, so nothing new is asked
    // while they are counted.
    LinkChecker checker(OptionsFor(standIn), verdicts.Sink());
    for (int at = 0; at < 6; ++at) {
      CHECK(checker.Ask(Baidu("alive0" + std::to_string(at))));
      CHECK(checker.Ask(Quark("alive0" + std::to_string(at))));
    }
    // The same shares again, in other link forms: not asked twice in one search.
    CHECK_FALSE(checker.Ask(Baidu("alive00")));
    CHECK_FALSE(checker.Ask(links::ReadShareLink("http://pan.baidu.com/s/alive01#x")));
    // This link and the next are refused for another reason: the first belongs to no known
    // service, the second to one without a check here.
    CHECK_FALSE(checker.Ask(links::ReadShareLink("https://www.example.com/s/alive01")));
    CHECK_FALSE(checker.Ask(links::ReadShareLink("https://www.alipan.com/s/AbCdEfGhIjK")));
    const std::vector<Told> told = verdicts.WaitFor(12, 10000);
    REQUIRE(told.size() == 12);
    for (const Told& one : told) CHECK(one.verdict.state == LinkState::Alive);
    // Read right after the last verdict, so a check has to be counted off before its verdict is
    // told.
    CHECK(checker.Waiting() == 0);
  }
  const std::vector<Arrival> arrivals = standIn.Arrivals();
  CHECK(arrivals.size() == 12);
  // The gap is measured from arrival to arrival. Two Baidu arrivals 290 ms apart still pass, as
  // 290 + 16 is 306. Six requests have five gaps, at least about 1500 ms for Baidu against 500 ms
  // for Quark, and the last comparison rests on that difference.
  for (const auto& [service, spacing] : {std::pair<std::string, unsigned>{"baidu", 300}, {"quark", 100}}) {
    CAPTURE(service);
    const std::vector<Arrival> of = Of(arrivals, service);
    REQUIRE(of.size() == 6);
    for (size_t at = 0; at < of.size(); ++at) {
      CHECK(of[at].sameServiceAtOnce == 1);
      // Timer resolution on the server's side: 16 ms.
      if (at > 0) CHECK(of[at].atMs - of[at - 1].atMs + 16 >= spacing);
    }
  }
  // The two services went side by side: the quick one was done long before the slow one.
  CHECK(Of(arrivals, "quark").back().atMs < Of(arrivals, "baidu").back().atMs);
}

TEST_CASE("a 429 or a captcha rests the service: its shares read 未知·请求过快, then are asked again") {
  // Two ways into the same rest: limit01 is answered with a 429, verify01 with a page that the
  // captcha rule matches. Each round has a new StandIn, since its answers depend on how often an
  // id was seen.
  for (const std::string first : {"limit01", "verify01"}) {
    CAPTURE(first);
    StandIn standIn;
    Verdicts verdicts;
    LinkChecker checker(OptionsFor(standIn), verdicts.Sink());
    CHECK(checker.Ask(Baidu(first)));
    CHECK(checker.Ask(Baidu("alive01")));
    CHECK(checker.Ask(Baidu("alive02")));
    CHECK(checker.Ask(Quark("alive01")));
    // First: the one that met the limit and the two waiting behind it, with the other
    // service untouched; then all of them alive.
    const std::vector<Told> told = verdicts.WaitFor(7, 10000);
    REQUIRE(told.size() == 7);
    std::map<std::string, std::vector<std::string>> byLink;
    // Verdicts are appended in the order told, so each entry is the history of one share.
    for (const Told& one : told) byLink[one.link].push_back(links::VerdictText(one.verdict));
    // The share that met the limit shows its own reason. Those behind it read 请求过快 in both rounds,
    // even when a captcha caused the rest.
    const std::string limited = first == "limit01" ? "未知·请求过快" : "未知·要求验证";
    CHECK(byLink["https://pan.baidu.com/s/" + first] == std::vector<std::string>{limited, "有效"});
    CHECK(byLink["https://pan.baidu.com/s/alive01"] == std::vector<std::string>{"未知·请求过快", "有效"});
    CHECK(byLink["https://pan.baidu.com/s/alive02"] == std::vector<std::string>{"未知·请求过快", "有效"});
    CHECK(byLink["https://pan.quark.cn/s/alive01"] == std::vector<std::string>{"有效"});
    const std::vector<Arrival> baidu = Of(standIn.Arrivals(), "baidu");
    // Four arrivals and not six: the two shares behind the limit were told as unknown without a
    // request, and the one that met it was asked again ahead of them.
    REQUIRE(baidu.size() == 4);
    CHECK(baidu[0].id == first);
    CHECK(baidu[1].id == first);
    CHECK(baidu[1].atMs - baidu[0].atMs + 16 >= 800);
  }
}

TEST_CASE("a 失效 verdict is asked again once after a pause, and only the second is told") {
  StandIn standIn;
  Verdicts verdicts;
  LinkChecker checker(OptionsFor(standIn), verdicts.Sink());
  CHECK(checker.Ask(Quark("flaky01")));
  CHECK(checker.Ask(Quark("dead01")));
  CHECK(checker.Ask(Quark("alive01")));
  const std::vector<Told> told = verdicts.WaitFor(3, 10000);
  REQUIRE(told.size() == 3);
  // Longer than the 400 ms pause before a recheck, so a verdict told twice or a third request
  // would have shown by now.
  Sleep(600);
  CHECK(verdicts.Now().size() == 3);
  std::map<std::string, std::string> byLink;
  for (const Told& one : told) byLink[one.link] = links::VerdictText(one.verdict);
  CHECK(byLink["https://pan.quark.cn/s/flaky01"] == "有效");
  CHECK(byLink["https://pan.quark.cn/s/dead01"] == "失效·不存在");
  CHECK(byLink["https://pan.quark.cn/s/alive01"] == "有效");
  std::map<std::string, std::vector<unsigned long long>> times;
  for (const Arrival& arrival : standIn.Arrivals()) times[arrival.id].push_back(arrival.atMs);
  // Only a dead answer leads to a second request. dead01 was asked exactly twice, so a second dead
  // answer is final.
  CHECK(times["alive01"].size() == 1);
  REQUIRE(times["dead01"].size() == 2);
  REQUIRE(times["flaky01"].size() == 2);
  CHECK(times["flaky01"][1] - times["flaky01"][0] + 16 >= 400);
}

TEST_CASE("remembered verdicts are told without a request; asking again passes over them") {
  StandIn standIn;
  Verdicts verdicts;
  links::LinkCheckerOptions options = OptionsFor(standIn);
  options.store = std::make_shared<links::VerdictStore>();
  options.store->Remember(Quark("dead01"), links::AliveVerdict("旧的"), links::NowSeconds() - 60);
  LinkChecker checker(options, verdicts.Sink());
  CHECK(checker.Ask(Quark("dead01")));
  std::vector<Told> told = verdicts.WaitFor(1, 1000);
  REQUIRE(told.size() == 1);
  CHECK(told[0].verdict.state == LinkState::Alive);
  CHECK(told[0].verdict.shareName == "旧的");
  CHECK(standIn.Arrivals().empty());

  // With true as the second argument the store is passed over, and the share is accepted although
  // this checker was asked for it before.
  CHECK(checker.Ask(Quark("dead01"), true));
  told = verdicts.WaitFor(2, 10000);
  REQUIRE(told.size() == 2);
  CHECK(links::VerdictText(told[1].verdict) == "失效·不存在");
  // The store is read right after the verdict was told, so the new verdict has to be stored before
  // it is reported. It replaces the older one for the same share.
  CHECK(options.store->Find(Quark("dead01"), links::NowSeconds())->verdict.state == LinkState::Dead);
}

TEST_CASE("Stop drops the waiting checks and tells nothing more; the end does not wait on a hung service") {
  StandIn standIn;
  Verdicts verdicts;
  links::LinkCheckerOptions options = OptionsFor(standIn);
  // Far longer than the times measured below, so the held request cannot end through its own
  // timeout.
  options.limits.receiveTimeoutMs = 20000;
  // Held by pointer so that reset() can end the checker at a chosen moment within the case.
  auto checker = std::make_unique<LinkChecker>(options, verdicts.Sink());
  CHECK(checker->Ask(Baidu("hang01")));
  CHECK(checker->Ask(Baidu("alive01")));
  CHECK(checker->Ask(Quark("alive01")));
  CHECK(verdicts.WaitFor(1, 5000).size() == 1);  // the quick service's
  while (standIn.Arrivals().size() < 2) Sleep(10);
  // Two arrivals mean that hang01 is at the server by now, next to the Quark share. Baidu's
  // alive01 is still queued behind it, since a service has one request at a time.
  const ULONGLONG stopAt = GetTickCount64();
  checker->Stop();
  CHECK(GetTickCount64() - stopAt < 200);
  CHECK(checker->Waiting() <= 1);  // the hung one, under way

  // Asked afresh after the stop: the other service goes on at once.
  CHECK(checker->Ask(Quark("alive01")));
  CHECK(verdicts.WaitFor(2, 5000).size() == 2);

  const ULONGLONG endAt = GetTickCount64();
  // The answer to hang01 is still held back here, as Release comes later, so the end of the
  // checker must not wait for it.
  checker.reset();
  CHECK(GetTickCount64() - endAt < 1000);
  standIn.Release();
  Sleep(300);
  // The hung check ended without telling anyone.
  const std::vector<Told> told = verdicts.Now();
  CHECK(told.size() == 2);
  // Neither the held share nor Baidu's alive01, dropped from the queue, was told.
  for (const Told& one : told) CHECK(one.link == "https://pan.quark.cn/s/alive01");
}

// The program's fetcher, noting when its request came back.
class NotingFetcher : public links::CheckFetcher {
 public:
  // The stop flag and the cancel object are passed on by address and belong to the checker. backAt
  // is shared instead, because the case still reads it after the checker has been destroyed.
  NotingFetcher(const links::LinkCheckerOptions& options, const std::atomic<bool>& stop, web::RequestCancel& cancel,
                std::shared_ptr<std::atomic<ULONGLONG>> backAt)
      : inner_(options.hosts, options.limits, &stop, &cancel), backAt_(std::move(backAt)) {}
  links::CheckAnswer Fetch(const links::CheckRequest& request) override {
    links::CheckAnswer answer = inner_.Fetch(request);
    // Stored once the inner fetch has returned, whether with an answer or cut short. Until then
    // the value is 0, which WaitBack takes as not yet back.
    backAt_->store(GetTickCount64());
    return answer;
  }

 private:
  links::WebCheckFetcher inner_;
  std::shared_ptr<std::atomic<ULONGLONG>> backAt_;
};

// Waits until `backAt` is set, at most `timeoutMs`; the time it came back, or 0.
ULONGLONG WaitBack(const std::atomic<ULONGLONG>& backAt, unsigned timeoutMs) {
  const ULONGLONG until = GetTickCount64() + timeoutMs;
  while (!backAt.load() && GetTickCount64() < until) Sleep(5);
  // Read once more after the loop, so a time stored at the last moment still counts.
  return backAt.load();
}

TEST_CASE("Stop and the end cut a request in flight to a service that never answers") {
  StandIn standIn;
  Verdicts verdicts;
  links::LinkCheckerOptions options = OptionsFor(standIn);
  // Both limits lie far above the 1000 ms allowed below, so a request that is back in time was cut
  // and did not time out.
  options.limits.receiveTimeoutMs = 20000;
  options.limits.responseTimeoutMs = 30000;
  auto backAt = std::make_shared<std::atomic<ULONGLONG>>(0);
  // The lambda holds its own copy of options, made before makeFetcher is assigned, so the copy
  // carries the hosts and limits but no fetcher function of its own.
  options.makeFetcher = [options, backAt](const std::atomic<bool>& stop, web::RequestCancel& cancel) {
    return std::make_unique<NotingFetcher>(options, stop, cancel, backAt);
  };
  auto checker = std::make_unique<LinkChecker>(options, verdicts.Sink());

  // doctest runs the whole case anew for each SUBCASE, so both start with their own StandIn,
  // backAt and checker.
  SUBCASE("Esc") {
    CHECK(checker->Ask(Baidu("hang01")));
    while (standIn.Arrivals().empty()) Sleep(10);
    Sleep(100);  // well inside the wait for the answer
    const ULONGLONG stopAt = GetTickCount64();
    checker->Stop();
    // The fetcher's return is watched because a stopped check tells no verdict that could be
    // waited for.
    const ULONGLONG back = WaitBack(*backAt, 3000);
    REQUIRE(back != 0);
    CHECK(back - stopAt < 1000);
    // The service is free again at once: a share asked afresh is checked without
    // waiting on the stopped one.
    while (checker->Waiting() > 0 && GetTickCount64() - stopAt < 1000) Sleep(5);
    CHECK(checker->Waiting() == 0);
    CHECK(checker->Ask(Baidu("alive02")));
    const std::vector<Told> told = verdicts.WaitFor(1, 3000);
    REQUIRE(told.size() == 1);
    CHECK(told[0].link == "https://pan.baidu.com/s/alive02");
    CHECK(told[0].verdict.state == LinkState::Alive);
  }
  SUBCASE("closing") {
    CHECK(checker->Ask(Baidu("hang01")));
    while (standIn.Arrivals().empty()) Sleep(10);
    Sleep(100);
    const ULONGLONG endAt = GetTickCount64();
    checker.reset();
    const ULONGLONG back = WaitBack(*backAt, 3000);
    REQUIRE(back != 0);
    CHECK(back - endAt < 1000);
    // A cut request looks like a network failure to the check, yet no verdict of it may reach the
    // sink.
    CHECK(verdicts.Now().empty());
  }
  standIn.Release();
}

TEST_CASE("a service without a check or rules shows no state") {
  StandIn standIn;
  Verdicts verdicts;
  links::LinkCheckerOptions options = OptionsFor(standIn);
  LinkChecker checker(options, verdicts.Sink());
  CHECK(checker.Checks(Service::Baidu));
  CHECK_FALSE(checker.Checks(Service::Aliyun));
  // This is a proper share link, but its service is missing from both kTestChecks and kRules. The
  // next address belongs to no service at all.
  CHECK_FALSE(checker.Ask(links::ReadShareLink("https://www.alipan.com/s/AbCdEfGhIjK")));
  CHECK_FALSE(checker.Ask(links::ReadShareLink("https://www.example.com/")));
  // Refused shares are not queued, so nothing is left waiting.
  CHECK(checker.Waiting() == 0);
}
