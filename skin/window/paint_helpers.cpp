/*
 * Builds line gradient brushes and draws encoded pictures for the painters; a picture is decoded
 * anew at each call, and one that is empty or fails to load draws nothing.
 */
#include "skin/window/paint_helpers.h"

#include "graphics/gdi_image.h"
#include "graphics/gdiplus_modes.h"

namespace skin {

graphics::GdiLinearBrush Gradient(float x1, float y1, float x2, float y2, uint32_t from, uint32_t to) {
  graphics::GdiLinearBrush brush;
  brush.CreateLineBrush(x1, y1, x2, y2, from, to);
  return brush;
}

void DrawPicture(graphics::GdiGraphics& graphics, std::span<const unsigned char> picture, float x,
                 float y, float w, float h) {
  if (picture.empty()) return;
  graphics::GdiImage image;
  if (image.LoadImageFromStream(picture)) graphics.DrawImageRectRect(image, x, y, w, h, graphics::kUnitPixel);
}

}  // namespace skin
