/*
 * A one-shot timer marks the response time as passed and ends reception on the request's socket,
 * which wakes a read blocked on another thread.
 */
#include "web/response_deadline.h"

namespace web {

ResponseDeadline::ResponseDeadline(HINTERNET request, const SocketTimeouts& timeouts, DWORD afterMs)
    : request_(request), timeouts_(timeouts) {
  if (!CreateTimerQueueTimer(&timer_, nullptr, OnTime, this, afterMs, 0, WT_EXECUTEONLYONCE))
    timer_ = nullptr;
}

ResponseDeadline::~ResponseDeadline() {
  if (timer_ != nullptr) DeleteTimerQueueTimer(nullptr, timer_, INVALID_HANDLE_VALUE);
}

void CALLBACK ResponseDeadline::OnTime(PVOID self, BOOLEAN) {
  auto& deadline = *static_cast<ResponseDeadline*>(self);
  // Set before reception ends, so the reader woken by it already sees Passed().
  deadline.passed_ = true;
  EndReception(deadline.request_, deadline.timeouts_);
}

}  // namespace web
