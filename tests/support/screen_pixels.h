#pragma once
// Reads a window's pixels back from the screen, for tests whose window sits on top.
#include <windows.h>

namespace testsupport {

class ScreenPixels {
 public:
  explicit ScreenPixels(HWND window) : window_(window), dc_(GetDC(nullptr)) {}
  ~ScreenPixels() { ReleaseDC(nullptr, dc_); }
  ScreenPixels(const ScreenPixels&) = delete;
  ScreenPixels& operator=(const ScreenPixels&) = delete;

  // (x, y) in the window's client coordinates.
  COLORREF At(int x, int y) const {
    POINT p{x, y};
    ClientToScreen(window_, &p);
    return GetPixel(dc_, p.x, p.y);
  }

 private:
  HWND window_;
  HDC dc_;
};

}  // namespace testsupport
