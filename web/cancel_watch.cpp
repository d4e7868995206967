#include "web/cancel_watch.h"

#include "web/request_cancel.h"

namespace web {
namespace {

// Often enough that a stop shows at once; a look is one atomic read.
constexpr DWORD kLookEveryMs = 50;

}  // namespace

CancelWatch::CancelWatch(const RequestCancel* cancel, HINTERNET request, const SocketTimeouts& timeouts)
    : cancel_(cancel), request_(request), timeouts_(timeouts) {
  if (cancel_ == nullptr) return;
  if (!CreateTimerQueueTimer(&timer_, nullptr, OnLook, this, 0, kLookEveryMs, WT_EXECUTEDEFAULT))
    timer_ = nullptr;
}

CancelWatch::~CancelWatch() {
  if (timer_ != nullptr) DeleteTimerQueueTimer(nullptr, timer_, INVALID_HANDLE_VALUE);
}

void CALLBACK CancelWatch::OnLook(PVOID self, BOOLEAN) {
  auto& watch = *static_cast<CancelWatch*>(self);
  if (watch.cancel_->Cancelled()) EndReception(watch.request_, watch.timeouts_);
}

}  // namespace web
