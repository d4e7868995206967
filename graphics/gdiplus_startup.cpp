/*
 * Pairs a successful GdiplusStartup with one GdiplusShutdown: moves carry the token and flag to
 * the new owner and leave the source with nothing to shut down, while destruction and move
 * assignment both end the held start-up through Shutdown.
 */
#include "graphics/gdiplus_startup.h"

#include <utility>

namespace graphics {

ScopedGdiplusStartup::ScopedGdiplusStartup() noexcept {
  Gdiplus::GdiplusStartupInput input;
  started_ = Gdiplus::GdiplusStartup(&token_, &input, nullptr) == Gdiplus::Ok;
}

ScopedGdiplusStartup::~ScopedGdiplusStartup() { Shutdown(); }

ScopedGdiplusStartup::ScopedGdiplusStartup(ScopedGdiplusStartup&& other) noexcept
    : token_(std::exchange(other.token_, 0)), started_(std::exchange(other.started_, false)) {}

ScopedGdiplusStartup& ScopedGdiplusStartup::operator=(ScopedGdiplusStartup&& other) noexcept {
  if (this != &other) {
    Shutdown();
    token_ = std::exchange(other.token_, 0);
    started_ = std::exchange(other.started_, false);
  }
  return *this;
}

void ScopedGdiplusStartup::Shutdown() noexcept {
  if (started_) Gdiplus::GdiplusShutdown(token_);
  // Clearing the flag makes a repeated call do nothing.
  started_ = false;
  token_ = 0;
}

}  // namespace graphics
