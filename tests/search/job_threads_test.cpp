#include <windows.h>

#include <atomic>

#include "doctest.h"
#include "search/job_threads.h"

TEST_CASE("waiting for the threads runs what they send to the waiting thread's windows") {
  search::JobThreads threads;
  HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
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
