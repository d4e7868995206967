#include "links/link_checker.h"

#include <windows.h>

#include <algorithm>
#include <condition_variable>  // also std::chrono: <chrono> itself does not build with the GBK execution charset
#include <deque>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

namespace links {
namespace {

using Clock = std::chrono::steady_clock;

// How long the owner's end waits for threads that are between requests; one still
// inside a request is left to end on its own.
constexpr auto kQuitWait = std::chrono::milliseconds(300);

struct Item {
  ShareLink share;
  std::string key;
  Clock::time_point notBefore{};
  bool deadOnce = false;  // told 失效 once; the next verdict is the one told
  int rateRounds = 0;     // times this share met a back-off
};

struct Lane {
  Service service = Service::None;
  const CheckRules* rules = nullptr;
  ServiceCheck check = nullptr;
  std::deque<Item> items;
  bool busy = false;
  std::string current;  // the key of the check under way
  Clock::time_point nextRequest{};
  Clock::time_point backOffUntil{};
};

// One generation of checks: Stop and the owner's end give up all of its checks,
// ending their requests in flight at once. Shared with the threads inside them.
struct CheckRun {
  std::atomic<bool> stop{false};
  web::RequestCancel cancel;

  void End() {
    stop.store(true);
    cancel.Cancel();
  }
};

struct Tell {
  ShareLink share;
  CheckVerdict verdict;
  long long checkedAt = 0;
  bool last = true;
};

}  // namespace

struct LinkCheckerState {
  LinkCheckerOptions options;
  LinkChecker::Report report;

  std::mutex mutex;  // guards everything below but the report's own
  std::condition_variable changed;
  std::vector<Lane> lanes;
  std::set<std::string> asked;  // keys asked in this search
  std::shared_ptr<CheckRun> run = std::make_shared<CheckRun>();
  unsigned generation = 0;  // grows at every Stop: verdicts of an older one are not told
  bool quitting = false;
  std::vector<std::thread> threads;
  std::vector<bool> threadDone;
  int inFlight = 0;

  std::mutex reportMutex;  // held while a verdict is told; guards the two below
  bool reportsOpen = true;
  unsigned reportGeneration = 0;

  Lane* LaneOf(Service service) {
    for (Lane& lane : lanes)
      if (lane.service == service) return &lane;
    return nullptr;
  }

  void TellAll(const std::vector<Tell>& tells, unsigned generationOfTells) {
    if (tells.empty()) return;
    std::lock_guard lock(reportMutex);
    if (!reportsOpen || generationOfTells != reportGeneration) return;
    for (const Tell& tell : tells) report(tell.share, tell.verdict, tell.checkedAt, tell.last);
  }

  bool Idle() const {
    for (const Lane& lane : lanes)
      if (lane.busy || !lane.items.empty()) return false;
    return true;
  }
};

namespace {

// The fetcher a check asks through: it keeps the lane's spacing before each request
// and gives up at once when the check is stopped. The spacing is counted from the
// end of the service's last answer as well as from the start of its request: a
// request slow to reach the service (a connection set up under load) would
// otherwise leave the next one arriving closer than the spacing.
class PacedFetcher : public CheckFetcher {
 public:
  PacedFetcher(CheckFetcher& inner, LinkCheckerState& state, Lane& lane, const std::atomic<bool>& stop)
      : inner_(inner), state_(state), lane_(lane), stop_(stop) {}

  CheckAnswer Fetch(const CheckRequest& request) override {
    {
      std::unique_lock lock(state_.mutex);
      const auto stopped = [this] { return stop_.load() || state_.quitting; };
      // A timed wait may end a little early: the spacing is kept by the clock.
      while (!stopped() && Clock::now() < lane_.nextRequest) state_.changed.wait_until(lock, lane_.nextRequest);
      if (!stopped()) lane_.nextRequest = Clock::now() + std::chrono::milliseconds(lane_.rules->spacingMs);
      if (stopped()) {
        CheckAnswer answer;
        answer.failed = true;
        return answer;
      }
    }
    CheckAnswer answer = inner_.Fetch(request);
    {
      std::lock_guard lock(state_.mutex);
      lane_.nextRequest =
          std::max(lane_.nextRequest, Clock::now() + std::chrono::milliseconds(lane_.rules->spacingMs));
    }
    return answer;
  }

