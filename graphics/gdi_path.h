#pragma once
// Outline paths: the skin builds its rounded shapes from arcs and lines.
#include <string_view>

#include "graphics/gdi_object.h"

namespace graphics {

class GdiFontFamily;
class GdiStringFormat;

class GdiPath final : public GdiOwner<Gdiplus::GpPath, Gdiplus::DllExports::GdipDeletePath> {
 public:
  bool DeletePath() noexcept { return ReleaseNative(); }
  // Fill mode 0 is alternate. A path already held is released first.
  bool CreatePath(int fillMode = 0) noexcept;
  bool ResetPath() noexcept;
  bool ClosePathFigure() noexcept;
  bool AddPathLine(float x1, float y1, float x2, float y2) noexcept;
  bool AddPathArc(float x, float y, float width, float height, float startAngle,
                  float sweepAngle) noexcept;
  bool AddPathRectangle(float x, float y, float width, float height) noexcept;
  bool AddPathEllipse(float x, float y, float width, float height) noexcept;
  // `text` is ANSI; the outline of each glyph becomes a figure of the path.
  bool AddPathString(std::string_view text, const GdiFontFamily& family, float emSize,
                     const Gdiplus::RectF& layout, int fontStyle,
                     const GdiStringFormat& format) noexcept;

  Gdiplus::GpPath* NativePath() const noexcept { return native_; }
};

}  // namespace graphics
