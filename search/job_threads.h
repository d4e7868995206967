#pragma once
// The threads that run the search's jobs, one job a thread at a time. A thread whose
// job has ended takes the next one, so a search after the first hands its jobs
// to threads that exist already instead of creating them (creating a thread costs
// milliseconds of the GUI thread and more of the new thread's own start, all while
// the first pages are due). A thread idle for a minute ends. Shutdown waits for the
// jobs and ends the threads.
//
// At most kMaxJobThreads threads exist at once: each reserves its stack in the
// address space, and a thousand extra hosts in url.txt would take a 32-bit program's
// 2 GB for stacks alone. Jobs beyond that wait, in the order they were started, for
// a thread whose job has ended. A thread that cannot be created leaves its job
// waiting too: the threads that exist take it, and creating one is tried again
// every kRetryStartMs on the thread that started the jobs.
#include <windows.h>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "search/retry_timer.h"
#include "ui/scoped_handles.h"

namespace search {

// A thread without a job for this long ends: an idle thread keeps about a
// megabyte of memory, and searches in a row reuse threads well within a minute.
inline constexpr DWORD kJobThreadIdleEndMs = 60000;
// A page request spends its time waiting for the network, not the processor: 64
// requests at once keep a search as fast as the engine answers, with 128 MB of
// stack reserved at most.
inline constexpr int kMaxJobThreads = 64;
inline constexpr DWORD kRetryStartMs = 250;

// Starts a thread running `entry(parameter)`, as CreateThread does; null when it cannot.
using CreateJobThread = std::function<HANDLE(LPTHREAD_START_ROUTINE entry, void* parameter)>;

struct JobThreadsOptions {
  DWORD idleEndMs = kJobThreadIdleEndMs;
  int maxThreads = kMaxJobThreads;
  DWORD retryStartMs = kRetryStartMs;
  // Empty: CreateThread with the default stack size.
  CreateJobThread createThread = nullptr;
};

class JobThreads {
 public:
  using Body = std::function<void()>;

  explicit JobThreads(JobThreadsOptions options = {});
  // Waits for every job still running (nothing they use may go away first), then
  // ends the threads. Jobs that never got a thread are dropped unrun.
  ~JobThreads();
  JobThreads(const JobThreads&) = delete;
  JobThreads& operator=(const JobThreads&) = delete;

  // Runs `body` on a thread of its own: one whose job has ended, or a new one, at
  // once or as soon as one is free. A job is never refused: true.
  bool Start(Body body);
  // Jobs started and not yet ended, waiting ones included.
  int RunningCount();
  // Waits up to `timeoutMs` for every job to end while dispatching the calling
  // thread's messages, so that a worker blocked in SendMessage to this thread's
  // windows can finish; what they posted to this thread before ending is dispatched
  // before it returns. True when all have ended.
  bool WaitPumping(DWORD timeoutMs);

 private:
  static DWORD WINAPI ThreadEntry(void* parameter);
  // A thread's life: every job it takes, until it has been idle too long or shutdown.
  void Serve();
  // Takes the job waiting longest, waiting for one while the thread is free; false
  // when the thread is to end instead (idle for long, or shutdown). `expected`: the
  // thread was counted among the takers to come (it is new, or was promised a job).
  bool TakeJob(Body& body, bool expected);
  void JobEnded();
  // On the starting thread: creates threads for the waiting jobs that no thread is
  // on its way to, while there is room for them. A failure arms the retry.
  void AddThreadsForWaitingJobs();
  void DropEndedThreadHandles();

  const JobThreadsOptions options_;
  std::mutex mutex_;             // guards the members up to jobReady_
  std::deque<Body> waiting_;     // jobs started, not yet taken by a thread
  int takersToCome_ = 0;         // threads promised a job or just created, not yet looking
  int freeThreads_ = 0;          // threads waiting for a job that none was promised
  int liveThreads_ = 0;          // threads created and not ended
  int running_ = 0;              // jobs started and not yet ended
  bool shuttingDown_ = false;
  ui::UniqueHandle jobReady_;    // semaphore: a count per promise, and per thread at shutdown
  ui::UniqueHandle jobEnded_;    // auto-reset event, set whenever a job ends
  std::vector<ui::UniqueHandle> threads_;  // touched by the starting thread only
  std::unique_ptr<RetryTimer> retryStart_;  // the starting thread's; made on the first failure
};

}  // namespace search
