#pragma once
// The drawing surface: a GDI+ graphics object on a device context or inside an image.
// The DC or image it draws into must outlive it.
#include <string_view>

#include "graphics/gdi_object.h"

namespace graphics {

class GdiBrush;
class GdiFont;
class GdiImage;
class GdiPath;
class GdiPen;
class GdiStringFormat;

class GdiGraphics final
    : public GdiOwner<Gdiplus::GpGraphics, Gdiplus::DllExports::GdipDeleteGraphics> {
 public:
  bool DeleteGraphics() noexcept { return ReleaseNative(); }
  // GdipCreateFromHDC2 when a device handle is given. A surface already held is
  // released first; on failure the wrapper is left empty.
  bool CreateFromHDC(HDC dc, HANDLE device = nullptr) noexcept;
  bool GetImageGraphicsContext(const GdiImage& image) noexcept;

  bool SetCompositingQuality(int quality) noexcept;
  bool SetSmoothingMode(int mode) noexcept;
  bool SetInterpolationMode(int mode) noexcept;
  bool SetPixelOffsetMode(int mode) noexcept;

  bool DrawLine(const GdiPen& pen, float x1, float y1, float x2, float y2) noexcept;
  bool DrawRectangle(const GdiPen& pen, float x, float y, float width, float height) noexcept;
  bool DrawPath(const GdiPen& pen, const GdiPath& path) noexcept;
  bool GraphicsClear(Gdiplus::ARGB colour) noexcept;
  bool FillRectangle(const GdiBrush& brush, float x, float y, float width, float height) noexcept;
  bool FillPath(const GdiBrush& brush, const GdiPath& path) noexcept;

  // `text` is ANSI.
  bool DrawString(std::string_view text, const GdiFont& font, const GdiBrush& brush,
                  const Gdiplus::RectF& layout, const GdiStringFormat& format) noexcept;
  bool MeasureString(std::string_view text, const GdiFont& font, const Gdiplus::RectF& layout,
                     const GdiStringFormat& format, Gdiplus::RectF& bounds) noexcept;

  bool DrawImage(const GdiImage& image, float x, float y) noexcept;
  // Stretches the whole image into the destination; `sourceUnit` is a GDI+ Unit.
  bool DrawImageRectRect(const GdiImage& image, float x, float y, float width, float height,
                         int sourceUnit = 0) noexcept;

  bool SetClipPath(const GdiPath& path, int combineMode) noexcept;
  bool SetClipRect(float x, float y, float width, float height, int combineMode) noexcept;
  bool ResetClip() noexcept;

  Gdiplus::GpGraphics* NativeGraphics() const noexcept { return native_; }
};

}  // namespace graphics
