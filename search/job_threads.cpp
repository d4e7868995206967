#include "search/job_threads.h"

#include <algorithm>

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

DWORD WINAPI ThreadEntry(void* parameter) {
  // The thread owns its copy of the job.
  const std::unique_ptr<JobThreads::Body> body(static_cast<JobThreads::Body*>(parameter));
  (*body)();
  return 0;
}

}  // namespace

JobThreads::~JobThreads() {
  for (auto& thread : threads_) WaitForSingleObject(thread.Get(), INFINITE);
}

bool JobThreads::Start(Body body) {
  // Looking at every handle at every start made starting a search's threads cost a
  // number of waits that grows with the square of their count; the handles of ended
  // threads are dropped once a wait's worth has gathered.
  if (threads_.size() >= MAXIMUM_WAIT_OBJECTS) ForgetEnded();
  auto owned = std::make_unique<Body>(std::move(body));
  DWORD id = 0;
  HANDLE thread = CreateThread(nullptr, 0, ThreadEntry, owned.get(), 0, &id);
  if (!thread) return false;
  owned.release();
  threads_.emplace_back(thread);
  return true;
}

void JobThreads::ForgetEnded() {
  std::erase_if(threads_, [](const ui::UniqueHandle& thread) {
    return WaitForSingleObject(thread.Get(), 0) == WAIT_OBJECT_0;
  });
}

int JobThreads::RunningCount() {
  ForgetEnded();
  return static_cast<int>(threads_.size());
}

bool JobThreads::WaitPumping(DWORD timeoutMs) {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  ForgetEnded();
  while (!threads_.empty()) {
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) return false;
    // At most MAXIMUM_WAIT_OBJECTS - 1 handles fit beside the message queue; the
    // list is looked at again only when one of them ended or the wait timed out,
    // not after every message.
    std::vector<HANDLE> handles;
    for (size_t i = 0; i < threads_.size() && i < MAXIMUM_WAIT_OBJECTS - 1; ++i)
      handles.push_back(threads_[i].Get());
    const DWORD woke = MsgWaitForMultipleObjects(
        static_cast<DWORD>(handles.size()), handles.data(), FALSE,
        static_cast<DWORD>(std::min<ULONGLONG>(deadline - now, 50)), QS_ALLINPUT);
    if (woke == WAIT_OBJECT_0 + handles.size()) {
      DispatchPending();
    } else {
      ForgetEnded();
    }
  }
  // What the threads handed to this thread just before they ended is served too.
  DispatchPending();
  return true;
}

}  // namespace search
