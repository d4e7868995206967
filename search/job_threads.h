#pragma once
// The threads that run the search's jobs, one job a thread at a time. A thread whose
// job has ended waits for the next one, so a search after the first hands its jobs
// to threads that exist already instead of creating them (creating a thread costs
// milliseconds of the GUI thread and more of the new thread's own start, all while
// the first pages are due). A thread idle for a minute ends. Shutdown waits for the
// jobs and ends the threads.
#include <windows.h>

#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "ui/scoped_handles.h"

namespace search {

class JobThreads {
 public:
  using Body = std::function<void()>;

  // A thread without a job for this long ends: an idle thread keeps about a
  // megabyte of memory, and searches in a row reuse threads well within a minute.
  static constexpr DWORD kDefaultIdleEndMs = 60000;

  explicit JobThreads(DWORD idleEndMs = kDefaultIdleEndMs);
  // Waits for every job still running (nothing they use may go away first), then
  // ends the threads.
  ~JobThreads();
  JobThreads(const JobThreads&) = delete;
  JobThreads& operator=(const JobThreads&) = delete;

  // Runs `body` on a thread of its own: one whose job has ended, or a new one.
  // False when no thread was free and none could be created.
  bool Start(Body body);
  // Jobs started and not yet ended.
  int RunningCount();
  // Waits up to `timeoutMs` for every job to end while dispatching the calling
  // thread's messages, so that a worker blocked in SendMessage to this thread's
  // windows can finish; what they posted to this thread before ending is dispatched
  // before it returns. True when all have ended.
  bool WaitPumping(DWORD timeoutMs);

 private:
  struct FirstJob {
    JobThreads* owner;
    Body body;
  };
  static DWORD WINAPI ThreadEntry(void* parameter);
  // A thread's life: its first job, then every job handed to it, until it has been
  // idle too long or shutdown.
  void Serve(Body body);
  void JobEnded();
  // Waits for a job handed over; false when the thread is to end instead (idle for
  // long, or shutdown).
  bool TakeNextJob(Body& body);

  const DWORD idleEndMs_;
  std::mutex mutex_;             // guards the three below
  std::deque<Body> handedOver_;  // jobs for free threads, not yet taken
  int freeThreads_ = 0;          // threads waiting for a job that none was promised
  int running_ = 0;              // jobs started and not yet ended
  ui::UniqueHandle jobReady_;    // semaphore: a count per job handed over, and per thread at shutdown
  ui::UniqueHandle jobEnded_;    // auto-reset event, set whenever a job ends
  std::vector<ui::UniqueHandle> threads_;  // touched by the starting thread only
};

}  // namespace search
