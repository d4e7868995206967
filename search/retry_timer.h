#pragma once
// Calls a routine again and again on the thread that armed it, through a timer of a
// message-only window of that thread, until it is disarmed. The routine runs while
// the thread dispatches its messages.
#include <windows.h>

#include <functional>

namespace search {

class RetryTimer {
 public:
  RetryTimer(DWORD periodMs, std::function<void()> routine);
  // On the thread that armed it (a window is destroyed by its own thread).
  ~RetryTimer();
  RetryTimer(const RetryTimer&) = delete;
  RetryTimer& operator=(const RetryTimer&) = delete;

  // Starts the calls on the calling thread; nothing when armed already. False when
  // the window or its timer could not be made.
  bool Arm();
  void Disarm();
  bool Armed() const { return armed_; }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  const DWORD periodMs_;
  const std::function<void()> routine_;
  HWND window_ = nullptr;  // made by the first Arm, on that thread
  bool armed_ = false;
};

}  // namespace search
