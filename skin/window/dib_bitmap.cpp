/*
 * Creates 32-bit DIB sections and copies a DC's pixels into them; CopyDcImage builds on
 * CreateDibBitmap and returns null if the bitmap or its DC cannot be made.
 */
#include "skin/window/dib_bitmap.h"

#include "ui/scoped_handles.h"

namespace skin {

HBITMAP CreateDibBitmap(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
}

HBITMAP CopyDcImage(HDC source, int width, int height) {
  ui::UniqueBitmap copy(CreateDibBitmap(width, height));
  const ui::UniqueDc dc(CreateCompatibleDC(nullptr));
  if (!copy || !dc) return nullptr;
  {
    // The block deselects the bitmap before it is handed out, as a bitmap can be selected into
    // only one DC at a time.
    const ui::ScopedSelection selected(dc.Get(), copy.Get());
    BitBlt(dc.Get(), 0, 0, width, height, source, 0, 0, SRCCOPY);
  }
  return copy.Release();
}

}  // namespace skin
