#include "skin/window/dib_surface.h"

#include <algorithm>
#include <cstdlib>

#include "graphics/gdiplus_modes.h"
#include "skin/window/colour.h"

namespace skin {

DibSurface::DibSurface(HBITMAP dib) {
  DIBSECTION section{};
  if (!dib || GetObjectA(dib, sizeof(section), &section) != sizeof(section) || !section.dsBm.bmBits ||
      section.dsBm.bmBitsPixel != 32)
    return;
  GdiFlush();  // what GDI drew into the DIB is there before GDI+ reads it
  const int width = section.dsBm.bmWidth;
  const int height = std::abs(section.dsBm.bmHeight);
  const int stride = section.dsBm.bmWidthBytes;
  auto* bits = static_cast<BYTE*>(section.dsBm.bmBits);
  const bool bottomUp = section.dsBm.bmHeight > 0;
  // Premultiplied: the window image is opaque, so its pixels keep alpha 255.
  if (!bitmap_.CreateBitmapFromScan0(width, height, bottomUp ? -stride : stride,
                                     graphics::kPixelFormat32bppPargb,
                                     bottomUp ? bits + static_cast<size_t>(height - 1) * stride : bits))
    return;
  if (!graphics_.GetImageGraphicsContext(bitmap_)) return;
  pixels_ = reinterpret_cast<uint32_t*>(bits);
  pixelCount_ = static_cast<size_t>(height) * (stride / 4);
}

void DibSurface::FillOpaque(COLORREF colour) {
  // An opaque colour is the same premultiplied; the rows hold no padding at 32 bits.
  std::fill_n(pixels_, pixelCount_, ColorToArgb(colour, 255));
}

}  // namespace skin
