#pragma once
// Shared by the graphics tests: GDI+ started once for the runner, and a bitmap with a
// drawing surface on it whose pixels the tests read back.
#include "graphics/gdi_graphics.h"
#include "graphics/gdi_image.h"
#include "graphics/gdiplus_startup.h"

namespace graphics_test {

inline bool GdiplusStarted() {
  static graphics::ScopedGdiplusStartup startup;
  return startup.Started();
}

struct Canvas {
  graphics::GdiBitmap bitmap;
  graphics::GdiGraphics graphics;

  Canvas(int width, int height) {
    GdiplusStarted();
    bitmap.CreateBitmapFromScan0(width, height);
    graphics.GetImageGraphicsContext(bitmap);
  }
  Gdiplus::ARGB Pixel(int x, int y) const { return bitmap.BitmapGetPixel(x, y); }
};

// True when every channel of `actual` is within `tolerance` of `expected`.
inline bool ArgbNear(Gdiplus::ARGB actual, Gdiplus::ARGB expected, int tolerance = 8) {
  for (int shift = 0; shift < 32; shift += 8) {
    int a = static_cast<int>((actual >> shift) & 0xFF);
    int e = static_cast<int>((expected >> shift) & 0xFF);
    if (a - e > tolerance || e - a > tolerance) return false;
  }
  return true;
}

}  // namespace graphics_test
