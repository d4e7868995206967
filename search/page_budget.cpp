#include "search/page_budget.h"

#include <algorithm>
#include <utility>

namespace search {
namespace {

// A waiting page looks at the stop flag this often.
constexpr DWORD kLookAtStopEveryMs = 50;

class ExclusiveLock {
 public:
  explicit ExclusiveLock(SRWLOCK& lock) : lock_(lock) { AcquireSRWLockExclusive(&lock_); }
  ~ExclusiveLock() { ReleaseSRWLockExclusive(&lock_); }
  ExclusiveLock(const ExclusiveLock&) = delete;
  ExclusiveLock& operator=(const ExclusiveLock&) = delete;

 private:
  SRWLOCK& lock_;
};

}  // namespace

PageBudget::PageBudget(PageBudgetLimits limits, const std::atomic<bool>* stopping) : stopping_(stopping) {
  SetLimits(limits);
}

void PageBudget::SetLimits(PageBudgetLimits limits) {
  ExclusiveLock lock(lock_);
  capacity_ = limits.capacityBytes;
  largestPage_ = std::min(limits.largestPageBytes, limits.capacityBytes / 2);
}

size_t PageBudget::LargestPageBytes() const {
  ExclusiveLock lock(lock_);
  return largestPage_;
}

size_t PageBudget::HeldBytes() const {
  ExclusiveLock lock(lock_);
  return sharedHeld_ + lockHeld_;
}

uint64_t PageBudget::OpenShared() {
  ExclusiveLock lock(lock_);
  const uint64_t ticket = nextTicket_++;
  openShared_.insert(ticket);
  return ticket;
}

void PageBudget::CloseShared(uint64_t ticket) {
  {
    ExclusiveLock lock(lock_);
    openShared_.erase(ticket);
  }
  // Another page may have become the oldest, with the room kept for it.
  WakeAllConditionVariable(&roomMade_);
}

// The job holding the lock has the largest page's worth to itself; the oldest
// Shared page may use the room kept for the oldest; every other Shared page only
// what is left beside both. So the page of the job holding the lock, and the oldest
// page, always find their room once the pages before them have gone.
bool PageBudget::Grow(PageTurn turn, uint64_t ticket, size_t from, size_t to) {
  const size_t more = to - from;
  ExclusiveLock lock(lock_);
  if (to > largestPage_) return false;
  const auto fits = [&] {
    if (turn == PageTurn::HoldsSearchLock) return lockHeld_ + more <= largestPage_;
    const bool oldest = !openShared_.empty() && *openShared_.begin() == ticket;
    const size_t room = capacity_ - largestPage_ - (oldest ? 0 : largestPage_);
    return sharedHeld_ + more <= room;
  };
  while (!fits() && !Stopping()) SleepConditionVariableSRW(&roomMade_, &lock_, kLookAtStopEveryMs, 0);
  if (Stopping()) return false;
  (turn == PageTurn::HoldsSearchLock ? lockHeld_ : sharedHeld_) += more;
  return true;
}

void PageBudget::Shrink(PageTurn turn, size_t by) {
  {
    ExclusiveLock lock(lock_);
    (turn == PageTurn::HoldsSearchLock ? lockHeld_ : sharedHeld_) -= by;
  }
  WakeAllConditionVariable(&roomMade_);
}

PageHold::PageHold(PageBudget& budget, PageTurn turn)
    : budget_(&budget), turn_(turn), ticket_(turn == PageTurn::Shared ? budget.OpenShared() : 0) {}

PageHold::PageHold(PageHold&& other) noexcept
    : budget_(std::exchange(other.budget_, nullptr)),
      turn_(other.turn_),
      ticket_(std::exchange(other.ticket_, 0)),
      bytes_(std::exchange(other.bytes_, 0)) {}

PageHold& PageHold::operator=(PageHold&& other) noexcept {
  if (this != &other) {
    Reset();
    budget_ = std::exchange(other.budget_, nullptr);
    turn_ = other.turn_;
    ticket_ = std::exchange(other.ticket_, 0);
    bytes_ = std::exchange(other.bytes_, 0);
  }
  return *this;
}

bool PageHold::GrowTo(size_t bytes) {
  if (bytes <= bytes_) return true;
  if (budget_ && !budget_->Grow(turn_, ticket_, bytes_, bytes)) return false;
  bytes_ = bytes;
  return true;
}

void PageHold::ShrinkTo(size_t bytes) {
  if (bytes >= bytes_) return;
  if (budget_) budget_->Shrink(turn_, bytes_ - bytes);
  bytes_ = bytes;
}

void PageHold::Reset() {
  if (!budget_) return;
  ShrinkTo(0);
  if (turn_ == PageTurn::Shared) budget_->CloseShared(ticket_);
  budget_ = nullptr;
  ticket_ = 0;
}

}  // namespace search
