#pragma once
// How much of the result pages all jobs together hold at once. A job's page takes
// its share as its body arrives (web::RequestLimits::admitBody asks before every
// piece) and keeps it while the job keeps the page; a page whose next piece finds
// no room waits until other pages are let go.
//
// 128 MB for a 2 GB (32-bit) process: a real result page is well under 1 MB, so 64
// jobs reading ordinary pages never wait; only pages of many megabytes do. Beside
// the pages the process holds its modules, 64 thread stacks and, for each page
// being matched, the matcher's own copies (the text again and its UTF-16 form, about
// three times the page). 128 MB of pages then stays well under half the address
// space, which also has to keep contiguous room for the largest of those copies.
//
// Pages never wait for one another in a circle: of the budget, the largest page's
// worth is kept for the page of the job holding the search lock (every job waiting
// for the lock, its first page held, waits for that one), and another for the
// oldest page still held (so of pages read side by side, each waiting for more, one
// always finishes). The pages of other jobs share the rest: 64 MB.
#include <windows.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <set>

namespace search {

inline constexpr size_t kPageBudgetBytes = size_t{128} << 20;
// The same as a request's own limit (web::RequestLimits::maxBodyBytes).
inline constexpr size_t kLargestBudgetedPageBytes = size_t{32} << 20;

struct PageBudgetLimits {
  size_t capacityBytes = kPageBudgetBytes;
  // A page above this is given up, as a too-large page is; at most half the capacity.
  size_t largestPageBytes = kLargestBudgetedPageBytes;
};

// Whose page it is, for the room kept aside.
enum class PageTurn {
  Shared,           // a job that does not hold the search lock
  HoldsSearchLock,  // the job that holds it: every job waiting for the lock waits for it
};

class PageHold;

class PageBudget {
 public:
  // While `*stopping` is set, no page waits and none takes more room.
  explicit PageBudget(PageBudgetLimits limits = {}, const std::atomic<bool>* stopping = nullptr);
  PageBudget(const PageBudget&) = delete;
  PageBudget& operator=(const PageBudget&) = delete;

  size_t HeldBytes() const;
  size_t LargestPageBytes() const;
  // New limits, for a budget no page holds a share of (set before a search).
  void SetLimits(PageBudgetLimits limits);

 private:
  friend class PageHold;
  // A ticket for a new Shared page, in the order pages are opened.
  uint64_t OpenShared();
  void CloseShared(uint64_t ticket);
  bool Grow(PageTurn turn, uint64_t ticket, size_t from, size_t to);
  void Shrink(PageTurn turn, size_t by);
  bool Stopping() const { return stopping_ && stopping_->load(); }

  const std::atomic<bool>* const stopping_;
  // Win32's own: <condition_variable> needs <chrono>, whose micro sign GBK cannot hold.
  mutable SRWLOCK lock_ = SRWLOCK_INIT;  // guards the members below
  size_t capacity_ = 0;
  size_t largestPage_ = 0;
  CONDITION_VARIABLE roomMade_ = CONDITION_VARIABLE_INIT;
  size_t sharedHeld_ = 0;  // by Shared pages
  size_t lockHeld_ = 0;    // by HoldsSearchLock pages
  uint64_t nextTicket_ = 1;
  std::set<uint64_t> openShared_;  // tickets of the Shared pages held
};

// One page's share of a budget, given back when this goes. Move-only; a default
// one belongs to no budget and admits any size.
class PageHold {
 public:
  PageHold() = default;
  PageHold(PageBudget& budget, PageTurn turn);
  ~PageHold() { Reset(); }
  PageHold(PageHold&& other) noexcept;
  PageHold& operator=(PageHold&& other) noexcept;
  PageHold(const PageHold&) = delete;
  PageHold& operator=(const PageHold&) = delete;

  // Waits until the page may hold `bytes` in all. False, with the share unchanged,
  // when `bytes` passes the largest page or the search is stopping.
  bool GrowTo(size_t bytes);
  void ShrinkTo(size_t bytes);
  size_t Bytes() const { return bytes_; }
  // Gives the share back; holds nothing afterwards.
  void Reset();

 private:
  PageBudget* budget_ = nullptr;
  PageTurn turn_ = PageTurn::Shared;
  uint64_t ticket_ = 0;
  size_t bytes_ = 0;
};

}  // namespace search
