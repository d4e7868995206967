#include "skin/window/fade_in.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace skin {
namespace {

// Waits for `thread` to end. Messages other threads send to this thread's windows are
// answered meanwhile, so a call the thread makes into one of them cannot hold the
// wait up; posted messages stay queued.
void AwaitThread(HANDLE thread) {
  while (MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
}

DWORD WINAPI FadeInThread(void* parameter) {
  // The thread's own reference keeps the target alive whatever the GUI thread does.
  std::unique_ptr<std::shared_ptr<FadeInTarget>> target(static_cast<std::shared_ptr<FadeInTarget>*>(parameter));
  FadeInWindow(**target);
  return 0;
}

// The fade of one box, from its first paint until the box goes. GUI thread only; the
// fade thread sees nothing of it but its target.
class BoxFade {
 public:
  explicit BoxFade(HWND box) : box_(box) {}
  ~BoxFade() { Stop(); }
  BoxFade(const BoxFade&) = delete;
  BoxFade& operator=(const BoxFade&) = delete;

  HWND Box() const { return box_; }
  DWORD ThreadId() const { return threadId_; }

  void Start() {
    target_ = std::make_shared<FadeInTarget>(box_);
    auto threadReference = std::make_unique<std::shared_ptr<FadeInTarget>>(target_);
    thread_.Reset(CreateThread(nullptr, 0, FadeInThread, threadReference.get(), 0, &threadId_));
    if (thread_) {
      threadReference.release();  // the thread owns it now
    } else {
      // Without a thread the box would stay invisible: show it at its final opacity.
      threadId_ = 0;
      target_->SetAlpha(kFadeFinalAlpha);
    }
  }

  // Afterwards the thread has ended and touches the box no more.
  void Stop() {
    if (target_) target_->Detach();
    if (thread_) AwaitThread(thread_.Get());
    thread_.Reset();
  }

 private:
  HWND box_;
  std::shared_ptr<FadeInTarget> target_;
  ui::UniqueHandle thread_;
  DWORD threadId_ = 0;
};

// The fades of the boxes on screen, in the order the boxes first painted. A box opened
// from inside another box's modal loop has its own.
std::vector<std::unique_ptr<BoxFade>>& Fades() {
  static std::vector<std::unique_ptr<BoxFade>> fades;
  return fades;
}

std::vector<std::unique_ptr<BoxFade>>::iterator FadeOf(HWND box) {
  return std::find_if(Fades().begin(), Fades().end(),
                      [box](const std::unique_ptr<BoxFade>& fade) { return fade->Box() == box; });
}

BoxFade* FindFade(HWND box) {
  const auto found = FadeOf(box);
  return found == Fades().end() ? nullptr : found->get();
}

BoxFade* LastFade() { return Fades().empty() ? nullptr : Fades().back().get(); }

}  // namespace

FadeInTarget::FadeInTarget(HWND box) : box_(box), stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

bool FadeInTarget::SetAlpha(BYTE alpha) {
  if (stopped_.load()) return false;
  SetLayeredWindowAttributes(box_, 0, alpha, LWA_ALPHA);
  return true;
}

bool FadeInTarget::Pause(DWORD ms) {
  if (stopped_.load()) return false;
  if (!stop_) {
    Sleep(ms);
    return !stopped_.load();
  }
  return WaitForSingleObject(stop_.Get(), ms) == WAIT_TIMEOUT && !stopped_.load();
}

void FadeInTarget::Detach() {
  stopped_.store(true);
  if (stop_) SetEvent(stop_.Get());
}

void FadeInWindow(FadeInTarget& target) {
  for (int i = 1; i <= kFadeSteps; ++i) {
    if (!target.Pause(static_cast<DWORD>(50 - 5 * i))) return;
    if (!target.SetAlpha(static_cast<BYTE>(kFadeFinalAlpha / kFadeSteps * i))) return;
  }
}

void StartMessageBoxFade(HWND box) {
  if (FindFade(box)) return;
  Fades().push_back(std::make_unique<BoxFade>(box));
  Fades().back()->Start();
}

void StopMessageBoxFade(HWND box) {
  if (BoxFade* fade = FindFade(box)) {
    fade->Stop();
  } else {
    Fades().push_back(std::make_unique<BoxFade>(box));  // a fade that never starts
  }
}

void EndMessageBoxFade(HWND box) {
  const auto found = FadeOf(box);
  if (found == Fades().end()) return;
  std::unique_ptr<BoxFade> ended = std::move(*found);
  Fades().erase(found);
}

bool MessageBoxFadeStarted() { return LastFade() != nullptr; }

DWORD MessageBoxFadeThreadId() {
  const BoxFade* fade = LastFade();
  return fade ? fade->ThreadId() : 0;
}

}  // namespace skin
