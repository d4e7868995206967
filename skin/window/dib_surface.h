#pragma once
// A GDI+ drawing surface straight on the pixels of a DIB section (a memory DC's
// bitmap). Drawing there is far cheaper than through the DC, where GDI+ goes through a
// temporary image for every call. GDI drawing into the same DIB must be flushed
// (GdiFlush) before GDI+ draws over it again.
#include <windows.h>

#include "graphics/gdi_graphics.h"
#include "graphics/gdi_image.h"
#include "skin/window/dib_pixels.h"

namespace skin {

class DibSurface {
 public:
  explicit DibSurface(HBITMAP dib);
  DibSurface(const DibSurface&) = delete;
  DibSurface& operator=(const DibSurface&) = delete;

  graphics::GdiGraphics& Graphics() { return graphics_; }
  explicit operator bool() const { return !graphics_.IsEmpty(); }

  // Sets every pixel to `colour`, opaque: the pixels GDI+ clearing the surface gives,
  // written straight into the DIB instead of by GDI+ one pixel call at a time.
  void FillOpaque(COLORREF colour);

 private:
  graphics::GdiBitmap bitmap_;  // over the DIB's pixels; outlived by the DIB
  graphics::GdiGraphics graphics_;
  DibPixels pixels_;
};

}  // namespace skin
