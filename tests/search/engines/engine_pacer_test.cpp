// The pace of an engine as the engine sees it: requests made through one pacer by
// several threads, measured by the local server (when each arrived, how many it was
// answering at once).
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "doctest.h"
#include "search/engines/engine_pacer.h"
#include "tests/support/local_http_server.h"
#include "tests/support/request_arrivals.h"
#include "web/web_request.h"

using search::EnginePace;
using search::EnginePacer;
using testsupport::HttpReply;
using testsupport::HttpRequestRecord;
using testsupport::LocalHttpServer;
using testsupport::ServerWarmUp;

namespace {

// An engine that answers every request after `answerMs` and notes when each
// arrived and how many it was answering at once. Its server has a thread ready for
// each of several requests at once from the start.
class PacedEngine {
 public:
  explicit PacedEngine(int answerMs)
      : answerMs_(answerMs), server_([this](const HttpRequestRecord& request) { return Answer(request); }) {
    // The warm-up sends requests to the server, so it can run only here, when the server has been
    // constructed.
    warmUp_.Run(server_);
  }

  std::string Address(int request) const {
    return "http://" + server_.HostAndPort() + "/s?r=" + std::to_string(request);
  }
  std::vector<double> Arrivals() const {
    // The caller gets a copy made under the lock, as server threads may still be adding arrivals.
    std::lock_guard lock(mutex_);
    return arrivals_;
  }
  int MostAtOnce() const {
    std::lock_guard lock(mutex_);
    return mostAtOnce_;
  }
  // The shortest time between two arrivals.
  double ClosestSpacingMs() const { return testsupport::ClosestSpacingMs(Arrivals()); }

 private:
  HttpReply Answer(const HttpRequestRecord& request) {
    // Warm-up requests are answered before anything is noted, so they count neither as arrivals
    // nor towards the most at once.
    if (std::optional<HttpReply> warm = warmUp_.Reply(request)) return *warm;
    {
      std::lock_guard lock(mutex_);
      arrivals_.push_back(testsupport::NowMs());
      mostAtOnce_ = std::max(mostAtOnce_, ++answering_);
    }
    // The wait happens outside the lock. Holding it here would make the requests queue for the
    // mutex, and the most at once could never rise above 1.
    Sleep(static_cast<DWORD>(answerMs_));
    {
      std::lock_guard lock(mutex_);
      --answering_;
    }
    return {LocalHttpServer::Response(200, "ok")};
  }

  const int answerMs_;
  ServerWarmUp warmUp_{8};
  // Mutable, so that the const readers above can lock it.
  mutable std::mutex mutex_;
  std::vector<double> arrivals_;
  int answering_ = 0;
  int mostAtOnce_ = 0;
  // Declared last, so it is constructed after the mutex, the counters and the warm-up that its
  // handler uses, and destroyed before them.
  LocalHttpServer server_;
};

// `threads` threads, each making `requestsEach` requests through `pacer`.
void RequestTogether(EnginePacer& pacer, const PacedEngine& engine, int threads, int requestsEach) {
  std::vector<std::thread> running;
  for (int t = 0; t < threads; ++t) {
    // t is captured by value because the loop goes on changing it. The pacer and the engine are
    // captured by reference, which is sound because all threads are joined before this function
    // returns.
    running.emplace_back([&pacer, &engine, t, requestsEach] {
      for (int r = 0; r < requestsEach; ++r) {
        // The turn is a named variable so that it lasts until the end of the loop body, past the
        // request. An unnamed one would be given back at once, and the limit on parallel requests
        // would cover nothing.
        const EnginePacer::Turn turn = pacer.WaitForTurn({});
        // The number is different for each request: with two requests each, thread 1 sends 2 and
        // 3.
        web::WebRequest(engine.Address(t * requestsEach + r));
      }
    });
  }
  for (std::thread& thread : running) thread.join();
}

}  // namespace

TEST_CASE("the engine is asked by at most `parallel` requests at once, and not more slowly than that") {
  struct Case {
    const char* what;
    int parallel;
    int threads;
    int mostAtOnce;
  };
  // With a limit the expected most at once is the limit itself. With 0, which means no limit, it
  // is the number of threads.
  const Case cases[] = {
      {"two at once", 2, 4, 2},
      {"one at a time", 1, 3, 1},
      {"no limit", 0, 4, 4},
  };
  for (const Case& c : cases) {
    const std::string what = c.what;
    CAPTURE(what);
    // The answers take long enough for requests to overlap, otherwise the limit would not be
    // reached and the equality below would fail.
    PacedEngine engine(/*answerMs=*/150);
    EnginePacer pacer("engine", {.parallel = c.parallel, .delayMs = 0});
    RequestTogether(pacer, engine, c.threads, 2);
    CHECK(engine.Arrivals().size() == static_cast<size_t>(c.threads * 2));
    // Equality checks both directions: more would break the limit, fewer would mean that the pacer
    // holds requests back needlessly.
    CHECK(engine.MostAtOnce() == c.mostAtOnce);
  }
}

