#include "skin/window/fade_in.h"

#include "ui/scoped_handles.h"

namespace skin {
namespace {

// The fade of the message box on screen. Message boxes are modal and never shown two
// at a time, so one fade is enough for the process. GUI thread only; the fade thread
// sees nothing of it but its own target.
struct MessageBoxFade {
  bool started = false;
  ui::UniqueHandle thread;
  DWORD threadId = 0;
  std::shared_ptr<FadeInTarget> target;
};

MessageBoxFade& CurrentFade() {
  static MessageBoxFade fade;
  return fade;
}

DWORD WINAPI FadeInThread(void* parameter) {
  // The thread's own reference keeps the target alive after the box is gone.
  std::unique_ptr<std::shared_ptr<FadeInTarget>> target(static_cast<std::shared_ptr<FadeInTarget>*>(parameter));
  FadeInWindow(**target);
  return 0;
}

}  // namespace

bool FadeInTarget::SetAlpha(BYTE alpha) {
  std::lock_guard lock(mutex_);
  if (!box_) return false;
  SetLayeredWindowAttributes(box_, 0, alpha, LWA_ALPHA);
  return true;
}

void FadeInTarget::Detach() {
  std::lock_guard lock(mutex_);
  box_ = nullptr;
}

void FadeInWindow(FadeInTarget& target) {
  for (int i = 1; i <= kFadeSteps; ++i) {
    Sleep(50 - 5 * i);
    if (!target.SetAlpha(static_cast<BYTE>(kFadeFinalAlpha / kFadeSteps * i))) return;
  }
}

void StartMessageBoxFade(HWND box) {
  MessageBoxFade& fade = CurrentFade();
  if (fade.started) return;
  fade.started = true;
  fade.target = std::make_shared<FadeInTarget>(box);
  auto threadReference = std::make_unique<std::shared_ptr<FadeInTarget>>(fade.target);
  fade.thread.Reset(CreateThread(nullptr, 0, FadeInThread, threadReference.get(), 0, &fade.threadId));
  if (fade.thread) {
    threadReference.release();  // the thread owns it now
  } else {
    // Without a thread the box would stay invisible: show it at its final opacity.
    fade.threadId = 0;
    fade.target->SetAlpha(kFadeFinalAlpha);
  }
}

void EndMessageBoxFade() {
  MessageBoxFade& fade = CurrentFade();
  if (fade.target) fade.target->Detach();
  fade.target.reset();
  fade.thread.Reset();
  fade.threadId = 0;
  fade.started = false;
}

bool MessageBoxFadeStarted() { return CurrentFade().started; }

DWORD MessageBoxFadeThreadId() { return CurrentFade().threadId; }

}  // namespace skin
