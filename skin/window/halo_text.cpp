#include "skin/window/halo_text.h"

#include "graphics/gdi_brush.h"
#include "graphics/gdi_font.h"
#include "graphics/gdi_image.h"
#include "graphics/gdi_path.h"
#include "graphics/gdi_pen.h"
#include "graphics/gdi_string_format.h"
#include "graphics/gdiplus_modes.h"
#include "skin/window/colour.h"

namespace skin {
namespace {

constexpr int kHaloRimAlpha = 120;
// Repeated fills firm up the smoothed edges: a pixel half covered by a letter reaches about 94 %
// after four fills (1 - 0.5^4).
constexpr int kTextFillRepeats = 4;

struct TextPath {
  graphics::GdiFontFamily family;
  graphics::GdiStringFormat format;
  graphics::GdiPath path;
};

void BuildTextPath(TextPath& text, std::string_view content, const Gdiplus::RectF& layout,
                   const HaloTextStyle& style) {
  text.family.CreateFontFamilyOrFallback(style.fontName && *style.fontName ? style.fontName : "宋体");
  text.path.CreatePath(0);
  text.format.CreateStringFormat(0, 0);
  text.format.SetStringFormatAlign(style.alignment);
  text.format.SetStringFormatLineAlign(style.lineAlignment);
  text.path.AddPathString(content, text.family, static_cast<float>(static_cast<int>(style.fontSize)), layout,
                          style.fontStyle, text.format);
}

// Shrinks the layer to 1/factor and stretches it back: the outline becomes a glow.
void BlurLayer(graphics::GdiBitmap& layer, graphics::GdiGraphics& layerGraphics, int width, int height,
               float factor) {
  // A 200 x 40 layer with factor 4 passes through 50 x 10 pixels. The factor must be above 0 and
  // small enough to leave at least one pixel each way.
  graphics::GdiBitmap small;
  small.CreateBitmapFromScan0(static_cast<int>(width / factor), static_cast<int>(height / factor));
  graphics::GdiGraphics smallGraphics;
  smallGraphics.GetImageGraphicsContext(small);
  smallGraphics.SetPixelOffsetMode(graphics::kPixelOffsetNone);
  smallGraphics.SetInterpolationMode(graphics::kInterpolationHighQualityBicubic);
  smallGraphics.DrawImageRectRect(layer, 0, 0, static_cast<float>(small.GetImageWidth()),
                                  static_cast<float>(small.GetImageHeight()));
  // Cleared to transparent first, or the sharp outline would remain under the blurred one.
  layerGraphics.GraphicsClear(0);
  layerGraphics.DrawImageRectRect(small, 0, 0, static_cast<float>(width), static_cast<float>(height));
}

}  // namespace

void DrawHaloText(graphics::GdiGraphics& graphics, std::string_view text, float x, float y, float width,
                  float height, const HaloTextStyle& style) {
  // Fractions are dropped: a width of 120.8 gives a layer of 120. If no layer can be made, nothing
  // is drawn.
  const int layerWidth = static_cast<int>(width);
  const int layerHeight = static_cast<int>(height);
  graphics::GdiBitmap layer;
  if (!layer.CreateBitmapFromScan0(layerWidth, layerHeight)) return;
  graphics::GdiGraphics layerGraphics;
  layerGraphics.GetImageGraphicsContext(layer);
  layerGraphics.SetSmoothingMode(graphics::kSmoothingAntiAlias);
  layerGraphics.SetCompositingQuality(graphics::kCompositingHighQuality);
  layerGraphics.SetInterpolationMode(graphics::kInterpolationHighQualityBicubic);
  layerGraphics.SetPixelOffsetMode(graphics::kPixelOffsetNone);
  // The text starts half a blur factor lower, 2 pixels for a factor of 4, while the layout keeps
  // the layer's full height.
  const Gdiplus::RectF layout(0, style.blurFactor / 2, static_cast<float>(layerWidth),
                              static_cast<float>(layerHeight));

  graphics::GdiSolidBrush halo;
  halo.CreateSolidFill(ColorToArgb(style.haloColour));
  graphics::GdiPen haloPen;
  haloPen.CreatePen1(ColorToArgb(style.haloColour), 1);
  {
    TextPath outline;
    BuildTextPath(outline, text, layout, style);
    layerGraphics.DrawPath(haloPen, outline.path);
    layerGraphics.FillPath(halo, outline.path);
  }
  BlurLayer(layer, layerGraphics, layerWidth, layerHeight, style.blurFactor);

  TextPath letters;
  BuildTextPath(letters, text, layout, style);
  graphics::GdiPen rim;
  rim.CreatePen1(ColorToArgb(style.haloColour, kHaloRimAlpha), 2);
  // Drawn after the blur, so it stays sharp; the letters then cover its inner half.
  layerGraphics.DrawPath(rim, letters.path);
  graphics::GdiSolidBrush ink;
  ink.CreateSolidFill(ColorToArgb(style.textColour));
  for (int i = 0; i < kTextFillRepeats; ++i) layerGraphics.FillPath(ink, letters.path);

  graphics.DrawImageRectRect(layer, x, y, static_cast<float>(layerWidth), static_cast<float>(layerHeight));
}

}  // namespace skin
