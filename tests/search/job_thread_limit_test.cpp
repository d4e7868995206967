// The cap on job threads, and jobs whose thread could not be created.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <set>
#include <vector>

#include "doctest.h"
#include "search/job_threads.h"
#include "ui/scoped_handles.h"

namespace {

// Jobs that stay running until released, counting how many run at once.
struct HeldJobs {
  ui::UniqueHandle released{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  std::atomic<int> runningNow{0};
  std::atomic<int> mostAtOnce{0};
  std::atomic<int> ran{0};
  std::mutex mutex;
  std::set<DWORD> threadIds;

  search::JobThreads::Body Job() {
    return [this] {
      const int now = ++runningNow;
      int most = mostAtOnce.load();
      while (now > most && !mostAtOnce.compare_exchange_weak(most, now)) {
      }
      {
        std::lock_guard lock(mutex);
        threadIds.insert(GetCurrentThreadId());
      }
      WaitForSingleObject(released.Get(), 20000);
      --runningNow;
      ++ran;
    };
  }
  bool WaitUntilRunning(int count) const {
    const ULONGLONG giveUp = GetTickCount64() + 20000;
    while (runningNow < count && GetTickCount64() < giveUp) Sleep(5);
    return runningNow >= count;
  }
};

// Makes threads as CreateThread does, except for the calls (counted from 1) that
// `fails` says fail.
struct FailingThreadCreation {
  std::function<bool(int call)> fails;
  std::atomic<int> calls{0};
  std::atomic<int> failed{0};

  search::CreateJobThread Creator() {
    return [this](LPTHREAD_START_ROUTINE entry, void* parameter) -> HANDLE {
      if (fails(++calls)) {
        ++failed;
        return nullptr;
      }
      DWORD id = 0;
      return CreateThread(nullptr, 0, entry, parameter, 0, &id);
    };
  }
};

}  // namespace

TEST_CASE("at most 64 jobs run at once; the others wait for a thread and then all run") {
  HeldJobs held;
  constexpr int kJobs = 150;
  {
    search::JobThreads threads;
    for (int i = 0; i < kJobs; ++i) REQUIRE(threads.Start(held.Job()));
    REQUIRE(held.WaitUntilRunning(search::kMaxJobThreads));
    Sleep(200);  // a 65th thread would have started by now
    CHECK(held.runningNow == search::kMaxJobThreads);
    CHECK(threads.RunningCount() == kJobs);
    SetEvent(held.released.Get());
    CHECK(threads.WaitPumping(30000));
    CHECK(threads.RunningCount() == 0);
  }
  CHECK(held.ran == kJobs);
  CHECK(held.mostAtOnce == search::kMaxJobThreads);
  CHECK(held.threadIds.size() == static_cast<size_t>(search::kMaxJobThreads));
}

TEST_CASE("jobs waiting for a thread run in the order they were started") {
  search::JobThreads threads(search::JobThreadsOptions{.maxThreads = 1});
  std::vector<int> order;  // one thread: no lock needed
  for (int i = 0; i < 20; ++i) REQUIRE(threads.Start([i, &order] { order.push_back(i); }));
  REQUIRE(threads.WaitPumping(20000));
  std::vector<int> expected(20);
  for (int i = 0; i < 20; ++i) expected[static_cast<size_t>(i)] = i;
  CHECK(order == expected);
}

TEST_CASE("a job whose thread cannot be created waits and runs later") {
  struct Case {
    const char* what;
    std::function<bool(int call)> fails;
  };
  const Case cases[] = {
      {"no thread can be created for a while: none exists to take the jobs", [](int call) { return call <= 40; }},
      {"only the first thread can ever be created", [](int call) { return call >= 2; }},
      {"every other creation fails", [](int call) { return call % 2 == 0; }},
  };
  for (const Case& c : cases) {
    const std::string what = c.what;
    CAPTURE(what);
    FailingThreadCreation creation{.fails = c.fails};
    std::atomic<int> ran{0};
    std::vector<std::atomic<int>> runsOf(30);
    {
      search::JobThreads threads(search::JobThreadsOptions{.retryStartMs = 20, .createThread = creation.Creator()});
      for (int i = 0; i < 30; ++i) {
        REQUIRE(threads.Start([i, &ran, &runsOf] {
          Sleep(5);
          ++runsOf[static_cast<size_t>(i)];
          ++ran;
        }));
      }
      CHECK(threads.WaitPumping(20000));
    }
    CHECK(creation.failed > 0);
    CHECK(ran == 30);
    for (const auto& runs : runsOf) CHECK(runs == 1);
  }
}
