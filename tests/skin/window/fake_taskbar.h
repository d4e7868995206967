#pragma once
// A stand-in task bar: a window of the shell's task-bar class at a given place.
#include <windows.h>

namespace skintest {

class FakeTaskbar {
 public:
  FakeTaskbar(RECT place, bool visible) {
    static const bool registered = [] {
      WNDCLASSA wc{};
      wc.lpfnWndProc = DefWindowProcA;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.lpszClassName = "Shell_TrayWnd";
      return RegisterClassA(&wc) != 0;
    }();
    (void)registered;
    hwnd_ = CreateWindowExA(WS_EX_TOOLWINDOW, "Shell_TrayWnd", nullptr, WS_POPUP | (visible ? WS_VISIBLE : 0),
                            place.left, place.top, place.right - place.left, place.bottom - place.top,
                            nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  }
  ~FakeTaskbar() { DestroyWindow(hwnd_); }
  FakeTaskbar(const FakeTaskbar&) = delete;
  FakeTaskbar& operator=(const FakeTaskbar&) = delete;
  HWND Hwnd() const { return hwnd_; }

 private:
  HWND hwnd_ = nullptr;
};

}  // namespace skintest
