#pragma once
// Windows colours (0x00BBGGRR) and GDI+ colours (0xAARRGGBB).
#include <windows.h>

#include <cstdint>

namespace skin {

// The colour with `alpha`; the top byte of `colour` never reaches the result.
constexpr uint32_t ColorToArgb(COLORREF colour, int alpha = 255) {
  return (static_cast<uint32_t>(alpha & 0xFF) << 24) | ((colour & 0xFF) << 16) | (colour & 0xFF00) |
         ((colour >> 16) & 0xFF);
}

struct ColourAndAlpha {
  COLORREF colour;
  int alpha;
};

constexpr ColourAndAlpha ArgbToColor(uint32_t argb) {
  return {static_cast<COLORREF>(((argb >> 16) & 0xFF) | (argb & 0xFF00) | ((argb & 0xFF) << 16)),
          static_cast<int>(argb >> 24)};
}

}  // namespace skin
