#pragma once
// Small pieces the window painters share.
#include <cstdint>
#include <span>

#include "graphics/gdi_brush.h"
#include "graphics/gdi_graphics.h"

namespace skin {

// A gradient from (x1, y1) in `from` to (x2, y2) in `to`, each colour holding at its point.
graphics::GdiLinearBrush Gradient(float x1, float y1, float x2, float y2, uint32_t from, uint32_t to);
// Decodes an encoded picture and draws the whole of it stretched into (x, y, w, h).
void DrawPicture(graphics::GdiGraphics& graphics, std::span<const unsigned char> picture, float x,
                 float y, float w, float h);

}  // namespace skin
