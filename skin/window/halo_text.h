#pragma once
// Text with a soft halo: the outline is blurred into a glow, then the text is drawn
// over it with a thin rim.
#include <windows.h>

#include <string_view>

#include "graphics/gdi_graphics.h"

namespace skin {

struct HaloTextStyle {
  COLORREF textColour = 0;
  COLORREF haloColour = 0xFFFFFF;
  float blurFactor = 4;  // the halo is drawn at 1/factor of the size and scaled back up
  const char* fontName = "宋体";
  int fontStyle = 0;
  float fontSize = 13;
  int alignment = 0;      // GDI+ StringAlignment
  int lineAlignment = 0;  // GDI+ StringAlignment
};

// Draws `text` (ANSI) laid out in (x, y, width, height) onto `graphics`.
void DrawHaloText(graphics::GdiGraphics& graphics, std::string_view text, float x, float y, float width,
                  float height, const HaloTextStyle& style);

}  // namespace skin
