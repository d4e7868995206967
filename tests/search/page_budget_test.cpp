// The budget for the result pages held at once: pages wait for room, never for one
// another in a circle, and never past a stop.
#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "doctest.h"
#include "search/page_budget.h"

using search::PageBudget;
using search::PageHold;
using search::PageTurn;

namespace {

constexpr size_t kKb = 1024;

// A budget of 1 MB taking pages of up to 256 KB: 512 KB shared, 256 KB kept for the
// oldest page and 256 KB for the job holding the search lock.
struct SmallBudget {
  std::atomic<bool> stopping{false};
  PageBudget budget{{.capacityBytes = 1024 * kKb, .largestPageBytes = 256 * kKb}, &stopping};
};

// Runs `grow` on a thread of its own; Done() says whether it has returned.
class Grower {
 public:
  explicit Grower(std::function<bool()> grow)
      : thread_([this, grow = std::move(grow)] {
          admitted_ = grow();
          done_ = true;
        }) {}
  ~Grower() { thread_.join(); }
  bool Done() const { return done_; }
  bool Admitted() const { return admitted_; }
  bool DoneWithin(DWORD ms) const {
    const ULONGLONG giveUp = GetTickCount64() + ms;
    while (!done_ && GetTickCount64() < giveUp) Sleep(2);
    return done_;
  }

 private:
  std::atomic<bool> done_{false};
  std::atomic<bool> admitted_{false};
  std::thread thread_;
};

}  // namespace

TEST_CASE("a page takes its share as it grows and gives it back when it goes") {
  SmallBudget small;
  {
    PageHold page(small.budget, PageTurn::Shared);
    CHECK(page.GrowTo(100 * kKb));
    CHECK(page.GrowTo(50 * kKb));  // already held
    CHECK(small.budget.HeldBytes() == 100 * kKb);
    page.ShrinkTo(30 * kKb);
    CHECK(small.budget.HeldBytes() == 30 * kKb);
    PageHold moved = std::move(page);
    CHECK(page.Bytes() == 0);
    CHECK(small.budget.HeldBytes() == 30 * kKb);
    page = PageHold(small.budget, PageTurn::HoldsSearchLock);
    CHECK(page.GrowTo(10 * kKb));
    CHECK(small.budget.HeldBytes() == 40 * kKb);
  }
  CHECK(small.budget.HeldBytes() == 0);
}

TEST_CASE("a page larger than the budget takes fails at once and keeps what it had") {
  SmallBudget small;
  for (const PageTurn turn : {PageTurn::Shared, PageTurn::HoldsSearchLock}) {
    PageHold page(small.budget, turn);
    CHECK(page.GrowTo(256 * kKb));
    CHECK_FALSE(page.GrowTo(256 * kKb + 1));
    CHECK(page.Bytes() == 256 * kKb);
  }
  // The largest page is at most half the budget.
  PageBudget tiny({.capacityBytes = 100 * kKb, .largestPageBytes = 1024 * kKb});
  CHECK(tiny.LargestPageBytes() == 50 * kKb);
  // Without a budget only the request's own limits apply.
  PageHold unbudgeted;
  CHECK(unbudgeted.GrowTo(size_t{1} << 30));
}

TEST_CASE("a page that finds no room waits until another page goes") {
  SmallBudget small;
  auto oldest = std::make_unique<PageHold>(small.budget, PageTurn::Shared);
  PageHold second(small.budget, PageTurn::Shared);
  REQUIRE(second.GrowTo(200 * kKb));
  REQUIRE(oldest->GrowTo(250 * kKb));
  PageHold third(small.budget, PageTurn::Shared);
  // 450 KB of the 512 KB shared are held: 100 KB more must wait.
  Grower waiting([&third] { return third.GrowTo(100 * kKb); });
  Sleep(200);
  CHECK_FALSE(waiting.Done());
  oldest.reset();
  REQUIRE(waiting.DoneWithin(5000));
  CHECK(waiting.Admitted());
  CHECK(small.budget.HeldBytes() == 300 * kKb);
}

TEST_CASE("pages read side by side, each waiting for more, all finish one after another") {
  // Eight pages of 200 KB grow 4 KB at a time: together they need far more than the
  // budget, and with no page ever promised room, each would wait for the others.
  SmallBudget small;
  constexpr int kPages = 8;
  std::atomic<int> finished{0};
  std::vector<std::unique_ptr<Grower>> readers;
  for (int i = 0; i < kPages; ++i) {
    readers.push_back(std::make_unique<Grower>([&small, &finished] {
      PageHold page(small.budget, PageTurn::Shared);
      for (size_t bytes = 4 * kKb; bytes <= 200 * kKb; bytes += 4 * kKb) {
        if (!page.GrowTo(bytes)) return false;
        Sleep(0);
      }
      Sleep(20);  // the page is matched, then let go
      ++finished;
      return true;
    }));
  }
  for (const auto& reader : readers) {
    REQUIRE(reader->DoneWithin(20000));
    CHECK(reader->Admitted());
  }
  CHECK(finished == kPages);
  CHECK(small.budget.HeldBytes() == 0);
}

TEST_CASE("the job holding the search lock finds room while waiting jobs hold theirs") {
  // Jobs waiting for the search lock keep their first pages; the lock is let go only
  // when its holder has read its next page.
  SmallBudget small;
  std::vector<PageHold> waitingForTheLock;
  for (int i = 0; i < 3; ++i) waitingForTheLock.emplace_back(small.budget, PageTurn::Shared);
  // The oldest last: the shared room and the oldest's are all taken.
  for (int i : {1, 2, 0}) REQUIRE(waitingForTheLock[static_cast<size_t>(i)].GrowTo(256 * kKb));
  PageHold another(small.budget, PageTurn::Shared);
  Grower shutOut([&another] { return another.GrowTo(kKb); });
  Sleep(100);
  CHECK_FALSE(shutOut.Done());
  PageHold holder(small.budget, PageTurn::HoldsSearchLock);
  Grower next([&holder] { return holder.GrowTo(256 * kKb); });
  REQUIRE(next.DoneWithin(5000));
  CHECK(next.Admitted());
  CHECK(small.budget.HeldBytes() == 1024 * kKb);
  waitingForTheLock.clear();
  CHECK(shutOut.DoneWithin(5000));
}

TEST_CASE("a stop ends every wait for room, and no page takes room after it") {
  SmallBudget small;
  PageHold first(small.budget, PageTurn::Shared);
  PageHold second(small.budget, PageTurn::Shared);
  REQUIRE(first.GrowTo(256 * kKb));
  REQUIRE(second.GrowTo(256 * kKb));
  PageHold third(small.budget, PageTurn::Shared);
  Grower waiting([&third] { return third.GrowTo(kKb); });
  Sleep(100);
  REQUIRE_FALSE(waiting.Done());
  small.stopping = true;
  REQUIRE(waiting.DoneWithin(2000));
  CHECK_FALSE(waiting.Admitted());
  CHECK(third.Bytes() == 0);
  PageHold holder(small.budget, PageTurn::HoldsSearchLock);
  CHECK_FALSE(holder.GrowTo(kKb));
  CHECK(small.budget.HeldBytes() == 512 * kKb);
}
