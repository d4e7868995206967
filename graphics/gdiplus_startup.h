#pragma once
// Owns one GDI+ start-up: the process (or a test) keeps one alive while it draws.
#include "graphics/gdiplus_include.h"

namespace graphics {

class ScopedGdiplusStartup {
 public:
  ScopedGdiplusStartup() noexcept;
  ~ScopedGdiplusStartup();
  ScopedGdiplusStartup(ScopedGdiplusStartup&& other) noexcept;
  ScopedGdiplusStartup& operator=(ScopedGdiplusStartup&& other) noexcept;
  ScopedGdiplusStartup(const ScopedGdiplusStartup&) = delete;
  ScopedGdiplusStartup& operator=(const ScopedGdiplusStartup&) = delete;

  bool Started() const noexcept { return started_; }

 private:
  void Shutdown() noexcept;

  ULONG_PTR token_ = 0;
  bool started_ = false;
};

}  // namespace graphics
