#include "search/job_threads.h"

#include <algorithm>
#include <climits>

namespace search {
namespace {

// Dispatches the calling thread's pending messages; a WM_QUIT is put back and ends it.
void DispatchPending() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// How long a wait lasts at most before the jobs are counted again.
constexpr ULONGLONG kLookAgainMs = 50;

HANDLE CreateThreadWithDefaultStack(LPTHREAD_START_ROUTINE entry, void* parameter) {
  DWORD id = 0;
  return CreateThread(nullptr, 0, entry, parameter, 0, &id);
}

}  // namespace

JobThreads::JobThreads(JobThreadsOptions options)
    : options_([&options] {
        if (!options.createThread) options.createThread = CreateThreadWithDefaultStack;
        options.maxThreads = std::max(options.maxThreads, 1);
        return std::move(options);
      }()),
      jobReady_(CreateSemaphoreW(nullptr, 0, LONG_MAX, nullptr)),
      jobEnded_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}

JobThreads::~JobThreads() {
  retryStart_.reset();
  {
    std::lock_guard lock(mutex_);
    shuttingDown_ = true;
  }
  // A free thread takes one count and, finding nothing waiting, ends; a busy one
  // takes what waits once its job has ended, then ends.
  if (jobReady_ && !threads_.empty())
    ReleaseSemaphore(jobReady_.Get(), static_cast<LONG>(threads_.size()), nullptr);
  for (auto& thread : threads_) WaitForSingleObject(thread.Get(), INFINITE);
}

bool JobThreads::Start(Body body) {
  {
    std::lock_guard lock(mutex_);
    ++running_;
    waiting_.push_back(std::move(body));
    if (freeThreads_ > 0) {
      --freeThreads_;
      ++takersToCome_;
      ReleaseSemaphore(jobReady_.Get(), 1, nullptr);
      return true;
    }
  }
  AddThreadsForWaitingJobs();
  return true;
}

void JobThreads::AddThreadsForWaitingJobs() {
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      const bool untaken = waiting_.size() > static_cast<size_t>(takersToCome_);
      if (!untaken || liveThreads_ >= options_.maxThreads) break;
      ++liveThreads_;
      ++takersToCome_;
    }
    DropEndedThreadHandles();
    HANDLE thread = options_.createThread(ThreadEntry, this);
    if (!thread) {
      {
        std::lock_guard lock(mutex_);
        --liveThreads_;
        --takersToCome_;
      }
      // The job waits: for a thread that exists to end its job, or for the retry.
      if (!retryStart_)
        retryStart_ = std::make_unique<RetryTimer>(options_.retryStartMs, [this] { AddThreadsForWaitingJobs(); });
      retryStart_->Arm();
      return;
    }
    threads_.emplace_back(thread);
  }
  if (retryStart_) retryStart_->Disarm();
}

// The handles of threads that ended idle are dropped once a wait's worth has
// gathered: looking at each at every start would cost a wait per handle.
void JobThreads::DropEndedThreadHandles() {
  if (threads_.size() < MAXIMUM_WAIT_OBJECTS) return;
  std::erase_if(threads_, [](const ui::UniqueHandle& thread) {
    return WaitForSingleObject(thread.Get(), 0) == WAIT_OBJECT_0;
  });
}

DWORD WINAPI JobThreads::ThreadEntry(void* parameter) {
  static_cast<JobThreads*>(parameter)->Serve();
  return 0;
}

void JobThreads::Serve() {
  Body body;
  for (bool expected = true; TakeJob(body, expected); expected = false) {
    body();
    body = nullptr;  // what the job holds is freed before the thread waits
    JobEnded();
  }
}

bool JobThreads::TakeJob(Body& body, bool expected) {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (expected) --takersToCome_;
    if (!waiting_.empty()) {
      body = std::move(waiting_.front());
      waiting_.pop_front();
      return true;
    }
    if (shuttingDown_ || !jobReady_) {
      --liveThreads_;
      return false;
    }
    ++freeThreads_;
    for (;;) {
      lock.unlock();
      const bool woken = WaitForSingleObject(jobReady_.Get(), options_.idleEndMs) == WAIT_OBJECT_0;
      lock.lock();
      if (woken) break;
      // Idle for long: the thread ends, unless every free thread has been promised a
      // job meanwhile (then one of the counts it waits for is its own).
      if (freeThreads_ > 0) {
        --freeThreads_;
        --liveThreads_;
        return false;
      }
    }
    // Woken by a promise, or by shutdown. A promised job may have been taken by a
    // thread whose own job ended meanwhile: then this one is free again.
    expected = !shuttingDown_;
  }
}

void JobThreads::JobEnded() {
  std::lock_guard lock(mutex_);
  --running_;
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
