#include "skin/window/dib_pixels.h"

#include <cstdlib>

namespace skin {

DibPixels PixelsOf(HBITMAP dib) {
  DIBSECTION section{};
  if (!dib || GetObjectW(dib, sizeof(section), &section) != sizeof(section) || !section.dsBm.bmBits ||
      section.dsBm.bmBitsPixel != 32)
    return {};
  GdiFlush();  // what GDI drew into the DIB is there before its pixels are read
  // At 32 bits a row holds no padding. The sign of the header's height gives the order.
  return {static_cast<uint32_t*>(section.dsBm.bmBits), section.dsBm.bmWidth, std::abs(section.dsBm.bmHeight),
          section.dsBmih.biHeight > 0};
}

}  // namespace skin
