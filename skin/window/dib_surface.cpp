#include "skin/window/dib_surface.h"

#include <algorithm>

#include "graphics/gdiplus_modes.h"
#include "skin/window/colour.h"

namespace skin {

DibSurface::DibSurface(HBITMAP dib) {
  const DibPixels pixels = PixelsOf(dib);
  if (!pixels) return;
  const int stride = pixels.width * 4;
  // Premultiplied: the window image is opaque, so its pixels keep alpha 255. GDI+
  // takes the rows from the picture's top.
  if (!bitmap_.CreateBitmapFromScan0(pixels.width, pixels.height, pixels.bottomUp ? -stride : stride,
                                     graphics::kPixelFormat32bppPargb, pixels.Row(0)))
    return;
  if (!graphics_.GetImageGraphicsContext(bitmap_)) return;
  pixels_ = pixels;
}

void DibSurface::FillOpaque(COLORREF colour) {
  // An opaque colour is the same premultiplied; the rows hold no padding at 32 bits.
  std::fill_n(pixels_.bits, pixels_.Count(), ColorToArgb(colour, 255));
}

}  // namespace skin
