#pragma once
// The fade-in of a skinned message box: the box is shown fully transparent and a
// short-lived thread of its own raises its opacity in ten steps to 240, so the GUI
// thread goes on painting the box meanwhile.
#include <windows.h>

#include <memory>
#include <mutex>

namespace skin {

// The box one fade works on, shared by the fade thread and the GUI thread. Once the
// box is destroyed the fade leaves it alone, so a window that later gets the same
// handle is never touched.
class FadeInTarget {
 public:
  explicit FadeInTarget(HWND box) : box_(box) {}
  FadeInTarget(const FadeInTarget&) = delete;
  FadeInTarget& operator=(const FadeInTarget&) = delete;

  // Sets the box's layered opacity; false once the box is gone.
  bool SetAlpha(BYTE alpha);
  // The box is being destroyed. Waits at most for one SetAlpha under way.
  void Detach();

 private:
  std::mutex mutex_;
  HWND box_;
};

inline constexpr int kFadeSteps = 10;
inline constexpr int kFadeFinalAlpha = 240;

// The ten steps on the calling thread: sleep 50 - 5i ms, then alpha 24i (i = 1..10).
// Stops early when the box is gone.
void FadeInWindow(FadeInTarget& target);

// Starts the fade of `box` unless one was started for the box on screen (its first
// paint starts it; repaints do not start another).
void StartMessageBoxFade(HWND box);
// The box is being destroyed: its fade stops touching it, the thread handle is closed
// (nobody waits for the thread) and the next box fades in again.
void EndMessageBoxFade();
// Whether a fade was started for the box on screen, and that fade thread's id (0 for
// none); for the box's own bookkeeping and for tests.
bool MessageBoxFadeStarted();
DWORD MessageBoxFadeThreadId();

}  // namespace skin
