#include "graphics/gdi_object.h"

#include <atomic>

namespace graphics {

namespace {
// Written by every call, read by whoever asks next; relaxed is enough for a value that
// is only ever meaningful to the thread that just made the call.
std::atomic<int> lastStatus{0};
}  // namespace

int GdiLastStatus() noexcept { return lastStatus.load(std::memory_order_relaxed); }

namespace detail {
bool RecordStatus(Gdiplus::GpStatus status) noexcept {
  lastStatus.store(static_cast<int>(status), std::memory_order_relaxed);
  return status == Gdiplus::Ok;
}
}  // namespace detail

}  // namespace graphics