 private:
  CheckFetcher& inner_;
  LinkCheckerState& state_;
  Lane& lane_;
  const std::atomic<bool>& stop_;
};

bool IsBackOff(const CheckVerdict& verdict) {
  return verdict.state == LinkState::Unknown &&
         (verdict.unknown == UnknownReason::RateLimited || verdict.unknown == UnknownReason::Captcha);
}

// The next check a thread may start now, or the time to look again.
struct Pick {
  Lane* lane = nullptr;
  Item item;
  std::optional<Clock::time_point> wake;
};

Pick PickWork(std::vector<Lane>& lanes, Clock::time_point now) {
  Pick pick;
  const auto wakeAt = [&pick](Clock::time_point at) { pick.wake = pick.wake ? std::min(*pick.wake, at) : at; };
  for (Lane& lane : lanes) {
    if (lane.busy || lane.items.empty()) continue;
    const Clock::time_point ready = std::max(lane.backOffUntil, lane.nextRequest);
    if (now < ready) {
      wakeAt(ready);
      continue;
    }
    for (auto item = lane.items.begin(); item != lane.items.end(); ++item) {
      if (now < item->notBefore) {
        wakeAt(item->notBefore);
        continue;
      }
      pick.lane = &lane;
      pick.item = std::move(*item);
      lane.items.erase(item);
      return pick;
    }
  }
  return pick;
}

void CheckThread(std::shared_ptr<LinkCheckerState> state, size_t index) {
  // Checks are background work: the search's own threads and the window come first.
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
  std::unique_lock lock(state->mutex);
  while (!state->quitting) {
    Pick pick = PickWork(state->lanes, Clock::now());
    if (!pick.lane) {
      if (pick.wake) {
        state->changed.wait_until(lock, *pick.wake);
      } else {
        state->changed.wait(lock);
      }
      continue;
    }
    Lane& lane = *pick.lane;
    Item item = std::move(pick.item);
    lane.busy = true;
    lane.current = item.key;
    ++state->inFlight;
    const std::shared_ptr<CheckRun> run = state->run;
    const unsigned generation = state->generation;
    lock.unlock();

    CheckVerdict verdict;
    {
      std::unique_ptr<CheckFetcher> fetcher;
      if (state->options.makeFetcher) {
        fetcher = state->options.makeFetcher(run->stop, run->cancel);
      } else {
        fetcher =
            std::make_unique<WebCheckFetcher>(state->options.hosts, state->options.limits, &run->stop, &run->cancel);
      }
      PacedFetcher paced(*fetcher, *state, lane, run->stop);
      verdict = lane.check(item.share, *lane.rules, paced);
    }
    const long long checkedAt = state->options.now();

    lock.lock();
    lane.busy = false;
    lane.current.clear();
    --state->inFlight;
    if (generation != state->generation || state->quitting) {
      state->changed.notify_all();
      continue;
    }
    std::vector<Tell> tells;
    if (IsBackOff(verdict)) {
      lane.backOffUntil = Clock::now() + std::chrono::milliseconds(state->options.backOffMs);
      ++item.rateRounds;
      const bool again = item.rateRounds < state->options.backOffRounds;
      tells.push_back({item.share, verdict, checkedAt, !again});
      // The service's other shares wait out the back-off too, and say why.
      const CheckVerdict waiting = UnknownVerdict(UnknownReason::RateLimited);
      for (const Item& queued : lane.items) tells.push_back({queued.share, waiting, checkedAt, false});
      if (again) lane.items.push_front(std::move(item));
    } else if (verdict.state == LinkState::Dead && !item.deadOnce) {
      // Services answer "dead" now and then for a live share: ask once more later.
      item.deadOnce = true;
      item.notBefore = Clock::now() + std::chrono::milliseconds(state->options.deadRecheckMs);
      lane.items.push_back(std::move(item));
    } else {
      if (state->options.store) state->options.store->Remember(item.share, verdict, checkedAt);
      tells.push_back({item.share, verdict, checkedAt});
    }
    const bool idle = state->Idle();
    state->changed.notify_all();
    lock.unlock();
    state->TellAll(tells, generation);
    if (idle && state->options.store) state->options.store->Save(state->options.now());
    lock.lock();
  }
  state->threadDone[index] = true;
  state->changed.notify_all();
}

}  // namespace

LinkChecker::LinkChecker(LinkCheckerOptions options, Report report) : state_(std::make_shared<LinkCheckerState>()) {
  state_->options = std::move(options);
  state_->options.threads = std::clamp(state_->options.threads, 1, kMostCheckThreads);
  state_->report = std::move(report);
  if (!state_->options.rules) return;
  const std::vector<ServiceCheckEntry>& checks =
      state_->options.checks.empty() ? ServiceChecks() : state_->options.checks;
  for (const ServiceCheckEntry& entry : checks) {
    const CheckRules* rules = state_->options.rules->Find(entry.service);
    if (!rules || !entry.check) continue;
    Lane lane;
    lane.service = entry.service;
    lane.rules = rules;
    lane.check = entry.check;
    state_->lanes.push_back(std::move(lane));
  }
}

LinkChecker::~LinkChecker() {
  std::vector<std::thread> threads;
  {
    std::lock_guard lock(state_->mutex);
    state_->quitting = true;
    state_->run->End();
    for (Lane& lane : state_->lanes) lane.items.clear();
    state_->changed.notify_all();
  }
  {
    std::lock_guard lock(state_->reportMutex);
    state_->reportsOpen = false;
  }
  std::unique_lock lock(state_->mutex);
  const auto allDone = [this] {
    return std::all_of(state_->threadDone.begin(), state_->threadDone.end(), [](bool done) { return done; });
  };
  state_->changed.wait_for(lock, kQuitWait, allDone);
  for (size_t at = 0; at < state_->threads.size(); ++at) {
    if (state_->threadDone[at]) {
      lock.unlock();
      state_->threads[at].join();
      lock.lock();
    } else {
      // Inside a request to a slow service: it ends on its own and tells no one.
      state_->threads[at].detach();
    }
  }
  lock.unlock();
  if (state_->options.store) state_->options.store->Save(state_->options.now());
}

bool LinkChecker::Checks(Service service) const {
  std::lock_guard lock(state_->mutex);
  return state_->LaneOf(service) != nullptr;
}

bool LinkChecker::Ask(const ShareLink& share, bool again) {
  const std::string key = ShareKey(share);
  if (key.empty()) return false;
  std::unique_lock lock(state_->mutex);
  if (state_->quitting) return false;
  Lane* lane = state_->LaneOf(share.service);
  if (!lane) return false;
  const bool askedBefore = state_->asked.count(key) > 0;
  if (askedBefore && !again) return false;
  if (askedBefore) {
    // Already waiting or under way: its verdict comes anyway.
    if (lane->current == key) return true;
    for (const Item& item : lane->items)
      if (item.key == key) return true;
  }
  state_->asked.insert(key);
  if (!again && state_->options.store) {
    if (const std::optional<RememberedVerdict> remembered = state_->options.store->Find(share, state_->options.now())) {
      const unsigned generation = state_->generation;
      lock.unlock();
      state_->TellAll({{share, remembered->verdict, remembered->checkedAt, true}}, generation);
      return true;
    }
  }
  Item item;
  item.share = share;
  item.key = key;
  // Only a share that a free lane can start on at once needs a thread woken: one
  // behind others is taken when the check before it ends. (Waking every thread for
  // each of a search's rows cost the search a good part of its time.)
  const bool wake = lane->items.empty() && !lane->busy;
  lane->items.push_back(std::move(item));
  const size_t wanted = std::min(static_cast<size_t>(state_->options.threads), state_->lanes.size());
  while (state_->threads.size() < wanted) {
    state_->threadDone.push_back(false);
    state_->threads.emplace_back(&CheckThread, state_, state_->threads.size());
  }
  if (wake) state_->changed.notify_all();
  return true;
}

void LinkChecker::Stop() {
  {
    std::lock_guard lock(state_->mutex);
    state_->run->End();
    state_->run = std::make_shared<CheckRun>();
    ++state_->generation;
    state_->asked.clear();
    for (Lane& lane : state_->lanes) lane.items.clear();
    state_->changed.notify_all();
  }
  // Once no verdict is being told, none of the stopped checks is told any more.
  std::lock_guard lock(state_->reportMutex);
  ++state_->reportGeneration;
}

int LinkChecker::Waiting() const {
  std::lock_guard lock(state_->mutex);
  int waiting = 0;
  for (const Lane& lane : state_->lanes) {
    waiting += static_cast<int>(lane.items.size());
    if (lane.busy) ++waiting;
  }
  return waiting;
}

void LinkChecker::SaveVerdicts() {
  if (state_->options.store) state_->options.store->Save(state_->options.now());
}

}  // namespace links
