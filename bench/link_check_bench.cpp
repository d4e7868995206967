// 500 share links over the eight checked services, checked by the program's checker
// with the built-in checks against a stand-in for the services' hosts on 127.0.0.1:
// shares alive, needing a code, dead of each kind the service has, and one share a
// service answering "too fast" and one asking for a captcha.
//
// 1. Per service, the time from its first request to its last, against the pauses
//    the checker chose between them (its spacing between two requests, and its rest
//    after a "too fast" or captcha answer), measured in the same run. Target: at most
//    1.2 (checking costs little beyond the pace it keeps).
// 2. The closest two requests of one service as its host saw them, against its
//    spacing. Target: no closer than the spacing less 20 ms (the pace is kept; a
//    request's arrival at the host varies by about that much with the time its
//    connection takes to open under Wine).
// 3. Private bytes after each round. Target: flat over the rounds.
//
// The spacings are the built-in ones divided by SCALE (default 5) so that a round takes
// well under a minute; "bench_link_check_bench ROUNDS SCALE" sets both (SCALE 1: the
// real spacings). Run it through tools/wine-run.sh.
#include <windows.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "bench/bench_memory.h"
#include "links/link_checker.h"
#include "links/service_checks.h"
#include "tests/support/share_service_server.h"
#include "text/code_pages.h"

