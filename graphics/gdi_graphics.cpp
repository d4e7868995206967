/*
 * Forwards drawing calls to GDI+ on the surface held in native_ and reports the outcome as a bool
 * through Adopt or RecordStatus. CreateFromHDC or GetImageGraphicsContext has to succeed before
 * the other calls have a surface to work on. Pens, brushes, paths, fonts and images are only lent
 * for a call, through their native handles. Modes and the clip belong to the surface: they hold
 * for later calls and go when it is replaced.
 */
#include "graphics/gdi_graphics.h"

#include "text/wide_text.h"
#include "graphics/gdi_brush.h"
#include "graphics/gdi_font.h"
#include "graphics/gdi_image.h"
#include "graphics/gdi_path.h"
#include "graphics/gdi_pen.h"
#include "graphics/gdi_string_format.h"

namespace graphics {

using namespace Gdiplus::DllExports;

bool GdiGraphics::CreateFromHDC(HDC dc, HANDLE device) noexcept {
  DeleteGraphics();
  Gdiplus::GpGraphics* graphics = nullptr;
  auto status = device ? GdipCreateFromHDC2(dc, device, &graphics) : GdipCreateFromHDC(dc, &graphics);
  return Adopt(status, graphics);
}

bool GdiGraphics::GetImageGraphicsContext(const GdiImage& image) noexcept {
  DeleteGraphics();
  Gdiplus::GpGraphics* graphics = nullptr;
  auto status = GdipGetImageGraphicsContext(image.NativeImage(), &graphics);
  return Adopt(status, graphics);
}

// The mode setters cast their number without a range check and leave the verdict to GDI+:
// smoothing mode 4 is SmoothingModeAntiAlias, while -1 is the invalid mode and gives false.
bool GdiGraphics::SetCompositingQuality(int quality) noexcept {
  return detail::RecordStatus(
      GdipSetCompositingQuality(native_, static_cast<Gdiplus::CompositingQuality>(quality)));
}

bool GdiGraphics::SetSmoothingMode(int mode) noexcept {
  return detail::RecordStatus(GdipSetSmoothingMode(native_, static_cast<Gdiplus::SmoothingMode>(mode)));
}

bool GdiGraphics::SetInterpolationMode(int mode) noexcept {
  return detail::RecordStatus(
      GdipSetInterpolationMode(native_, static_cast<Gdiplus::InterpolationMode>(mode)));
}

bool GdiGraphics::SetPixelOffsetMode(int mode) noexcept {
  return detail::RecordStatus(
      GdipSetPixelOffsetMode(native_, static_cast<Gdiplus::PixelOffsetMode>(mode)));
}

bool GdiGraphics::DrawLine(const GdiPen& pen, float x1, float y1, float x2, float y2) noexcept {
  return detail::RecordStatus(GdipDrawLine(native_, pen.NativePen(), x1, y1, x2, y2));
}

// The pen is centred on the edge, so with default modes a one-pixel pen at x 0, width 10 marks
// columns 0 to 10, where FillRectangle with the same numbers covers 0 to 9.
bool GdiGraphics::DrawRectangle(const GdiPen& pen, float x, float y, float width, float height) noexcept {
  return detail::RecordStatus(GdipDrawRectangle(native_, pen.NativePen(), x, y, width, height));
}

bool GdiGraphics::DrawPath(const GdiPen& pen, const GdiPath& path) noexcept {
  return detail::RecordStatus(GdipDrawPath(native_, pen.NativePen(), path.NativePath()));
}

bool GdiGraphics::GraphicsClear(Gdiplus::ARGB colour) noexcept {
  return detail::RecordStatus(GdipGraphicsClear(native_, colour));
}

bool GdiGraphics::FillRectangle(const GdiBrush& brush, float x, float y, float width, float height) noexcept {
  return detail::RecordStatus(GdipFillRectangle(native_, brush.NativeBrush(), x, y, width, height));
}

bool GdiGraphics::FillPath(const GdiBrush& brush, const GdiPath& path) noexcept {
  return detail::RecordStatus(GdipFillPath(native_, brush.NativeBrush(), path.NativePath()));
}

bool GdiGraphics::DrawString(std::string_view text, const GdiFont& font, const GdiBrush& brush,
                             const Gdiplus::RectF& layout, const GdiStringFormat& format) noexcept {
  // The length passed below counts UTF-16 units, not the bytes of `text`: two Chinese characters
  // are 4 bytes in GBK but give 2. The named string keeps the buffer alive during the call.
  std::wstring wide = ::text::WideFromGbk(text);
  return detail::RecordStatus(GdipDrawString(native_, wide.c_str(), static_cast<INT>(wide.size()),
                                             font.NativeFont(), &layout, format.NativeFormat(),
                                             brush.NativeBrush()));
}

bool GdiGraphics::MeasureString(std::string_view text, const GdiFont& font, const Gdiplus::RectF& layout,
                                const GdiStringFormat& format, Gdiplus::RectF& bounds) noexcept {
  std::wstring wide = ::text::WideFromGbk(text);
  return detail::RecordStatus(GdipMeasureString(native_, wide.c_str(), static_cast<INT>(wide.size()),
                                                font.NativeFont(), &layout, format.NativeFormat(), &bounds,
                                                nullptr, nullptr));
}

// Draws at the picture's physical size, not pixel for pixel: 100 pixels at 48 dpi become 200 on a
// 96 dpi surface.
bool GdiGraphics::DrawImage(const GdiImage& image, float x, float y) noexcept {
  return detail::RecordStatus(GdipDrawImage(native_, image.NativeImage(), x, y));
}

bool GdiGraphics::DrawImageRectRect(const GdiImage& image, float x, float y, float width, float height,
                                    int sourceUnit) noexcept {
  UINT sourceWidth = 0;
  UINT sourceHeight = 0;
  // The results of the two size queries are not recorded, so the status stored after this method
  // is that of the draw itself.
  GdipGetImageWidth(image.NativeImage(), &sourceWidth);
  GdipGetImageHeight(image.NativeImage(), &sourceHeight);
  return detail::RecordStatus(GdipDrawImageRectRect(
      native_, image.NativeImage(), x, y, width, height, 0, 0, static_cast<Gdiplus::REAL>(sourceWidth),
      static_cast<Gdiplus::REAL>(sourceHeight), static_cast<Gdiplus::GpUnit>(sourceUnit), nullptr, nullptr,
      nullptr));
}

bool GdiGraphics::SetClipPath(const GdiPath& path, int combineMode) noexcept {
  return detail::RecordStatus(
      GdipSetClipPath(native_, path.NativePath(), static_cast<Gdiplus::CombineMode>(combineMode)));
}

// As in SetClipPath, mode 0 replaces the clip and 1 intersects with it: columns 0 to 10
// intersected with 5 to 20 leave 5 to 10.
bool GdiGraphics::SetClipRect(float x, float y, float width, float height, int combineMode) noexcept {
  return detail::RecordStatus(
      GdipSetClipRect(native_, x, y, width, height, static_cast<Gdiplus::CombineMode>(combineMode)));
}

// Makes the clip unbounded again; it does not bring back a clip that was set before the last one.
bool GdiGraphics::ResetClip() noexcept { return detail::RecordStatus(GdipResetClip(native_)); }

}  // namespace graphics
