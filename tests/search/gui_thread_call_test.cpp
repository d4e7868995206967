#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "doctest.h"
#include "search/gui_thread_call.h"
#include "search/job_threads.h"
#include "tests/support/message_pump.h"

namespace {

// Routines handed over by one search thread, some posted and some run, in one order.
struct HandOver {
  bool post;
  int value;
};

}  // namespace

TEST_CASE("routines posted and run from a search thread run on the GUI thread in the order handed over") {
  search::GuiThreadCall route;
  REQUIRE(route.Open());
  const DWORD guiThread = GetCurrentThreadId();
  std::vector<int> order;
  bool allOnGuiThread = true;
  // Runs stand between posts so that overtaking would show: 3 must come after the posted 1 and 2,
  // and 5 after 4.
  const std::vector<HandOver> handOvers = {{true, 1}, {true, 2}, {false, 3}, {true, 4}, {false, 5}, {true, 6}};
  search::JobThreads threads;
  REQUIRE(threads.Start([&] {
    for (const HandOver& h : handOvers) {
      // The value is copied because a posted routine may run after the loop has moved on. The
      // vector and the flag need no lock as long as the routines all run on the GUI thread.
      auto routine = [&, value = h.value] {
        order.push_back(value);
        allOnGuiThread = allOnGuiThread && GetCurrentThreadId() == guiThread;
      };
      if (h.post) {
        route.Post(routine);
      } else {
        route.Run(routine);
      }
    }
  }));
  // The wait ends only after what the thread posted just before its end has run.
  REQUIRE(threads.WaitPumping(10000));
  CHECK(order == std::vector<int>{1, 2, 3, 4, 5, 6});
  CHECK(allOnGuiThread);
}

TEST_CASE("closing the route drops what was posted and not yet run, and refuses more") {
  search::GuiThreadCall route;
  REQUIRE(route.Open());
  const auto held = std::make_shared<int>(0);
  bool ran = false;
  REQUIRE(route.Post([held, &ran] { ran = true; }));
  CHECK(held.use_count() == 2);
  route.Close();
  CHECK(held.use_count() == 1);  // the dropped routine is freed, not leaked
  CHECK_FALSE(route.Post([&ran] { ran = true; }));
  CHECK_FALSE(route.Run([&ran] { ran = true; }));
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  CHECK_FALSE(ran);
}

TEST_CASE("routines posted to wait while wakes are held run only when the GUI thread takes them") {
  struct Case {
    const char* what;
    std::function<void(search::GuiThreadCall&, std::vector<int>&)> takeThem;
  };
  const Case cases[] = {
      {"the hold released", [](search::GuiThreadCall& route, std::vector<int>&) { route.ReleaseWakes(); }},
      {"run by the holder", [](search::GuiThreadCall& route, std::vector<int>&) { route.RunAllPosted(); }},
      {"a routine that always wakes",
       [](search::GuiThreadCall& route, std::vector<int>& order) {
         // This puts 3 behind the waiting 1 and 2, giving 1, 2, 3, which is why the last check
         // compares just the first two entries.
         route.Post([&order] { order.push_back(3); }, search::Wake::Always);
       }},
  };
  for (const Case& c : cases) {
    const std::string what = c.what;
    CAPTURE(what);
    search::GuiThreadCall route;
    REQUIRE(route.Open());
    std::vector<int> order;
    route.HoldWakes();
    search::JobThreads threads;
    REQUIRE(threads.Start([&] {
      route.Post([&order] { order.push_back(1); }, search::Wake::UnlessHeld);
      route.Post([&order] { order.push_back(2); }, search::Wake::UnlessHeld);
    }));
    REQUIRE(threads.WaitPumping(10000));  // pumps: nothing woke it
    // Another 30 ms of pumping gives a wake that should not have been sent the time to show up.
    testsupport::PumpFor(30);
    CHECK(order.empty());

    c.takeThem(route, order);
    testsupport::PumpPendingMessages();
    REQUIRE(order.size() >= 2);
    CHECK(std::vector<int>(order.begin(), order.begin() + 2) == std::vector<int>{1, 2});
  }
}

TEST_CASE("routines posted to wait run at once while wakes are not held") {
  search::GuiThreadCall route;
  REQUIRE(route.Open());
  std::vector<int> order;
  route.HoldWakes();
  route.ReleaseWakes();
  route.Post([&order] { order.push_back(1); }, search::Wake::UnlessHeld);
  testsupport::PumpPendingMessages();
  CHECK(order == std::vector<int>{1});
}