namespace {

using testsupport::ShareState;

constexpr int kLinks = 500;
constexpr int kBackOffMs = 1500;
constexpr double kArrivalJitterMs = 20;

std::string ShareIdOf(links::Service service, int number) {
  const std::string digits = std::to_string(number);
  switch (service) {
    case links::Service::Baidu: return "1Bench" + digits + "xYz_-AbC";
    case links::Service::Lanzou: return "iBench" + digits + "x";
    case links::Service::Pan115: return "swBench" + digits;
    case links::Service::Pan123: return "Bench" + digits + "-AbCd";
    default: return "bench" + digits + "abc";
  }
}

// The built-in rules with every spacing divided by `scale`.
std::shared_ptr<links::CheckRulesSet> ScaledRules(int scale) {
  auto rules = std::make_shared<links::CheckRulesSet>(links::ReadCheckRulesOnly(links::BuiltInCheckRulesText()));
  for (links::CheckRules& service : rules->services) service.spacingMs /= scale;
  return rules;
}

struct ServiceRound {
  double spanMs = 0;
  double chosenMs = 0;
  double closestMs = 1e9;
  int spacingMs = 0;
  size_t requests = 0;
};

struct Round {
  std::map<links::Service, ServiceRound> services;
  double wallMs = 0;
  bool finished = false;
  size_t told = 0;
};

class Tally {
 public:
  void Add(const std::string& key) {
    std::lock_guard lock(mutex_);
    told_.insert(key);
    ++verdicts_;
    changed_.notify_all();
  }
  bool WaitForAll(size_t count, const links::LinkChecker& checker, unsigned timeoutMs) {
    const ULONGLONG until = GetTickCount64() + timeoutMs;
    std::unique_lock lock(mutex_);
    while (GetTickCount64() < until) {
      if (told_.size() >= count) {
        lock.unlock();
        const bool idle = checker.Waiting() == 0;
        lock.lock();
        if (idle) return true;
      }
      changed_.wait_for(lock, std::chrono::milliseconds(50));
    }
    return false;
  }
  size_t Verdicts() {
    std::lock_guard lock(mutex_);
    return verdicts_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::set<std::string> told_;
  size_t verdicts_ = 0;
};

Round RunRound(testsupport::ShareServiceServer& server, int scale, int roundNumber) {
  server.Clear();
  server.ClearRequests();
  const std::vector<links::ServiceCheckEntry>& checks = links::ServiceChecks();
  std::vector<links::ShareLink> shares;
  std::map<std::pair<links::Service, std::string>, ShareState> states;
  std::map<links::Service, int> perService;
  for (int at = 0; at < kLinks; ++at) {
    const links::Service service = checks[static_cast<size_t>(at) % checks.size()].service;
    const int number = perService[service]++;
    std::vector<ShareState> kinds;
    for (const ShareState state : testsupport::ShareServiceServer::StatesOf(service))
      if (state != ShareState::RateLimited && state != ShareState::Captcha) kinds.push_back(state);
    // One "too fast" and one captcha share a service, a third and two thirds down its list.
    const int count = kLinks / static_cast<int>(checks.size());
    const std::vector<ShareState> all = testsupport::ShareServiceServer::StatesOf(service);
    ShareState state = kinds[static_cast<size_t>(number) % kinds.size()];
    if (number == count / 3 && std::count(all.begin(), all.end(), ShareState::RateLimited)) state = ShareState::RateLimited;
    if (number == 2 * count / 3) state = ShareState::Captcha;
    const std::string id = ShareIdOf(service, number + roundNumber * 1000);
    server.Set(service, id, state);
    states[{service, id}] = state;
    links::ShareLink share;
    share.service = service;
    share.shareId = id;
    share.link = "https://share.bench/" + id;
    shares.push_back(share);
  }

  links::LinkCheckerOptions options;
  auto rules = ScaledRules(scale);
  options.rules = rules;
  options.hosts = {{"", server.Host()}};
  options.backOffMs = kBackOffMs;
  options.backOffRounds = 1;
  options.deadRecheckMs = 0;
  Tally tally;
  Round round;
  {
    links::LinkChecker checker(options, [&tally](const links::ShareLink& share, const links::CheckVerdict&, long long, bool) {
      tally.Add(links::ShareKey(share));
    });
    const double start = bench::NowMs();
    for (const links::ShareLink& share : shares) checker.Ask(share);
    round.finished = tally.WaitForAll(shares.size(), checker, 600000);
    round.wallMs = bench::NowMs() - start;
    round.told = tally.Verdicts();
  }

  for (const links::ServiceCheckEntry& entry : checks) {
    const std::vector<testsupport::ShareRequest> requests = server.RequestsOf(entry.service);
    ServiceRound& service = round.services[entry.service];
    service.spacingMs = rules->Find(entry.service)->spacingMs;
    service.requests = requests.size();
    if (requests.size() < 2) continue;
    service.spanMs = requests.back().arrivedMs - requests.front().arrivedMs;
    for (size_t at = 1; at < requests.size(); ++at) {
      const auto state = states.find({entry.service, requests[at - 1].shareId});
      const bool rested = state != states.end() &&
                          (state->second == ShareState::RateLimited || state->second == ShareState::Captcha) &&
                          requests[at].shareId != requests[at - 1].shareId;
      service.chosenMs += rested ? kBackOffMs : service.spacingMs;
      if (!rested) service.closestMs = std::min(service.closestMs, requests[at].arrivedMs - requests[at - 1].arrivedMs);
    }
  }
  return round;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  const int scale = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  std::vector<double> worstRatios, closestRatios;
  std::vector<SIZE_T> memory;
  bool allFinished = true;
  for (int at = 0; at < rounds; ++at) {
    // A stand-in of its own each round: what it records of the requests goes with it.
    Round round;
    {
      testsupport::ShareServiceServer server;
      round = RunRound(server, scale, at);
    }
    allFinished = allFinished && round.finished;
    double worst = 0, closest = 1e9;
    std::printf("round %d: %s in %.0f ms, %zu verdicts told\n", at + 1, round.finished ? "all checked" : "NOT FINISHED",
                round.wallMs, round.told);
    for (const auto& [service, measured] : round.services) {
      const double ratio = measured.chosenMs > 0 ? measured.spanMs / measured.chosenMs : 0;
      const double closestRatio = measured.spacingMs > 0 ? (measured.closestMs + kArrivalJitterMs) / measured.spacingMs : 1;
      worst = std::max(worst, ratio);
      closest = std::min(closest, closestRatio);
      std::printf("  %-10s %4zu requests, spacing %4d ms: %7.0f ms for %7.0f ms chosen (%.3f), closest %.0f ms\n",
                  text::GbkToUtf8(links::ServiceName(service)).c_str(), measured.requests, measured.spacingMs, measured.spanMs,
                  measured.chosenMs, ratio, measured.closestMs);
    }
    worstRatios.push_back(worst);
    closestRatios.push_back(closest);
    memory.push_back(bench::PrivateBytes());
    std::printf("  private bytes %.1f MB\n", static_cast<double>(memory.back()) / (1 << 20));
  }
  const double worst = *std::max_element(worstRatios.begin(), worstRatios.end());
  const double closest = *std::min_element(closestRatios.begin(), closestRatios.end());
  std::printf("\nworst time against the chosen pauses: %.3f (target <= 1.2)\n", worst);
  std::printf("closest request spacing (+20 ms) against the service's spacing: %.3f (target >= 1)\n", closest);
  if (memory.size() >= 3) {
    const double growth = static_cast<double>(memory.back()) - static_cast<double>(memory[1]);
    std::printf("private bytes, round 2 to round %zu: %+.1f MB (target: flat)\n", memory.size(), growth / (1 << 20));
  }
  return allFinished && worst <= 1.2 && closest >= 1 ? 0 : 1;
}
