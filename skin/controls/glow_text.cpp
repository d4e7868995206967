#include "graphics/gdi_brush.h"
#include "graphics/gdi_font.h"
#include "graphics/gdi_image.h"
#include "graphics/gdi_string_format.h"
#include "graphics/gdiplus_modes.h"
#include "skin/controls/control_skin_framework.h"
#include "skin/window/colour.h"

namespace skin {
namespace {

void DrawTextIn(graphics::GdiGraphics& graphics, std::string_view text, const graphics::GdiFont& font,
                const graphics::GdiStringFormat& format, uint32_t colour, float x, float y, float w,
                float h) {
  graphics::GdiSolidBrush brush;
  brush.CreateSolidFill(colour);
  graphics.DrawString(text, font, brush, Gdiplus::RectF(x, y, w, h), format);
}

}  // namespace

void DrawGlowText(graphics::GdiGraphics& graphics, std::string_view text, float x, float y, float w,
                  float h, COLORREF textColour, COLORREF haloColour, const GlowTextOptions& options) {
  const int width = static_cast<int>(w);
  const int height = static_cast<int>(h);
  graphics::GdiStringFormat format;
  format.CreateStringFormat(options.wrap ? graphics::kStringFormatLineLimit
                                           : graphics::kStringFormatNoWrap | graphics::kStringFormatLineLimit);
  if (options.ellipsis) format.SetStringFormatTrimming(graphics::kTrimEllipsisCharacter);
  format.SetStringFormatAlign(options.alignment);
  format.SetStringFormatLineAlign(options.lineAlignment);
  graphics::GdiFont font;
  font.CreateFontOrFallback(options.fontName, options.fontSize, options.fontStyle);

  // The halo: the text drawn small and scaled back up, which blurs it.
  const int divisor = options.blurDivisor > 0 ? options.blurDivisor : 4;
  graphics::GdiBitmap sharp;
  if (sharp.CreateBitmapFromScan0(width, height)) {
    graphics::GdiGraphics onSharp;
    onSharp.GetImageGraphicsContext(sharp);
    DrawTextIn(onSharp, text, font, format, ColorToArgb(haloColour, 255), 0, 0,
               static_cast<float>(width), static_cast<float>(height));
  }
  graphics::GdiBitmap small;
  if (small.CreateBitmapFromScan0(width / divisor, height / divisor)) {
    graphics::GdiGraphics onSmall;
    onSmall.GetImageGraphicsContext(small);
    onSmall.SetInterpolationMode(graphics::kInterpolationHighQualityBicubic);
    onSmall.SetCompositingQuality(graphics::kCompositingHighQuality);
    onSmall.SetPixelOffsetMode(graphics::kPixelOffsetNone);
    onSmall.DrawImageRectRect(sharp, 0, 0, static_cast<float>(width / divisor),
                              static_cast<float>(height / divisor), graphics::kUnitPixel);
  }
  sharp.DisposeImage();
  graphics::GdiBitmap blurred;
  if (blurred.CreateBitmapFromScan0(width, height)) {
    graphics::GdiGraphics onBlurred;
    onBlurred.GetImageGraphicsContext(blurred);
    onBlurred.SetCompositingQuality(graphics::kCompositingGammaCorrected);
    onBlurred.SetInterpolationMode(graphics::kInterpolationHighQualityBicubic);
    onBlurred.SetSmoothingMode(graphics::kSmoothingAntiAlias);
    onBlurred.DrawImageRectRect(small, 1, 1, static_cast<float>(width), static_cast<float>(height),
                                graphics::kUnitPixel);
  }
  small.DisposeImage();
  graphics.DrawImage(blurred, x, y);

  const uint32_t halo = ColorToArgb(haloColour, 60);
  DrawTextIn(graphics, text, font, format, halo, x, y + 1, w, h);
  DrawTextIn(graphics, text, font, format, halo, x + 2, y + 1, w, h);
  DrawTextIn(graphics, text, font, format, halo, x + 1, y, w, h);
  DrawTextIn(graphics, text, font, format, halo, x + 1, y + 2, w, h);
  DrawTextIn(graphics, text, font, format, ColorToArgb(textColour, 255), x + 1, y + 1, w, h);
}

}  // namespace skin
