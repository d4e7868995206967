#include "search/job_threads.h"

#include <algorithm>
#include <climits>
#include <memory>

namespace search {
namespace {

// Dispatches the calling thread's pending messages; a WM_QUIT is put back and ends it.
void DispatchPending() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// How long a wait lasts at most before the jobs are counted again.
constexpr ULONGLONG kLookAgainMs = 50;

}  // namespace

JobThreads::JobThreads(DWORD idleEndMs)
    : idleEndMs_(idleEndMs),
      jobReady_(CreateSemaphoreA(nullptr, 0, LONG_MAX, nullptr)),
      jobEnded_(CreateEventA(nullptr, FALSE, FALSE, nullptr)) {}

JobThreads::~JobThreads() {
  // Every thread takes one count once its job has ended and, finding nothing
  // handed over, ends.
  if (jobReady_ && !threads_.empty())
    ReleaseSemaphore(jobReady_.Get(), static_cast<LONG>(threads_.size()), nullptr);
  for (auto& thread : threads_) WaitForSingleObject(thread.Get(), INFINITE);
}

bool JobThreads::Start(Body body) {
  {
    std::lock_guard lock(mutex_);
    ++running_;
    if (freeThreads_ > 0) {
      --freeThreads_;
      handedOver_.push_back(std::move(body));
      ReleaseSemaphore(jobReady_.Get(), 1, nullptr);
      return true;
    }
  }
  // The handles of threads that ended idle are dropped once a wait's worth has
  // gathered: looking at each at every start would cost a wait per handle.
  if (threads_.size() >= MAXIMUM_WAIT_OBJECTS) {
    std::erase_if(threads_, [](const ui::UniqueHandle& thread) {
      return WaitForSingleObject(thread.Get(), 0) == WAIT_OBJECT_0;
    });
  }
  auto first = std::make_unique<FirstJob>(FirstJob{this, std::move(body)});
  DWORD id = 0;
  HANDLE thread = CreateThread(nullptr, 0, ThreadEntry, first.get(), 0, &id);
  if (!thread) {
    std::lock_guard lock(mutex_);
    --running_;
    return false;
  }
  first.release();  // the thread owns it now
  threads_.emplace_back(thread);
  return true;
}

DWORD WINAPI JobThreads::ThreadEntry(void* parameter) {
  const std::unique_ptr<FirstJob> first(static_cast<FirstJob*>(parameter));
  first->owner->Serve(std::move(first->body));
  return 0;
}

void JobThreads::Serve(Body body) {
  for (;;) {
    body();
    body = nullptr;  // what the job holds is freed before the thread waits
    JobEnded();
    if (!jobReady_ || !TakeNextJob(body)) return;
  }
}

bool JobThreads::TakeNextJob(Body& body) {
  for (;;) {
    const bool woken = WaitForSingleObject(jobReady_.Get(), idleEndMs_) == WAIT_OBJECT_0;
    std::lock_guard lock(mutex_);
    if (!woken) {
      // Idle for long: the thread ends, unless every free thread has been promised a
      // job meanwhile (then one of the counts it waits for is its own).
      if (freeThreads_ == 0) continue;
      --freeThreads_;
      return false;
    }
    if (handedOver_.empty()) return false;  // woken with nothing to do: shutdown
    body = std::move(handedOver_.front());
    handedOver_.pop_front();
    return true;
  }
}

void JobThreads::JobEnded() {
  std::lock_guard lock(mutex_);
  --running_;
  if (jobReady_) ++freeThreads_;
  if (jobEnded_) SetEvent(jobEnded_.Get());
}

int JobThreads::RunningCount() {
  std::lock_guard lock(mutex_);
  return running_;
}

bool JobThreads::WaitPumping(DWORD timeoutMs) {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  while (RunningCount() > 0) {
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) return false;
    HANDLE ended = jobEnded_.Get();
    const DWORD handles = ended ? 1 : 0;
    const DWORD woke = MsgWaitForMultipleObjects(handles, &ended, FALSE,
                                                 static_cast<DWORD>(std::min(deadline - now, kLookAgainMs)),
                                                 QS_ALLINPUT);
    if (woke == WAIT_OBJECT_0 + handles) DispatchPending();
  }
  // What the jobs handed to this thread just before they ended is served too.
  DispatchPending();
  return true;
}

}  // namespace search
