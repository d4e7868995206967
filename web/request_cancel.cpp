#include "web/request_cancel.h"

#include <algorithm>

namespace web {
namespace {

// Often enough that a stop shows at once; a look with no request under way only
// takes the lock.
constexpr DWORD kLookEveryMs = 50;

}  // namespace

RequestCancel::~RequestCancel() {
  if (timer_ != nullptr) DeleteTimerQueueTimer(nullptr, timer_, INVALID_HANDLE_VALUE);
}

void RequestCancel::Cancel() {
  std::lock_guard lock(mutex_);
  cancelled_ = true;
  if (timer_ != nullptr) return;
  // In the timer thread: a look is short, and no pool thread is made for it.
  if (!CreateTimerQueueTimer(&timer_, nullptr, OnLook, this, 0, kLookEveryMs, WT_EXECUTEINTIMERTHREAD))
    timer_ = nullptr;
}

void RequestCancel::Watch(const Watched* watched) {
  std::lock_guard lock(mutex_);
  watched_.push_back(watched);
}

void RequestCancel::Unwatch(const Watched* watched) {
  std::lock_guard lock(mutex_);
  std::erase(watched_, watched);
}

void CALLBACK RequestCancel::OnLook(PVOID self, BOOLEAN) {
  auto& cancel = *static_cast<RequestCancel*>(self);
  std::lock_guard lock(cancel.mutex_);
  for (const Watched* watched : cancel.watched_) EndReception(watched->request, watched->timeouts);
}

CancelWatch::CancelWatch(RequestCancel* cancel, HINTERNET request, const SocketTimeouts& timeouts)
    : cancel_(cancel), watched_{request, timeouts} {
  if (cancel_) cancel_->Watch(&watched_);
}

CancelWatch::~CancelWatch() {
  if (cancel_) cancel_->Unwatch(&watched_);
}

}  // namespace web
