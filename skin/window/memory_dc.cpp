/*
 * Makes, moves, refills and frees a DC together with its bitmap; a null dc_ marks an owner with
 * nothing to free, so moves empty their source and Reset can run twice.
 */
#include "skin/window/memory_dc.h"

#include <utility>

#include "skin/window/dib_bitmap.h"

namespace skin {

MemoryDc::MemoryDc(MemoryDc&& other) noexcept
    : dc_(std::exchange(other.dc_, nullptr)),
      bitmap_(std::exchange(other.bitmap_, nullptr)),
      previous_(std::exchange(other.previous_, nullptr)) {}

MemoryDc& MemoryDc::operator=(MemoryDc&& other) noexcept {
  if (this != &other) {
    Reset();
    dc_ = std::exchange(other.dc_, nullptr);
    bitmap_ = std::exchange(other.bitmap_, nullptr);
    previous_ = std::exchange(other.previous_, nullptr);
  }
  return *this;
}

MemoryDc MemoryDc::CreateWithDib(int width, int height) {
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) return {};
  HBITMAP bitmap = CreateDibBitmap(width, height);
  HGDIOBJ previous = bitmap ? SelectObject(dc, bitmap) : nullptr;
  return MemoryDc(dc, bitmap, previous);
}

void MemoryDc::ReplaceBitmap(HBITMAP bitmap) {
  if (!dc_ || !bitmap) return;
  HGDIOBJ replaced = SelectObject(dc_, bitmap);
  // The first object to come out is the DC's own and is kept for Reset; a later one is a replaced
  // bitmap and is deleted.
  if (!previous_) {
    previous_ = replaced;
  } else if (replaced) {
    DeleteObject(replaced);
  }
  bitmap_ = bitmap;
}

void MemoryDc::Reset() {
  if (!dc_) return;
  if (previous_) {
    // A bitmap cannot be deleted while a DC holds it, so the first object goes back in before the
    // delete.
    if (HGDIOBJ current = SelectObject(dc_, previous_)) DeleteObject(current);
  } else if (bitmap_) {
    DeleteObject(bitmap_);  // never selected: nothing to put back
  }
  DeleteDC(dc_);
  dc_ = nullptr;
  bitmap_ = nullptr;
  previous_ = nullptr;
}

}  // namespace skin
