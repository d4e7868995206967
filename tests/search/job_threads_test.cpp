#include <windows.h>

#include <atomic>

#include "doctest.h"
#include "search/job_threads.h"
#include "ui/scoped_handles.h"

TEST_CASE("waiting for the threads runs what they send to the waiting thread's windows") {
  search::JobThreads threads;
  HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  REQUIRE(window);
  std::atomic<int> answered{0};
  for (int i = 0; i < 24; ++i)
    REQUIRE(threads.Start([window, &answered] {
      if (SendMessageA(window, WM_GETTEXTLENGTH, 0, 0) == 0) ++answered;
    }));
  CHECK(threads.WaitPumping(10000));
  CHECK(answered == 24);
  CHECK(threads.RunningCount() == 0);
  DestroyWindow(window);
}

TEST_CASE("a thread whose job has ended takes the next job, and jobs side by side get threads of their own") {
  search::JobThreads threads;
  // Plain variables are enough here because each is read only after WaitPumping has reported the
  // job done.
  DWORD firstThread = 0;
  DWORD secondThread = 0;
  REQUIRE(threads.Start([&firstThread] { firstThread = GetCurrentThreadId(); }));
  REQUIRE(threads.WaitPumping(10000));
  REQUIRE(threads.Start([&secondThread] { secondThread = GetCurrentThreadId(); }));
  REQUIRE(threads.WaitPumping(10000));
  CHECK(secondThread == firstThread);

  // Each job waits until all of them run at once: handed to too few threads, some
  // would wait in vain.
  constexpr int kJobs = 24;
  std::atomic<int> arrived{0};
  std::atomic<int> metAll{0};
  for (int i = 0; i < kJobs; ++i) {
    REQUIRE(threads.Start([&arrived, &metAll] {
      ++arrived;
      // A job gives up after 10 s, within the 20 s wait below, so a job left without partners ends
      // by itself and shows as a wrong count.
      const ULONGLONG giveUp = GetTickCount64() + 10000;
      while (arrived < kJobs && GetTickCount64() < giveUp) Sleep(1);
      if (arrived == kJobs) ++metAll;
    }));
  }
  CHECK(threads.RunningCount() > 0);
  REQUIRE(threads.WaitPumping(20000));
  CHECK(metAll == kJobs);
  CHECK(threads.RunningCount() == 0);
}

TEST_CASE("going away waits for the running job and ends every thread") {
  std::atomic<bool> finished{false};
  std::atomic<DWORD> busyThread{0};
  std::atomic<DWORD> idleThread{0};
  {
    search::JobThreads threads;
    REQUIRE(threads.Start([&finished, &busyThread] {
      busyThread = GetCurrentThreadId();
      Sleep(200);
      finished = true;
    }));
    REQUIRE(threads.Start([&idleThread] { idleThread = GetCurrentThreadId(); }));
    while (!busyThread || !idleThread) Sleep(1);
  }
  // The scope can end as soon as both ids are known, so this holds only if the destructor waited
  // out the 200 ms sleep.
  CHECK(finished);
  for (DWORD id : {busyThread.load(), idleThread.load()}) {
    CAPTURE(id);
    ui::UniqueHandle thread(OpenThread(SYNCHRONIZE, FALSE, id));
    // Gone, or at least ended.
    CHECK((!thread || WaitForSingleObject(thread.Get(), 5000) == WAIT_OBJECT_0));
  }
}

TEST_CASE("a thread idle for long ends, and the next job gets a new one") {
  search::JobThreads threads(search::JobThreadsOptions{.idleEndMs = 50});
  std::atomic<DWORD> first{0};
  REQUIRE(threads.Start([&first] { first = GetCurrentThreadId(); }));
  REQUIRE(threads.WaitPumping(10000));
  ui::UniqueHandle thread(OpenThread(SYNCHRONIZE, FALSE, first));
  CHECK((!thread || WaitForSingleObject(thread.Get(), 5000) == WAIT_OBJECT_0));

  std::atomic<bool> ran{false};
  REQUIRE(threads.Start([&ran] { ran = true; }));
  REQUIRE(threads.WaitPumping(10000));
  CHECK(ran);
}