TEST_CASE("two requests start at least the delay apart, plus the random part the pacer chose") {
  struct Case {
    const char* what;
    int delayMs;
    int parallel;
    bool randomAtItsLargest;  // else the pacer's own random parts
    double leastSpacingMs;
  };
  const Case cases[] = {
      {"delay alone", 150, 0, false, 150},
      {"delay with two at once", 150, 2, false, 150},
      {"the random part is up to half the delay", 100, 0, true, 150},
  };
  for (const Case& c : cases) {
    const std::string what = c.what;
    CAPTURE(what);
    PacedEngine engine(/*answerMs=*/0);
    EnginePacer::RandomMs random;
    // An empty function leaves the pacer its own random parts. This one returns the largest part
    // allowed, so a delay of 100 gives pauses of exactly 150.
    if (c.randomAtItsLargest) random = [](int maxMs) { return maxMs; };
    EnginePacer pacer("engine", {.parallel = c.parallel, .delayMs = c.delayMs}, random);
    RequestTogether(pacer, engine, 3, 2);
    REQUIRE(engine.Arrivals().size() == 6);
    // Arrivals are timed at the server, after the trip through the network stack, so two of them
    // can lie slightly closer together than their starts did.
    CHECK(engine.ClosestSpacingMs() >= c.leastSpacingMs - testsupport::kArrivalJitterMs);
    // Five pauses separate six starts.
    const long long pauses = pacer.ChosenPausesMs();
    // The pauses the pacer chose are exact, unlike the measured arrivals. For a delay of 150 the
    // sum of five lies between 750 and 1125.
    CHECK(pauses >= 5LL * c.delayMs);
    CHECK(pauses <= 5LL * (c.delayMs + c.delayMs / 2));
    if (c.randomAtItsLargest) CHECK(pauses == 5LL * (c.delayMs + c.delayMs / 2));
  }
}

TEST_CASE("a stopped waiter is woken and makes no request") {
  struct Case {
    const char* what;
    EnginePace pace;
  };
  const Case cases[] = {
      {"waiting for a free place", {.parallel = 1, .delayMs = 0}},
      {"waiting for the delay to pass", {.parallel = 0, .delayMs = 600000}},
  };
  for (const Case& c : cases) {
    const std::string what = c.what;
    CAPTURE(what);
    PacedEngine engine(/*answerMs=*/0);
    EnginePacer pacer("engine", c.pace);
    // In the first case this turn stays held and occupies the only place. In the second it is
    // ended below, so that only the ten-minute delay keeps the waiter back.
    EnginePacer::Turn first = pacer.WaitForTurn({});
    REQUIRE(first);
    web::WebRequest(engine.Address(0));
    if (c.pace.parallel == 0) first.End();

    std::atomic<bool> stopped{false};
    std::atomic<bool> waiting{false};
    // Starts as true, so the check at the end passes only if the waiter really came back without a
    // turn.
    std::atomic<bool> gotTurn{true};
    const auto waiter = [&] {
      waiting = true;
      const EnginePacer::Turn turn = pacer.WaitForTurn([&stopped] { return stopped.load(); });
      gotTurn = static_cast<bool>(turn);
      if (turn) web::WebRequest(engine.Address(1));
    };
    std::thread thread(waiter);
    while (!waiting) Sleep(1);
    // The waiting flag is set just before WaitForTurn is called, so a moment more is needed for
    // the thread to be inside it.
    Sleep(50);  // well inside its wait
    // The flag is set before the wake-up. The other way round a waiter could wake, still read
    // false and go back to waiting.
    stopped = true;
    pacer.WakeWaiters();
    thread.join();
    CHECK_FALSE(gotTurn);
    CHECK(engine.Arrivals().size() == 1);
  }
}

TEST_CASE("a turn given back lets the next waiter go") {
  PacedEngine engine(/*answerMs=*/0);
  EnginePacer pacer("engine", {.parallel = 1, .delayMs = 0});
  EnginePacer::Turn held = pacer.WaitForTurn({});
  REQUIRE(held);
  std::atomic<bool> asked{false};
  std::thread next([&] {
    const EnginePacer::Turn turn = pacer.WaitForTurn({});
    asked = static_cast<bool>(turn);
    web::WebRequest(engine.Address(1));
  });
  Sleep(50);
  // The held turn made no request itself, so any arrival here would be from a thread that got past
  // the limit.
  CHECK(engine.Arrivals().empty());
  // Moving hands the place on: the old object turns false and the new one has to give it back.
  // Ending the new one is what lets the waiting thread go.
  EnginePacer::Turn moved = std::move(held);
  CHECK_FALSE(held);
  moved.End();
  next.join();
  CHECK(asked);
  CHECK(engine.Arrivals().size() == 1);
}

TEST_CASE("the program keeps one pacer per engine, a new one only when the engine's pace changed") {
  search::EnginePacers pacers;
  CHECK(pacers.Find("甲") == nullptr);
  const std::shared_ptr<EnginePacer> first = pacers.For("甲", {.parallel = 2, .delayMs = 300});
  REQUIRE(first != nullptr);
  // Another engine between two searches of the first leaves its pacer alone.
  const std::shared_ptr<EnginePacer> other = pacers.For("乙", {.parallel = 0, .delayMs = 0});
  CHECK(other != first);
  CHECK(pacers.For("甲", {.parallel = 2, .delayMs = 300}) == first);
  CHECK(pacers.Find("甲") == first);
  CHECK(pacers.Find("乙") == other);
  // `first` still owns the old pacer, so the new one cannot be created at the same address and
  // comparing the pointers is meaningful.
  const std::shared_ptr<EnginePacer> changed = pacers.For("甲", {.parallel = 2, .delayMs = 500});
  CHECK(changed != first);
  CHECK(changed->Pace() == EnginePace{.parallel = 2, .delayMs = 500});
  CHECK(pacers.Find("甲") == changed);
}
