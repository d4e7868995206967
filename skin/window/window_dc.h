/*
 * Ties a window's device context to one owner at a time. The window handle is stored beside it
 * because ReleaseDC needs both, and a move empties the source so that the DC is released once.
 */
#pragma once
#include <windows.h>

#include <utility>

namespace skin {

// A window's DC (client area, or the whole window), released when the owner goes.
class ScopedWindowDc {
 public:
  ScopedWindowDc() = default;
  explicit ScopedWindowDc(HWND window, bool wholeWindow = false)
      : window_(window), dc_(wholeWindow ? GetWindowDC(window) : GetDC(window)) {}
  ~ScopedWindowDc() { Reset(); }
  ScopedWindowDc(ScopedWindowDc&& other) noexcept
      : window_(std::exchange(other.window_, nullptr)), dc_(std::exchange(other.dc_, nullptr)) {}
  ScopedWindowDc& operator=(ScopedWindowDc&& other) noexcept {
    // Without this test a self-move would release the DC and lose it.
    if (this != &other) {
      Reset();
      window_ = std::exchange(other.window_, nullptr);
      dc_ = std::exchange(other.dc_, nullptr);
    }
    return *this;
  }
  ScopedWindowDc(const ScopedWindowDc&) = delete;
  ScopedWindowDc& operator=(const ScopedWindowDc&) = delete;

  HDC Get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }
  // Clearing the fields makes a repeated call do nothing.
  void Reset() {
    if (dc_) ReleaseDC(window_, dc_);
    dc_ = nullptr;
    window_ = nullptr;
  }

 private:
  HWND window_ = nullptr;
  HDC dc_ = nullptr;
};

}  // namespace skin
