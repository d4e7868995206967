#pragma once
// The handles of the search threads that were started, so that shutdown can tell
// them to stop and wait for them.
#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "ui/scoped_handles.h"

namespace search {

class JobThreads {
 public:
  using Body = std::function<void()>;

  JobThreads() = default;
  // Waits for every thread still running: nothing they use may go away first.
  ~JobThreads();
  JobThreads(const JobThreads&) = delete;
  JobThreads& operator=(const JobThreads&) = delete;

  // Starts `body` on a new thread; false when the thread could not be created. The
  // handles of ended threads are kept until a wait's worth (MAXIMUM_WAIT_OBJECTS)
  // has gathered, or until RunningCount or WaitPumping looks at them.
  bool Start(Body body);
  // Threads started and not yet ended.
  int RunningCount();
  // Waits up to `timeoutMs` for every thread to end while dispatching the calling
  // thread's messages, so that a worker blocked in SendMessage to this thread's
  // windows can finish; what they posted to this thread before ending is dispatched
  // before it returns. True when all have ended.
  bool WaitPumping(DWORD timeoutMs);

 private:
  void ForgetEnded();
  std::vector<ui::UniqueHandle> threads_;
};

}  // namespace search
