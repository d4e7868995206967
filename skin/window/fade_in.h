#pragma once
// The fade-in of a skinned message box: the box is shown fully transparent and a
// short-lived thread of its own raises its opacity in ten steps to 240, so the GUI
// thread goes on painting the box meanwhile. Every box has its own fade.
#include <windows.h>

#include <atomic>

#include "ui/scoped_handles.h"

namespace skin {

// The box one fade works on, shared by the fade thread and the GUI thread. The fade
// thread holds no lock while it calls into the box: the GUI thread stops the fade and
// waits for its thread before the box shrinks away or is destroyed, so a stopped fade
// never touches the box (or a window that later gets its handle) again.
class FadeInTarget {
 public:
  explicit FadeInTarget(HWND box);
  FadeInTarget(const FadeInTarget&) = delete;
  FadeInTarget& operator=(const FadeInTarget&) = delete;

  // Sets the box's layered opacity; false once the fade is stopped.
  bool SetAlpha(BYTE alpha);
  // Waits `ms` milliseconds; false, at once, when the fade is stopped meanwhile.
  bool Pause(DWORD ms);
  // Stops the fade: later SetAlpha calls do nothing and a pause under way ends. A
  // SetAlpha already under way may still finish; waiting for the thread is the
  // caller's part.
  void Detach();

 private:
  HWND box_;
  std::atomic<bool> stopped_{false};
  ui::UniqueHandle stop_;  // signalled by Detach
};

inline constexpr int kFadeSteps = 10;
inline constexpr int kFadeFinalAlpha = 240;

// The ten steps on the calling thread: pause 50 - 5i ms, then alpha 24i (i = 1..10).
// Stops early when the fade is stopped.
void FadeInWindow(FadeInTarget& target);

// Starts the fade of `box` unless the box has had one (its first paint starts it;
// repaints do not start another).
void StartMessageBoxFade(HWND box);
// The box is about to shrink away: its fade is stopped and its thread has ended when
// this returns, and no later paint starts another.
void StopMessageBoxFade(HWND box);
// The box is being destroyed: its fade is stopped, its thread waited for and its
// handle closed.
void EndMessageBoxFade(HWND box);

// Whether a box on screen has had a fade, and the thread id of the fade of the box
// opened last that has one (0 for none); for tests.
bool MessageBoxFadeStarted();
DWORD MessageBoxFadeThreadId();

}  // namespace skin
