/*
 * Recolours the embedded check-mark picture pixel by pixel and hands it back as PNG bytes.
 * Darkness in the source becomes opacity, so dark strokes stay solid while light, not quite white
 * areas fade out.
 */
#include "skin/controls/check_glyph.h"

#include "graphics/gdi_image.h"
#include "resources/resource_ids.h"
#include "skin/window/module_resource.h"
#include "skin/window/colour.h"
#include "skin/window/skin_theme.h"

namespace skin {

unsigned TintGlyphPixel(unsigned argb, COLORREF accent) {
  const unsigned r = (argb >> 16) & 0xFF;
  const unsigned g = (argb >> 8) & 0xFF;
  const unsigned b = argb & 0xFF;
  if (r == 255 && g == 255 && b == 255) return argb;
  const unsigned accentRed = accent & 0xFF;
  const unsigned accentGreen = (accent >> 8) & 0xFF;
  const unsigned accentBlue = (accent >> 16) & 0xFF;
  // The inverted mean of the channels is the new alpha. With an accent red of 200, a grey of 128
  // in each channel gives alpha 255 - 128 = 127 and red 128 * 200 / 255 = 100.
  const unsigned alpha = 255 - (r + g + b) / 3;
  return (alpha << 24) | ((r * accentRed / 255) << 16) | ((g * accentGreen / 255) << 8) |
         (b * accentBlue / 255);
}

std::vector<unsigned char> TintCheckGlyph() {
  graphics::GdiBitmap glyph;
  if (!glyph.CreateBitmapFromStream(LoadModuleResource(IDR_GLYPH_CHECK_MARK))) return {};
  const COLORREF accent = Theme().accentColour;
  const int width = static_cast<int>(glyph.GetImageWidth());
  const int height = static_cast<int>(glyph.GetImageHeight());
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      glyph.BitmapSetPixel(x, y, TintGlyphPixel(glyph.BitmapGetPixel(x, y), accent));
    }
  }
  return glyph.SaveImageToStream(graphics::kPngFormat);
}

}  // namespace skin
